/*
 * Takes the screen's side in a conversation of messages. Probes on the game and on the active
 * layer's holes and bonuses write what they hear to trace and pass it to an answer, which calls
 * the model straight back, so a single drop can lead through landing, cluster check and layer
 * change. Hole and bonus probes exist only after buildLayerViews(), which therefore has to follow
 * the generation of the level. An id from the game or a hole that is not known here throws, so a
 * new message shows up as a failing test.
 */
#include "support/model/DominoDriver.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "model/core/ItemsDatabase.h"
#include "model/core/Tutorial.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"

namespace zu::test {

namespace {
// Messages of the game that the puzzle screen only shows.
const std::set<std::string> SHOWN_ONLY = {
    "setHints", "buyHints", "selectPiece", "noHint",  "wrongPiecePlacement", "buyLives", "badMove",
    "gameWon",  "setData",  "buyTime",     "addTime", "damagePiece"};
const std::set<std::string> HOLE_MESSAGES = {"updateLeftLight", "updateRightLight", "updateLocked"};
constexpr double COINS_BONUS = 50;
}  // namespace

DominoDriver::DominoDriver(const std::shared_ptr<DominoGame>& game) : game_(game) {
    // The callback captures this, so the driver must stay at one address; the deleted copy
    // operations see to that.
    gameView_ =
        std::make_unique<ModelProbe>(*game, [this](const std::string& id, const RecordPtr& p) {
            trace.push_back("game " + id);
            answerGame(id, p);
        });
}

bool DominoDriver::playLayer() {
    const auto layer = game_->activeLayer();
    if (!layer || layer->solutions().empty() || game_->state != DominoGame::STATE_PUZZLE) return false;
    // Layer and solution are both held by value, so they stay as they are while the drops below
    // change the game.
    const auto solution = layer->solutions().back();
    // Solution entries are matched with tray tiles by direction, values and scales, not by
    // identity. Of several equal tiles in the tray, the first one found will do.
    auto sameTile = [](const DominoPiece& a, const DominoPiece& b) {
        return a.orientation() == b.orientation() && a.left->val == b.left->val &&
               a.right->val == b.right->val && a.left->scale == b.left->scale &&
               a.right->scale == b.right->scale;
    };
    bool played = false;
    bool progress = true;
    // Each pass walks the whole solution and drops what it can; a pass that places nothing ends
    // the loop. If the hole of tile A stays locked until tile B lies, the first pass skips A and
    // places B, and the second places A.
    while (progress) {
        progress = false;
        for (const auto& entry : solution) {
            // An earlier drop may have ended the layer or the game, and then the remaining entries
            // no longer apply.
            if (game_->activeLayer() != layer || game_->state != DominoGame::STATE_PUZZLE) {
                return true;
            }
            auto hole = layer->getHoleAtBoardYX(entry->boardY, entry->boardX, layer->holesBoard());
            if (!hole || hole->piece) continue;
            const auto& tray = game_->pl()->pieces->list;
            auto tile = std::find_if(tray.begin(), tray.end(),
                                     [&](const auto& t) { return sameTile(*t, *entry); });
            if (tile == tray.end()) return false;
            // Marks where this drop's messages begin: with 12 messages before it and 15 after,
            // only entries 12 to 14 are searched for a bad or refused move.
            const size_t before = gameView_->messages.size();
            if (!drop(*tile, hole)) continue;
            for (size_t i = before; i < gameView_->messages.size(); ++i) {
                const auto& id = gameView_->messages[i].first;
                if (id == "badMove" || id == "wrongPiecePlacement") return false;
            }
            progress = played = true;
        }
    }
    return played && (game_->activeLayer() != layer || game_->state != DominoGame::STATE_PUZZLE);
}

std::vector<std::string> DominoDriver::heard(const std::string& view) const {
    std::vector<std::string> out;
    const std::string prefix = view + " ";
    for (const auto& t : trace) {
        // Searching backwards from position 0 can match only at the very start. With the space in
        // the prefix, asking for "bomb" turns "bomb tick" into "tick" and passes over "bonus"
        // entries.
        if (t.rfind(prefix, 0) == 0) out.push_back(t.substr(prefix.size()));
    }
    return out;
}

void DominoDriver::buildLayerViews() {
    // The previous layer's probes and bombs go first, so both lists stay empty when there is no
    // active layer.
    layerViews_.clear();
    bombs_.clear();
    const auto& layer = game_->activeLayer();
    if (!layer) return;
    for (const auto& hole : layer->holes()) {
        // The probe's callback holds the hole weakly, so it does not keep the hole alive; a
        // message that comes after its end is only traced.
        std::weak_ptr<DominoHole> weakHole = hole;
        layerViews_.push_back(std::make_unique<ModelProbe>(
            *hole, [this, weakHole](const std::string& id, const RecordPtr&) {
                trace.push_back("hole " + id);
                if (!HOLE_MESSAGES.count(id))
                    throw std::runtime_error("Unrecognized message: " + id);
                // The hole view counts the connections before it draws its lights.
                auto h = weakHole.lock();
                if (h && h->layer()) h->updateNumConnections(h->layer()->imageXY());
            }));
        const auto& item = hole->bonusItem;
        if (!item) continue;
        std::weak_ptr<DominoItem> weakItem = item;
        auto bomb = std::dynamic_pointer_cast<DominoItem_Bomb>(item);
        layerViews_.push_back(std::make_unique<ModelProbe>(
            *item,
            [this, weakItem, bomb = bomb != nullptr](const std::string& id, const RecordPtr& p) {
                trace.push_back(std::string(bomb ? "bomb " : "bonus ") + id);
                if (auto i = weakItem.lock()) answerBonus(i, id, p);
            }));
        if (bomb) {
            // A bomb whose countdown already runs ticks from the start.
            bombs_.push_back({bomb, bomb->timeout() && bomb->timeout()->running()});
        }
    }
}

bool DominoDriver::touch(const std::shared_ptr<DominoPiece>& tile) {
    if (game_->state != DominoGame::STATE_PUZZLE) return false;
    game_->setSelectedPiece(tile);
    return true;
}

bool DominoDriver::drop(const std::shared_ptr<DominoPiece>& tile,
                        const std::shared_ptr<DominoHole>& hole) {
    // The tile is selected before the hole is tested, so a tile that flies back remains the
    // selected one.
    if (!touch(tile)) return false;
    if (hole->piece || hole->locked() || hole->bonusItem ||
        hole->orientation() != tile->orientation()) {
        return false;
    }
    game_->selectedHole(hole, false);
    return true;
}

void DominoDriver::tapBonus(const std::shared_ptr<DominoHole>& hole) {
    hole->collectBonusItem(true);
}

void DominoDriver::frame(double seconds) {
    if (paused) return;
    // Ticking may explode a bomb, whose answer may change the layer.
    auto ticking = bombs_;
    // The copy owns its bombs, so they outlive the loop even when buildLayerViews() clears bombs_
    // in the middle of it. The flags are those from the start of the frame: a bomb stopped by an
    // earlier tick still gets its own tick in this frame.
    for (const auto& view : ticking) {
        if (view.ticking) view.bomb->tick(seconds);
    }
}

void DominoDriver::deliverTutorials() {
    std::vector<std::string> ids;
    // Emptied before sending, so an id requested during delivery waits for the next call and does
    // not disturb the loop.
    ids.swap(tutorials_);
    for (const auto& id : ids) Tutorial::getInstance()->sendModelMessage(id, rec());
}

void DominoDriver::answerGame(const std::string& id, const RecordPtr& p) {
    const auto& layer = game_->activeLayer();
    if (id == "placePieceToHole") {
        // The tile lands at once.
        if (layer) layer->checkIfPiecePlacedCorrectly(p->get("piece").asObjectOf<DominoPiece>());
    } else if (id == "goodMove") {
        auto piece = p->get("piece").asObjectOf<DominoPiece>();
        if (auto hole = piece ? piece->hole() : nullptr) goodMoves_.push_back(hole);
        // No tile is ever in flight here.
        std::vector<std::shared_ptr<DominoHole>> queued;
        // The list is emptied before the connection check, so a "goodMove" heard during that check
        // does not hand the same hole over again.
        queued.swap(goodMoves_);
        if (layer) layer->tryConnectingHoleCluster(queued);
    } else if (id == "confirmPieces") {
        if (layer) layer->checkComplete();
    } else if (id == "nextLayer") {
        buildLayerViews();
    } else if (id == "tutorial") {
        tutorials_.push_back(p->get("id").toString());
    } else if (id == "collectBonusItem") {
        auto item = p->get("item").asObjectOf<DominoItem>();
        if (item) collected(item, p->get("playerInitiated").toBool());
    } else if (!SHOWN_ONLY.count(id)) {
        throw std::runtime_error("Unrecognized message from model: " + id);
    }
}

void DominoDriver::answerBonus(const std::shared_ptr<DominoItem>& item, const std::string& id,
                               const RecordPtr&) {
    auto bomb = std::dynamic_pointer_cast<DominoItem_Bomb>(item);
    if (!bomb) return;
    if (id == "start") {
        // Matched by pointer, so only the bomb that sent the message starts. One that is no longer
        // in the list is passed over.
        for (auto& view : bombs_) {
            if (view.bomb == bomb) view.ticking = true;
        }
    } else if (id == "explode") {
        game_->decLives();
    }
}

// Bombs and keys act on the board and return early, so they never reach the inventory here. Other
// bonuses credit the player whoever caused the collect, 120 coins becoming 170, but enter the
// inventory only if the player collected them.
void DominoDriver::collected(const std::shared_ptr<DominoItem>& item, bool byPlayer) {
    auto player = MyPlayer::getInstance();
    if (auto bomb = std::dynamic_pointer_cast<DominoItem_Bomb>(item)) {
        for (auto& view : bombs_) {
            // Cleared so that later frames leave the collected bomb alone.
            if (view.bomb == bomb) view.ticking = false;
        }
        bomb->stop();
        if (byPlayer) bomb->collectEffect();
        return;
    }
    if (auto key = std::dynamic_pointer_cast<DominoItem_Key>(item)) {
        key->unlock();
        return;
    }
    switch (item->val) {
        case ItemsDatabase::ITEM_COINS:
            player->setCoins(player->coins() + COINS_BONUS);
            break;
        case ItemsDatabase::ITEM_LIFE:
            player->forceIncLives();
            break;
        case ItemsDatabase::ITEM_HINT:
            player->setHints(player->hints() + 1);
            break;
        default:
            break;
    }
    if (byPlayer) item->addToInventory();
}

}  // namespace zu::test
