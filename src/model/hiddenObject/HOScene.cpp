/*
 * Runs the search from room to room: changeRoom() loads the next playable room, draws its list and
 * tells the view, which then sends taps back. A tap on the room is a mistake at once, while one on
 * a listed item is settled by releaseItem(). Both kinds also feed the tap-rate check. Prices and
 * rewards all pass through addScore(), and the counters last across rooms until timeUp() hands
 * them over.
 */
#include "model/hiddenObject/HOScene.h"

#include <algorithm>

#include "base/core/Debug.h"
#include "base/utils/ArrayUtils.h"
#include "model/core/GamePlayer.h"
#include "model/hiddenObject/HORoomLoader.h"
#include "services/wrappers/Cheating.h"

namespace zu {

const std::vector<HOScene::PenaltyBand>& HOScene::punishArray() {
    static const std::vector<PenaltyBand> bands = {
        {0, 20, 0, 5}, {20, 30, 25, 5}, {30, 40, 50, 5}, {40, 50, 100, 5}, {50, 999999, 200, 5}};
    return bands;
}

const HOScene::PenaltyBand* HOScene::bandOf(int totalMistakes) {
    for (const PenaltyBand& band : punishArray()) {
        // The upper end is exclusive: mistake 19 is still in the first band, mistake 20 in the
        // second.
        if (band.totalMistakesFrom <= totalMistakes && totalMistakes < band.totalMistakesTo)
            return &band;
    }
    return nullptr;
}

std::vector<int32_t> HOScene::roomOrder(int count, double seed) {
    std::vector<int32_t> order;
    for (int32_t i = 0; i < count; ++i) order.push_back(i);
    return ArrayUtils::shuffle(order, seed);
}

HOScene::HOScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs)
    : GameScene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("HOScene model constructor");
}

std::shared_ptr<IGamePlayer> HOScene::player() const {
    auto& rt = runtime();
    return rt.player ? rt.player() : nullptr;
}

void HOScene::changeRoom() {
    // Each call tries every place of the order at most once, so rooms that
    // cannot be played are stepped over and a scene without any ends here.
    const int count = static_cast<int>(assetVariantIndexes.size());
    for (int tried = 0; tried < count; ++tried) {
        // A new cycle keeps the room order but draws its lists with another seed, so the seed must
        // move on before selectItems() reads it.
        if (assetIndex >= count) {
            if (auto p = player()) p->incRandSeedIndex();
            assetIndex = 0;
        }
        const int room = assetVariantIndexes[static_cast<size_t>(assetIndex)];
        // Advanced before loading, so a refused room is behind us and the next try takes the
        // following one.
        ++assetIndex;
        if (!loadItems(room)) continue;
        roomId = room;
        selectItems();
        sendViewMessage(MSG_CHANGE_ROOM, rec({{"id", roomId}}));
        return;
    }
    items.clear();
    findItems_.clear();
    listed_.clear();
    found_.clear();
    Debug::log("ERROR: no hidden-object room can be played");
    sendViewMessage(MSG_NO_ROOM_LEFT, rec({{"message", NO_ROOM_TEXT}}));
}

bool HOScene::loadItems(int room) {
    // Cleared before any early return, so a refused room never leaves the items of the previous
    // one behind.
    items.clear();
    if (brokenRooms_.count(room)) return false;
    const auto& store = assets();
    const Value frames = store ? store->getObject(HORoomLoader::framesName(room)) : Value();
    const Value layers = store ? store->getObject(HORoomLoader::layersName(room)) : Value();
    HORoomLoader::Result loaded = HORoomLoader::load(room, frames, layers);
    if (!loaded.ok()) {
        brokenRooms_.insert(room);
        Debug::log("ERROR: hidden-object room " + std::to_string(room) +
                   " skipped: " + loaded.error);
        return false;
    }
    items = std::move(loaded.items);
    return true;
}

