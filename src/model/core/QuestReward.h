#pragma once

#include <memory>
#include <string>

#include "base/message/GameModel.h"

namespace zu {

// A reward of a kind and an amount, with an icon and a text. The engine's
// reward grants nothing; the game's rewards (MyQuestReward) credit the
// player. A model, so that a reward can reach the tables it changes.
class QuestReward : public GameModel {
  public:
    static constexpr const char* COIN = "coin";

    // The two trailing integers are accepted for the callers that pass them
    // and are not used.
    QuestReward(std::string type, double amount, int unused1 = -1, int unused2 = -1);

    virtual void give() {}
    // The amount in its shortest decimal form ("3", "2.5").
    virtual std::string getString() const;

    std::string type;
    double amount;
    std::string textureAtlasName;
    std::string textureName;
};

using QuestRewardPtr = std::shared_ptr<QuestReward>;

}  // namespace zu
