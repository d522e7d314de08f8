#pragma once

#include <memory>
#include <string>

#include "view/tutorial/TutorialObject.h"

namespace zu {

class DominoSceneObject;

// The domino puzzle's animated tutorials, each shown once per save: the
// puzzle asks for them by id and the ones this game has are queued with
// their animation and caption.
class DominoTutorialObject : public TutorialObject {
  public:
    static constexpr const char* GAME_ID = "domino";
    struct Entry {
        const char* id;
        const char* animation;
        const char* caption;
    };
    static const Entry* find(const std::string& id);

    explicit DominoTutorialObject(const std::shared_ptr<SceneObject>& scene);

    std::shared_ptr<DominoSceneObject> scene() const;
    void onTutorialMessage(const RecordPtr& request) override;
    std::shared_ptr<UIPopup_Tutorial> showTutorial(const std::string& key,
                                                   const std::string& animationName,
                                                   const std::string& gameId,
                                                   const std::string& caption,
                                                   bool force = false) override;
};

}  // namespace zu
