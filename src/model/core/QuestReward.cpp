/*
 * Stores a reward's kind and amount, and turns the amount into text.
 */
#include "model/core/QuestReward.h"

namespace zu {

QuestReward::QuestReward(std::string type, double amount, int, int)
    : type(std::move(type)), amount(amount) {}

std::string QuestReward::getString() const {
    return numberToString(amount);
}

}  // namespace zu
