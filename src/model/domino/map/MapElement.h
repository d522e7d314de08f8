#pragma once

#include <memory>
#include <string>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

class MapGroup;

// A marker on the level map. Its table is named once, at construction, from
// its world, group and element ids; the level record keeps its own keys in
// the same table.
class MapElement : public GameModel {
  public:
    static constexpr const char* TYPE_LEVEL = "level";

    explicit MapElement(const std::shared_ptr<MapGroup>& group);
    static void resetId() { nextId_ = 0; }

    bool unlocked() const;
    void setUnlocked(bool value);
    bool finished() const { return finished_; }
    void setFinished(bool value) { finished_ = value; }
    // Tells the element's marker to play its opening.
    void activate();
    const std::string& elementDBId() const { return elementDBId_; }

    std::shared_ptr<MapGroup> mapGroup() const { return mapGroup_.lock(); }

    void onDataMessage(GameEvent& event) override;

    std::string className() const override { return "MapElement"; }

    int id;
    std::string type;
    double mapX = 0;
    double mapY = 0;

  protected:
    GameDataPtr table_;

  private:
    static int nextId_;
    std::weak_ptr<MapGroup> mapGroup_;
    std::string elementDBId_;
    bool finished_ = false;
};

using MapElementPtr = std::shared_ptr<MapElement>;

}  // namespace zu
