#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "model/core/GameScene.h"
#include "model/hiddenObject/HOItem.h"

namespace zu {

class IGamePlayer;

// The hidden-object search without its screen. It steps through the loaded
// rooms in their seeded order, builds each room's items from its data files,
// draws the room's list of six from the player's seed, and keeps the round's
// bookkeeping: finds, mistakes and their price, and the penalty for tapping
// too fast. The view forwards its taps here and draws what it is told.
//
// View messages:
// - "changeRoom" {id}: a room is ready; `items` and `listedItems()` hold it.
// - "itemFound" {itemId, slot, roomComplete}: a listed item was found; slot
//   is its place in the bottom bar. After the last of a room the view waits,
//   fades and calls changeRoom().
// - "noRoomLeft" {message}: no loaded room can be played; the view shows the
//   message and leaves for the game's menu.
class HOScene : public GameScene {
  public:
    static constexpr const char* MSG_CHANGE_ROOM = "changeRoom";
    static constexpr const char* MSG_ITEM_FOUND = "itemFound";
    static constexpr const char* MSG_NO_ROOM_LEFT = "noRoomLeft";
    static constexpr const char* NO_ROOM_TEXT =
        "This game's rooms could not be loaded. Please try again later.";

    // The slots of the bottom bar.
    static constexpr size_t LISTED_ITEMS = 6;
    static constexpr int FIND_SCORE = 100;
    // Beyond the last band every mistake costs this and counts nowhere.
    static constexpr int UNBANDED_PENALTY = 200;
    static constexpr int MANY_TAPS_PENALTY = 500;
    static constexpr double MANY_TAPS_RATE = 5;
    static constexpr double MANY_TAPS_COUNT = 30;

    // The price of the mistakes beyond the allowance since the last find,
    // by the scene's count of mistakes.
    struct PenaltyBand {
        int totalMistakesFrom;
        int totalMistakesTo;
        int penaltyPerMistake;
        int allowItemMistakes;
    };
    static const std::vector<PenaltyBand>& punishArray();
    // The band of a scene's mistake count, or null beyond the last.
    static const PenaltyBand* bandOf(int totalMistakes);

    // The order in which a scene entered with `count` room variants shows
    // them: 0 to count - 1 shuffled with the seed current before the scene.
    static std::vector<int32_t> roomOrder(int count, double seed);

    HOScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    // Moves to the next playable room of the order (a new cycle through the
    // order moves the player to the next seed first) and tells the views.
    void changeRoom();

    // The room's items in the seeded order; the first six distinct ones
    // are listed.
    const std::vector<HOItemPtr>& findItems() const { return findItems_; }
    const std::vector<HOItemPtr>& listedItems() const { return listed_; }
    bool isListed(const std::string& itemId) const;
    bool isFound(const std::string& itemId) const;
    size_t itemsLeft() const;
    // Every listed item of the room has been found.
    bool roomComplete() const { return !listed_.empty() && itemsLeft() == 0; }

    // Taps, as the view forwards them. A touch that begins on the room (the
    // background, an unlisted or found item, the bar's see-through parts)
    // is a mistake; a touch that begins on a listed item only counts as a
    // tap, and its end finds the item, or is a mistake when the item is no
    // longer to be found. True when it found the item.
    void tapRoom();
    void touchItem(const std::string& itemId);
    bool releaseItem(const std::string& itemId);

    // The round's counters for the tap-rate record, set as its extra keys
    // when the round timer runs out.
    RecordPtr gameLogs() const;
    void timeUp();

    std::string className() const override { return "HOScene"; }

    int roomId = 0;
    // The place in assetVariantIndexes of the next room to show.
    int assetIndex = 0;
    std::vector<HOItemPtr> items;

    int totalMistakes = 0;
    // Since the last find; a room change does not reset it.
    int itemMistakes = 0;
    int totalItemMistakesPenalized = 0;
    int mistakeScorePenalty = 0;
    int manyTapsPenalty = 0;

  protected:
    bool loadItems(int room);

  private:
    void selectItems();
    void punishMistake();
    void checkTaps();
    void addScore(double amount);
    std::shared_ptr<IGamePlayer> player() const;

    std::vector<HOItemPtr> findItems_;
    std::vector<HOItemPtr> listed_;
    std::set<std::string> found_;
    // Rooms whose files were refused; each is reported once.
    std::set<int> brokenRooms_;
};

}  // namespace zu
