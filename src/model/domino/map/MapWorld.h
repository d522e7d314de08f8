#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

class MapGroup;

// One world of the level map (0 practice, 1 tournament): a list of groups,
// with its "unlocked" flag kept in its own saved table.
class MapWorld : public GameModel {
  public:
    static constexpr const char* KEY_UNLOCKED = "unlocked";

    static std::shared_ptr<MapWorld> create();
    MapWorld();

    bool unlocked() const;
    void setUnlocked(bool value);
    void activateQuests() {}
    bool questsFinished() const { return true; }
    void addGroup(const std::shared_ptr<MapGroup>& group);
    std::string worldDBId() const { return "w_" + std::to_string(id); }

    std::string className() const override { return "MapWorld"; }

    int id;
    std::vector<std::shared_ptr<MapGroup>> groups;
    std::shared_ptr<MapWorld> nextWorld;

  private:
    void connect();

    static int nextId_;
    GameDataPtr table_;
};

using MapWorldPtr = std::shared_ptr<MapWorld>;

}  // namespace zu
