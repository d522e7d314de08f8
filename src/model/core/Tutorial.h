#pragma once

#include <memory>
#include <string>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

// The tutorials the player has seen, one key each in the table "tutorial",
// saved as soon as it is set. It also relays tutorial requests posted on its
// model hub to the tutorial views, as "modelMessage" with the posted record.
class Tutorial : public GameModel {
  public:
    static constexpr const char* TABLE = "tutorial";
    static constexpr const char* MSG_MODEL_MESSAGE = "modelMessage";

    static std::shared_ptr<Tutorial> getInstance();
    // Forgets the one instance (tests start from here).
    static void resetInstance();

    // Stores the value (views hear "setData") and has the key saved.
    void setVar(const std::string& key, const Value& value);
    // Null when the key has no value.
    Value getVar(const std::string& key) const;
    bool wasTutorial(const std::string& key) const;

    void onModelMessage(GameEvent& event) override;
    void onDataMessage(GameEvent& event) override;
    void dispose() override;

  private:
    GameDataPtr table_;
};

}  // namespace zu
