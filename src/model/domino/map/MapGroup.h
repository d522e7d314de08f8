#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

class MapWorld;
class MapElement;
class MapLevel;

// A group of map elements within a world, with its own saved "unlocked".
class MapGroup : public GameModel {
  public:
    static std::shared_ptr<MapGroup> create(const std::shared_ptr<MapWorld>& world);
    explicit MapGroup(const std::shared_ptr<MapWorld>& world);
    static void resetId() { nextId_ = 0; }

    bool unlocked() const;
    void setUnlocked(bool value);
    void addLevel(const std::shared_ptr<MapLevel>& level);
    // Largest mapY first, equal ones in their order; renumbers the elements.
    void sortElementsByY();
    std::vector<int> getRevealMap() const;
    bool levelsFinished() const;
    std::string mapGroupDBId() const;

    std::shared_ptr<MapWorld> world() const { return world_.lock(); }

    void onDataMessage(GameEvent& event) override;

    std::string className() const override { return "MapGroup"; }

    int id;
    std::vector<std::shared_ptr<MapLevel>> levels;
    std::vector<std::shared_ptr<MapElement>> mapElements;
    std::shared_ptr<MapGroup> nextGroup;

  private:
    static int nextId_;
    std::weak_ptr<MapWorld> world_;
    GameDataPtr table_;
};

using MapGroupPtr = std::shared_ptr<MapGroup>;

}  // namespace zu
