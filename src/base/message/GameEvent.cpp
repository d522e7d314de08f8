/*
 * Builds game events around a payload record and finds such a record for any event.
 */
#include "base/message/GameEvent.h"

namespace zu {

// The base is built first, so result_ can be read back from data(); both then refer to one record,
// even when result was null.
GameEvent::GameEvent(std::string type, RecordPtr result, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, result ? Value(result) : Value(rec())),
      result_(data().asRecord()),
      cancelable_(cancelable) {}

RecordPtr GameEvent::resultOf(const Event& event) {
    if (auto* ge = dynamic_cast<const GameEvent*>(&event)) return ge->result();
    if (event.data().isRecord()) return event.data().asRecord();
    return rec();
}

}  // namespace zu
