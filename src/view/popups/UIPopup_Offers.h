#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/core/QuestReward.h"
#include "view/popups/UIPopup.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UITable.h"

namespace zu {

// A dialog that offers a reward in several sizes, each for a rewarded video
// ("ad") or for the player's coins ("coins"): one row per offer with the
// amount, the item's icon and a button with the price. The rows slide in
// once the panel has arrived; taking an offer credits the reward through
// the scene's reward overlay and closes the dialog. Subclasses set the
// offers, the item and the reward class, and call renderOffers.
//
// While a video is pending every button of the dialog is disabled, so no
// second offer can be taken and the dialog cannot be closed under the
// video; a service that never tells the outcome is given up on by the ad
// wrapper after its time limit, which counts as no video. An outcome that
// arrives after the dialog is gone is dropped.
class UIPopup_Offers : public UIPopup {
  public:
    struct Offer {
        int count = 1;
        std::string type;    // AD or COINS
        std::string reward;  // a reward kind
        double cost = 0;     // coins; not read for a video
    };
    using RewardClass = std::function<QuestRewardPtr(const std::string& kind, double count)>;

    // The atlas of the rows' icons, and of the item's unless a dialog names another.
    static constexpr const char* ICON_ATLAS = "ui_core_icons";
    static constexpr const char* AD = "ad";
    static constexpr const char* COINS = "coins";
    static constexpr const char* GAME_ID = "inApp";
    static constexpr const char* AD_TYPE = "common";
    static constexpr const char* CATEGORY = "common";
    static constexpr const char* EVENT_WATCH = "watch_ad_start";
    static constexpr const char* EVENT_PURCHASE = "purchase_for_coins";
    static constexpr const char* FAILURE_TEXT = "Can't load ads, please check your network.";
    static constexpr const char* FAILURE_TITLE = "Ooops";
    static constexpr double ROW_HEIGHT = 280;
    static constexpr double SLIDE_SECONDS = 0.4;
    static constexpr double SLIDE_STAGGER = 0.15;
    static constexpr double SLIDE_FROM_X = -1000;

    // The reward of an offer for the game's reward kinds.
    static QuestRewardPtr myQuestReward(const std::string& kind, double count);

    UIPopup_Offers(const std::shared_ptr<SceneObject>& scene, std::string title, Color colour,
                   std::vector<Offer> offers, std::string itemTextureAtlas, std::string itemTexture,
                   RewardClass rewardClass = myQuestReward);

    // (Re)builds the rows from the offers; new rows are invisible until
    // showButtons.
    void renderOffers();
    void showButtons();

    using Popup::hide;
    // Slides out; from then on no button takes an offer.
    void hide(bool animate) override;
    bool hidesAnimated() const override { return true; }

    bool videoPending() const { return _videoPending; }
    const UITablePtr& offersTable() const { return table; }
    const std::vector<UICustomButtonPtr>& offerButtons() const { return buttons; }

  protected:
    void onShow() override;
    void onHide() override;
    void destruct() override;

    void takeOffer(size_t index);
    // Fits the panel to the stage, puts the body text near its top and
    // renders the rows under it.
    void layOutWithBody(const std::string& text);

    std::vector<Offer> offers;
    std::string itemTextureAtlas, itemTexture;
    RewardClass rewardClass;
    UITablePtr table;
    std::vector<UICustomButtonPtr> buttons;

  private:
    void watchVideo(const Offer& offer);
    void buyWithCoins(const Offer& offer);
    void videoGranted(const Offer& offer);
    void videoDeclined();
    void give(const Offer& offer);
    void removeTapListeners();
    // For the length of a video: every offer greyed and locked, and the
    // close button too. The dialog goes when the outcome arrives.
    void disableButtons();

    Color _buttonsColor;
    std::vector<std::pair<UICustomButtonPtr, ListenerId>> _tapListeners;
    bool _videoPending = false;
};

}  // namespace zu
