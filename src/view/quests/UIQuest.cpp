/*
 * Shows one quest as a card and keeps it in step with the messages the quest sends as the card's
 * model. init builds the parts once, and setQuest fills and places them, so it can be called again
 * to show another quest. A progress message redraws the bar, and a tap on the button asks the
 * quest for its reward. Rewards announced by the quest are passed to the scene for display. The
 * scene is held weakly and may be gone before the card.
 */
#include "view/quests/UIQuest.h"

#include "base/utils/NumberUtils.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"

namespace zu {

namespace {
constexpr const char* ATLAS = "ui_core";
constexpr const char* ICONS = "ui_core_icons";
constexpr double DESC_WIDTH = 500, DESC_HEIGHT = 60, DESC_SIZE = 35;
constexpr double DESC_X = 200, DESC_DROP = 8;
constexpr double REWARDS_LABEL_WIDTH = 140, REWARDS_LABEL_HEIGHT = 80, REWARDS_LABEL_SIZE = 43;
constexpr double REWARDS_LABEL_SHIFT = 100;
constexpr double REWARDS_LABEL_X = 200, REWARDS_LABEL_DROP = 5;
constexpr double ROW_RISE = 10, ROW_SHIFT = 160;
}  // namespace

UIQuest::UIQuest(const std::shared_ptr<SceneObject>& scene, std::shared_ptr<Quest_Common> quest,
                 bool lightTheme, bool showClaim)
    : UIObject("UIQuest"),
      _scene(scene),
      _assets(scene ? scene->assets() : nullptr),
      _quest(std::move(quest)),
      _lightTheme(lightTheme),
      _showClaim(showClaim) {}

// Null once the scene has gone, which can be so when destruct asks for it.
AnimatePtr UIQuest::particleClock() const {
    auto scene = _scene.lock();
    return scene ? scene->particlesAnimate : nullptr;
}

void UIQuest::init() {
    UIObject::init();
    setAutoDisposeModel(false);  // quests outlive their cards

    _claim = GameObject::create<UIButton>(_assets, ATLAS, "button_basic", "button_basic", "Claim");
    disableClaim();
    _claim->setVisible(_showClaim);

    _background = GameObject::create<UIImage>(_assets, ATLAS, "dialog_pane_narrow");
    _baseContainer->addChild(_background);
    _headline = GameObject::create<UIImage>(_assets, ICONS, "headline");
    _headline->setBlendMode(BlendMode::Screen);
    _headline->baseContainer()->setHeight(BAND_HEIGHT);
    addChild(_headline);
    _headline->setPosition(BAND_X, BAND_Y);

    _icon = GameObject::create<UIQuestItem>(_scene.lock(), _quest ? _quest->itemAtlasName : "",
                                            _quest ? _quest->itemTextureName : "", !_lightTheme);
    // The single space is a placeholder that updateProgress overwrites.
    _bar = GameObject::create<UIProgressBar>(_assets, ATLAS, "progress_bar_wide_empty",
                                             "progress_bar_wide_full", " ");
    _bar->setPivotX(0);
    _bar->setPivotY(0);
    _rewards = GameObject::create<UIQuestRewardsList>(_assets, _quest);
    desc = GameObject::create<UILabel>(DESC_WIDTH, DESC_HEIGHT, ".", DESC_SIZE, DESC_COLOR,
                                       CAPTION_FONT, "left");
    _rewardsLabel =
        GameObject::create<UILabel>(REWARDS_LABEL_WIDTH, REWARDS_LABEL_HEIGHT, "Rewards",
                                    REWARDS_LABEL_SIZE, REWARDS_COLOR, CAPTION_FONT);

    addChild(_bar);
    addChild(_icon);
    addChild(_claim);
    // These three sit on the band, so setQuest places them in the band's coordinates, while the
    // bar, the icon and the button use the card's.
    _headline->addChild(_rewards);
    _headline->addChild(desc);
    _headline->addChild(_rewardsLabel);
    // Counts only for a card without a quest, since setQuest sets the position anew.
    _rewardsLabel->setX(_rewardsLabel->x() + REWARDS_LABEL_SHIFT);

    std::weak_ptr<UIQuest> weak = sharedAs<UIQuest>();
    _claimListener = _claim->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak](Event&) {
            auto self = weak.lock();
            if (self && !self->isDisposed()) self->onClaimTouch();
        },
        weak);

    if (_quest) setQuest(_quest);
    // The parts are hidden and not left out, because setQuest still measures the background to
    // place the bar and the icon. setQuest does not touch visibility, so they stay hidden when the
    // quest changes.
    if (_lightTheme) {
        for (DisplayObject* part : {static_cast<DisplayObject*>(_rewards.get()),
                                    static_cast<DisplayObject*>(_background.get()),
                                    static_cast<DisplayObject*>(_claim.get()),
                                    static_cast<DisplayObject*>(_rewardsLabel.get())})
            part->setVisible(false);
    }
}

