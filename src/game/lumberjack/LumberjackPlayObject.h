#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "base/time/Tween.h"
#include "game/lumberjack/LumberjackTrunkObject.h"
#include "model/lumberjack/LumberjackTree.h"
#include "platform/display/Quad.h"
#include "view/core/GameObject.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

// The lumberjack's field: the sky, the ground, the tree of segments and the
// lumberjack beside it. A tap on either half of the screen moves him to
// that side and chops the bottom segment, which flies off; the tree drops a
// step and grows a segment on top, unless the segment that came down holds
// a branch on his side, which kills him. The rules are LumberjackTree's;
// this view moves what they say, on the scene's gameplay clock. The scene
// around it (the round frame) hears of a death through the handler.
class LumberjackPlayObject : public GameObject {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* ATLAS = "game_lumberjack";
    static constexpr double GROUND_HEIGHT = 100;
    static constexpr uint32_t GROUND_COLOR = 0x853A59;
    // Segments overlap the one below, and the bottom one the ground, by this.
    static constexpr double SEGMENT_OVERLAP = 2;
    static constexpr double RIGHT_CENTRE_X = 1000;
    static constexpr double SHIFT_SECONDS = 0.15;
    static constexpr double FLY_SECONDS = 0.4;
    static constexpr double FLY_RISE_MIN = 100;
    static constexpr double FLY_RISE_MAX = 200;
    // He falls on his back, away from the tree: his feet this far from the
    // trunk, his body this far above the ground's top.
    static constexpr double DEAD_FEET_GAP = 60;
    static constexpr double DEAD_LIFT = 50;
    static constexpr const char* SWISH_SOUND = "swish";
    static constexpr const char* CHOP_SOUNDS[] = {"chop1", "chop2"};
    static constexpr const char* DEATH_SOUND = "cancel";

    LumberjackPlayObject(const std::shared_ptr<SceneObject>& scene, Callback onDeath);

    // Play begins.
    void startPlay();
    // The round's time is up; false when a death has ended the round already.
    bool timeUp();
    // A time extension was taken: a dead lumberjack stands up on the other
    // side, and play goes on.
    void revive();

    LumberjackTree::State state() const { return _tree.state(); }
    LumberjackTree::Side side() const { return _tree.side(); }
    int trunkCounter() const { return _tree.trunkCounter(); }
    const LumberjackTree& tree() const { return _tree; }
    bool lyingDown() const { return _lying; }
    // The stage x of the middle of the tree.
    double treeCentreX() const;

    std::deque<LumberjackTrunkObjectPtr> stack;
    UIObjectPtr stackObject;
    TweenPtr treeTween;
    UIObjectPtr lumberjack;
    UIImagePtr lumberjackStand, lumberjackChop;
    UIObjectPtr bgContainer, gameField, toastContainer;
    QuadPtr tempQuad;

  protected:
    void init() override;
    void destruct() override;

  private:
    void onTouch(Event& event);
    void chop(LumberjackTree::Side side);
    void placeLumberjack();
    void showChopping(bool chopping);
    LumberjackTrunkObjectPtr addSegment(const LumberjackTree::Segment& segment);
    void flyOff(const LumberjackTrunkObjectPtr& segment);
    void shiftTree();
    // Ends a running shift at once: the tree stands one step lower.
    void finishShift();
    void rebase();
    void lieDown();
    void standUp();
    double segmentStep() const;

    std::weak_ptr<SceneObject> _scene;
    Callback _onDeath;
    LumberjackTree _tree;
    double _stageWidth = 0, _stageHeight = 0, _groundTop = 0;
    double _treeY = 0;
    bool _lying = false;
    ListenerId _touchListener = 0;
};

using LumberjackPlayObjectPtr = std::shared_ptr<LumberjackPlayObject>;

}  // namespace zu
