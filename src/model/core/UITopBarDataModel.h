#pragma once

#include <string>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

// The model of one counter field of a top bar: it shows one key of
// "player" and passes on only that key's "setData", as {value}.
class UITopBarDataModel : public GameModel {
  public:
    // The initial value is accepted for the callers that pass it; the field
    // shows what the player holds.
    explicit UITopBarDataModel(std::string key, double initialValue = 0);

    // The player's value of the key, 0 while it has none.
    double val() const;
    void setVal(double value);
    const std::string& key() const { return key_; }

    void onDataMessage(GameEvent& event) override;
    void dispose() override;

  private:
    std::string key_;
    GameDataPtr player_;
};

}  // namespace zu
