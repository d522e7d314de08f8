#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/hiddenObject/HOItemObject.h"
#include "game/round/GameSceneObject.h"
#include "model/core/MyPlayer.h"
#include "model/hiddenObject/HOScene.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UIObject.h"

namespace zu {

class TouchEvent;

// The screen of the hidden-object search: the room's picture over the
// whole stage above a bottom bar of six slots showing what to find, under a
// see-through top bar. The view draws and forwards taps; the model
// (`HOScene`) decides what a tap is worth, keeps the counters and steps
// through the rooms.
//
// A tap on a listed item collects it when the finger lifts; a tap anywhere
// else in the room (the background, an item not listed or already found,
// the see-through parts of the top bar) is a mistake. After the sixth find
// the next room comes, 2 s later on the gameplay clock, behind a white fade.
// A tournament round ends when the round timer runs out; practice goes on
// until the player leaves through the pause popup.
class HOSceneObject : public GameSceneObject {
  public:
    static constexpr const char* NAME = "HOScene";
    static constexpr double BOTTOM_HEIGHT = 200;
    static constexpr uint32_t BOTTOM_COLOR = 0x585247;
    static constexpr double SLOT_STEP = 200;
    static constexpr double SLOT_INSET = 10;
    static constexpr double SLOT_SIZE = 180;
    static constexpr uint32_t SLOT_COLOR = 0x333333;
    static constexpr double ROOM_CHANGE_DELAY = 2;
    static constexpr const char* MESSAGE_BUTTON = "OK";

    using GameSceneObject::GameSceneObject;

    std::shared_ptr<HOScene> myModel() const { return modelAs<HOScene>(); }

    // The fades of this screen are white, whatever colour is asked for.
    void fadeOut(uint32_t color = WHITE, Callback callback = {}) override;
    void fadeIn(uint32_t color = WHITE, Callback callback = {}) override;

    void onModelMessage(GameEvent& event) override;

    // Takes the shown room down and builds the room of that number from the
    // model's items and list.
    void updateScene(int room);

    UIImagePtr bg;
    UIObjectPtr bgContainer;
    UIObjectPtr UI_Bottom;
    // Every item of the room, as laid into the picture.
    std::vector<HOItemObjectPtr> itemObjects;
    // The room's items in the seeded order; the first six are listed.
    std::vector<HOItemPtr> findItems;
    // The slot views of the listed items not yet found.
    std::vector<HOItemObjectPtr> findItemObjects;
    std::vector<UIObjectPtr> slots;
    std::shared_ptr<MyPlayer> player;

  protected:
    void construct() override;
    void init() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;

  private:
    void onSceneTouch(Event& event);
    void onItemTouch(Event& event, HOItemObject& view);
    void onItemFound(const Record& params);
    void changeRoomLater();
    void onTimeUp();
    void leaveWithMessage(const std::string& message);
    void takeRoomDown();
    void placeItem(HOItemObject& view) const;
    HOItemObjectPtr roomViewOf(const std::string& itemId) const;

    ListenerId _bgListener = 0;
    std::vector<std::pair<std::weak_ptr<HOItemObject>, ListenerId>> _itemListeners;
    bool _noRoom = false;
};

}  // namespace zu
