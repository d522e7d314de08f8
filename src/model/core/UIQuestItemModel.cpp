/*
 * Narrows a "setData" change to a fresh two-field record, so extras such as "oldValue" or "key"
 * stop here.
 */
#include "model/core/UIQuestItemModel.h"

#include "model/database/GameData.h"

namespace zu {

void UIQuestItemModel::onDataMessage(GameEvent& event) {
    const RecordPtr& change = event.result();
    if (change->get("id").toString() != GameData::SET_DATA) return;
    sendViewMessage(GameData::SET_DATA,
                    rec({{"name", change->get("name")}, {"value", change->get("value")}}));
}

}  // namespace zu