void HOScene::selectItems() {
    // Shuffles a copy; `items` stays in ascending layer order.
    findItems_ = items;
    auto p = player();
    ArrayUtils::shuffleVector(findItems_, p ? p->randSeed() : 0);
    // Item ids are unique within a room; should two items ever share one,
    // the list still asks for six different finds, so the room can be done.
    listed_.clear();
    found_.clear();
    std::set<std::string> ids;
    for (const HOItemPtr& item : findItems_) {
        if (listed_.size() == LISTED_ITEMS) break;
        if (ids.insert(item->itemId).second) listed_.push_back(item);
    }
}

bool HOScene::isListed(const std::string& itemId) const {
    return std::any_of(listed_.begin(), listed_.end(),
                       [&](const HOItemPtr& item) { return item->itemId == itemId; });
}

bool HOScene::isFound(const std::string& itemId) const {
    return found_.count(itemId) > 0;
}

size_t HOScene::itemsLeft() const {
    // Cannot wrap below 0: listed ids are distinct, releaseItem() adds only listed ids to found_,
    // and both are cleared together.
    return listed_.size() - found_.size();
}

void HOScene::tapRoom() {
    // One tap can cost twice, as a mistake and again as one tap too many.
    punishMistake();
    Cheating::incTaps();
    checkTaps();
}

void HOScene::touchItem(const std::string&) {
    Cheating::incTaps();
    checkTaps();
}

bool HOScene::releaseItem(const std::string& itemId) {
    size_t slot = 0;
    while (slot < listed_.size() && listed_[slot]->itemId != itemId) ++slot;
    // Reaching the end of the list means the id is not listed. A second release of a found item,
    // as from two touches on it, counts as a mistake too.
    if (slot == listed_.size() || isFound(itemId)) {
        punishMistake();
        return false;
    }
    itemMistakes = 0;
    // Inserted before the message is built, so roomComplete is already true for the last find.
    found_.insert(itemId);
    addScore(FIND_SCORE);
    sendViewMessage(MSG_ITEM_FOUND,
                    rec({{"itemId", itemId}, {"slot", slot}, {"roomComplete", roomComplete()}}));
    return true;
}

void HOScene::punishMistake() {
    ++totalMistakes;
    ++itemMistakes;
    // Looked up after counting, so this mistake is priced by its own number. The 25th mistake, if
    // it is the sixth since the last find, exceeds the allowance of 5 and costs 25; as the fifth
    // it would be free.
    const PenaltyBand* band = bandOf(totalMistakes);
    if (!band) {
        addScore(-UNBANDED_PENALTY);
        return;
    }
    if (itemMistakes > band->allowItemMistakes) {
        addScore(-band->penaltyPerMistake);
        ++totalItemMistakesPenalized;
        mistakeScorePenalty += band->penaltyPerMistake;
    }
}

void HOScene::checkTaps() {
    // Both limits must be met: a fast burst of 30 taps or fewer costs nothing.
    if (Cheating::tapsSec >= MANY_TAPS_RATE && Cheating::taps > MANY_TAPS_COUNT) {
        manyTapsPenalty += MANY_TAPS_PENALTY;
        addScore(-MANY_TAPS_PENALTY);
        Cheating::reset();
        Cheating::startMeasuring();
    }
}

void HOScene::addScore(double amount) {
    // The player's setter holds the score at 0 and above.
    if (auto p = player()) p->setCoins(p->coins() + amount);
}

RecordPtr HOScene::gameLogs() const {
    // The penalties are the prices charged, which can exceed what the player lost when the score
    // was already near 0.
    return rec({{"totalMis", totalMistakes},
                {"totalItMisPen", totalItemMistakesPenalized},
                {"misScoPen", mistakeScorePenalty},
                {"tapPen", manyTapsPenalty}});
}

void HOScene::timeUp() {
    Cheating::gameLogs = gameLogs();
}

}  // namespace zu
