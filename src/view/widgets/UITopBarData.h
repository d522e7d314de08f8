#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "model/core/UITopBarDataModel.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

// A counter of the in-game top bars: a title and the value of one key of
// the player table, which counts up or down to each new value over
// COUNT_SECONDS on the tween library (so it goes on under a paused scene).
// The counter owns its model: disposing it closes the model's connection
// to the player table.
class UITopBarData : public UIObject {
  public:
    static constexpr double WIDTH = 300;
    static constexpr double HEIGHT = 50;
    static constexpr double FIELD_WIDTH = 150;
    static constexpr double TEXT_SIZE = 50;
    static constexpr const char* TITLE_FONT = "Segoe";
    static constexpr const char* VALUE_FONT = "Hallo";
    static constexpr double COUNT_SECONDS = 2;

    // text, flag and the two plus functions are taken for the callers that
    // pass them; the counter shows no plus button. initial goes to the
    // model, which shows what the player holds.
    UITopBarData(const std::shared_ptr<SceneObject>& scene, std::string title,
                 std::string playerField, std::string text = "", double initial = 0,
                 std::function<void()> plusCallback = {}, std::function<bool()> enablePlusFn = {},
                 bool flag = false);

    const std::string& prefix() const { return _prefix; }
    const std::string& suffix() const { return _suffix; }
    // Each goes on the label's current text at once, and on every count.
    void setPrefix(const std::string& prefix);
    void setSuffix(const std::string& suffix);
    double lastValue() const { return _lastValue; }

    // "setData" {value} starts a count; any other id is a programming
    // error: "Unrecognized data message: <id>".
    void onModelMessage(GameEvent& event) override;

    UILabelPtr label;
    UILabelPtr title;

  protected:
    void init() override;
    void destruct() override;

  private:
    void countTo(double value);
    void show(double value);
    void stopCount();

    std::weak_ptr<SceneObject> _scene;
    std::string _title, _playerField;
    double _initial;
    double _lastValue = 0;
    double _counted = 0;
    TweenPtr _count;
    std::string _prefix, _suffix;
};

using UITopBarDataPtr = std::shared_ptr<UITopBarData>;

}  // namespace zu
