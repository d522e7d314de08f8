/*
 * Keeps one lazily built instance over its table. A value set here goes to the table first and
 * reaches the views only when the table reports the change back through onDataMessage, while
 * posted requests come in through onModelMessage and leave with their record untouched.
 */
#include "model/core/Tutorial.h"

#include "model/database/GameDatabase.h"

namespace zu {

namespace {
std::shared_ptr<Tutorial>& instance() {
    static std::shared_ptr<Tutorial> i;
    return i;
}
}  // namespace

std::shared_ptr<Tutorial> Tutorial::getInstance() {
    if (!instance()) {
        // The instance has to exist before it connects, because createConnection takes the model
        // itself.
        instance() = std::make_shared<Tutorial>();
        instance()->table_ = GameDatabase::getInstance()->createConnection(TABLE, *instance());
    }
    return instance();
}

void Tutorial::resetInstance() {
    if (instance()) instance()->dispose();
    instance().reset();
}

void Tutorial::setVar(const std::string& key, const Value& value) {
    table_->update(key, value);
    // Setting the same key again finds the save flag already there and leaves it.
    table_->setStorageDef(key, rec({{GameData::FLAG_SAVE, true}}));
}

Value Tutorial::getVar(const std::string& key) const {
    return table_->select(key);
}

bool Tutorial::wasTutorial(const std::string& key) const {
    return table_->hasValue(key);
}

void Tutorial::onModelMessage(GameEvent& event) {
    sendViewMessage(MSG_MODEL_MESSAGE, event.result());
}

void Tutorial::onDataMessage(GameEvent& event) {
    const RecordPtr& change = event.result();
    if (change->get("id").toString() != GameData::SET_DATA) return;
    sendViewMessage(GameData::SET_DATA,
                    rec({{"name", change->get("name")}, {"value", change->get("value")}}));
}

void Tutorial::dispose() {
    GameDatabase::getInstance()->closeConnection(TABLE, *this);
}

}  // namespace zu
