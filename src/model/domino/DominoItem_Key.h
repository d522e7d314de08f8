#pragma once

#include <memory>
#include <string>

#include "model/domino/DominoItem.h"

namespace zu {

// A key: once collected, its view calls unlock(), which opens a locked hole
// of another cluster of the same layer.
class DominoItem_Key : public DominoItem {
  public:
    DominoItem_Key(int worldIndex, std::string atlas);

    std::shared_ptr<GameItem> clone(const std::string& name = "") const override;

    void setTargetHole(const std::shared_ptr<DominoHole>& hole) { targetHole_ = hole; }
    std::shared_ptr<DominoHole> targetHole() const { return targetHole_.lock(); }
    void unlock();

    std::string className() const override { return "DominoItem_Key"; }

  private:
    std::weak_ptr<DominoHole> targetHole_;
};

}  // namespace zu