void UIQuest::disableClaim() {
    _claim->desaturate();
    _claim->setTouchable(false);
}

// Starts by stopping the shine and locking the button, so that nothing claimable is left over from
// the quest shown before. With a null quest it goes no further and the other parts keep their
// look.
void UIQuest::setQuest(std::shared_ptr<Quest_Common> quest) {
    _claim->effectStop(particleClock());
    disableClaim();
    _quest = std::move(quest);
    if (!_quest) return;
    setModel(_quest);
    updateProgress(false);

    _icon->updateItem(_quest->itemAtlasName, _quest->itemTextureName, !_lightTheme);
    _rewards->setQuest(_quest);
    _rewards->display();
    desc->setText(_quest->desc);

    Rectangle card{0, 0, _background->width(), _background->height()};
    AlignUtils::fitInRect(*_bar, card, false, true);
    _icon->setPosition(0, AlignUtils::round((card.height - _icon->height()) / 2));
    double bandWidth = _headline->baseContainer()->width();
    // The row's right end lies ROW_SHIFT past the band's: with a band 900 wide and a row of 300 by
    // 80, x is 900 - 300 + 160 = 760, so the row ends at 1060, and y is 230 - 80 - 10 = 140.
    _rewards->setPosition(bandWidth - _rewards->width() + ROW_SHIFT,
                          BAND_HEIGHT - _rewards->height() - ROW_RISE);
    _rewardsLabel->setPosition(REWARDS_LABEL_X,
                               BAND_HEIGHT - _rewardsLabel->height() + REWARDS_LABEL_DROP);
    desc->setPosition(DESC_X, DESC_DROP);
    if (_claim->label) {
        // The format is copied, changed in size and set again, which keeps the label's other text
        // settings.
        TextFormat format = _claim->label->textField()->format();
        format.size = CLAIM_SIZE;
        _claim->label->textField()->setFormat(format);
    }
    _claim->setScale(CLAIM_SCALE);
    _claim->setPosition(_icon->x() + _icon->width() / 2, _icon->y() + _icon->height() - CLAIM_RISE);

    // The one place that unlocks the button, so a quest that finishes while its card is shown
    // needs another setQuest before it can be claimed here.
    if (_quest->finished() && !_quest->claimed()) {
        _claim->saturate();
        _claim->setTouchable(true);
        _claim->shineEffect(particleClock(), CLAIM_SHINE_DELAY, -1, false);
    }
}

// With progress 3 and goal 10 the label reads "3 / 10" and the bar gets 3 / 10 * 100 = 30 percent.
// The goal must not be 0, as the share is divided by it.
void UIQuest::updateProgress(bool animate) {
    if (!_quest) return;
    double progress = _quest->goalProgress();
    _bar->label->setText(Value(progress).toString() + " / " + Value(_quest->goal).toString());
    _bar->setProgressPercent(NumberUtils::roundTo(progress / _quest->goal * 100, 1), animate);
}

void UIQuest::onClaimTouch() {
    _claim->effectStop(particleClock());
    // Locked before the quest is asked, so a second tap cannot claim again while the reward is
    // being given.
    disableClaim();
    if (_quest) _quest->giveReward();
}

// Messages with other ids are ignored.
void UIQuest::onModelMessage(GameEvent& event) {
    const RecordPtr& message = event.result();
    std::string id = message->get("id").toString();
    if (id == Quest::MSG_CHANGE_PROGRESS) {
        updateProgress(true);
    } else if (id == "giveRewards") {
        // Shown only: the quest credited them when it was claimed.
        std::vector<QuestRewardPtr> rewards;
        const Value& params = message->get("params");
        // Missing or odd params give an empty value, and entries that are not a QuestReward are
        // skipped. The scene may then be called with an empty list.
        Value list = params.isRecord() ? params.asRecord()->get("rewards") : Value();
        if (list.isList())
            for (const Value& r : *list.asList())
                if (auto reward = r.asObjectOf<QuestReward>()) rewards.push_back(reward);
        if (auto scene = _scene.lock(); scene && !scene->isDisposed())
            scene->giveRewards(rewards, false);
    }
}

void UIQuest::destruct() {
    // The button is missing if init has not run. Its effect and listener go before the base class
    // tears the card down.
    if (_claim) {
        _claim->effectStop(particleClock());
        _claim->removeEventListener(GameEvent::BUTTON_TOUCH, _claimListener);
    }
    UIObject::destruct();
}

}  // namespace zu
