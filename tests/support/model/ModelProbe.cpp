/*
 * Registers a hub with a model under an id drawn from a counter that all probes share, and logs
 * each object message the hub receives. The query methods only read that log, oldest first except
 * for last, which searches from the newest end.
 */
#include "support/model/ModelProbe.h"

#include "base/message/GameEvent.h"

namespace zu::test {

int ModelProbe::nextId_ = 50000;

ModelProbe::ModelProbe(GameModel& model, Answer answer)
    : hub_(std::make_shared<GameObjectEventHub>(nextId_++)), answer_(std::move(answer)) {
    hub_->addEventListener(GameEvent::OBJECT_MESSAGE, [this](Event& e) {
        RecordPtr r = GameEvent::resultOf(e);
        const Value& params = r->get("params");
        std::string id = r->get("id").toString();
        // Params that are not a record are logged as an empty one, so last returns null only when
        // no such message came.
        RecordPtr p = params.isRecord() ? params.asRecord() : rec();
        messages.push_back({id, p});
        if (answer_) answer_(id, p);
    });
    model.addGameObjectConnection2(hub_);
}

std::vector<std::string> ModelProbe::ids() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.first);
    return out;
}

size_t ModelProbe::count(const std::string& id) const {
    size_t n = 0;
    for (const auto& m : messages) n += m.first == id;
    return n;
}

RecordPtr ModelProbe::last(const std::string& id) const {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (it->first == id) return it->second;
    }
    return nullptr;
}

}  // namespace zu::test
