#pragma once

#include <memory>
#include <string>

#include "model/core/Tutorial.h"
#include "view/core/GameObject.h"
#include "view/tutorial/UIPopup_Tutorial.h"

namespace zu {

class SceneObject;

// The view base of a game's tutorials. It hears the requests posted on the
// tutorial-flags model and passes on each one whose id has not been seen,
// and it shows a tutorial by queueing its popup on the scene's dialog queue
// while recording it as seen: the flag is set when the popup is queued, so
// a second request that arrives before it shows is already filtered out.
class TutorialObject : public GameObject {
  public:
    static constexpr const char* SEEN = "1";

    explicit TutorialObject(const std::shared_ptr<SceneObject>& scene);

    std::shared_ptr<Tutorial> tutorial() const { return modelAs<Tutorial>(); }

    // "modelMessage" (a request) and "setData" (a flag changed); any other
    // id is a programming error: "Unknown model message!".
    void onModelMessage(GameEvent& event) override;
    // A request whose id has not been seen: {id, params, type}. The base
    // only traces it; each game's tutorial view handles its own.
    virtual void onTutorialMessage(const RecordPtr& request);
    // Queues the tutorial's popup and records `key` as seen. force has no
    // effect here.
    virtual std::shared_ptr<UIPopup_Tutorial> showTutorial(const std::string& key,
                                                           const std::string& animationName,
                                                           const std::string& gameId,
                                                           const std::string& caption,
                                                           bool force = false);

  protected:
    void init() override;
    // The shared steps of showTutorial, for views that queue a popup class
    // of their own.
    void queueTutorial(const std::string& key, const PopupPtr& popup);

    std::weak_ptr<SceneObject> _scene;
};

}  // namespace zu
