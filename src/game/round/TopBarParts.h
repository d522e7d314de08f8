#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "base/message/GameEvent.h"
#include "model/core/GameColors.h"
#include "model/database/GameData.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UIImage.h"

namespace zu {

// What the bars without counters share: the round button at their left,
// and their answer to their model's messages.
struct TopBarParts {
    static constexpr double BUTTON_INSET = 15;

    // Table changes are not theirs to show; anything else is a fault.
    static void acceptOnlySetData(GameEvent& event) {
        const std::string id = event.result()->get("id").toString();
        if (id == GameData::SET_DATA) return;
        throw std::runtime_error("Unrecognized data message: " + id);
    }

    // The blank button in the bars' red with the icon at its centre, added
    // to the bar at its left edge, centred on the bar's height.
    static UIButtonPtr leftButton(UIObject& bar, const AssetStorePtr& assets,
                                  const std::string& iconAtlas, const std::string& icon,
                                  double barHeight) {
        auto button = GameObject::create<UIButton>(assets, "game", "button_blank", "button_blank");
        const GameColor& c = GameColors::GAME_COLORS[0];
        button->setRGBFromWhite(c.r, c.g, c.b);
        auto image = GameObject::create<UIImage>(assets, iconAtlas, icon);
        image->setPosition((button->img()->width() - image->width()) / 2,
                           (button->img()->height() - image->height()) / 2);
        button->addChild(image);
        bar.addChild(button);
        button->setPosition(button->width() / 2 + BUTTON_INSET, barHeight / 2);
        return button;
    }
};

}  // namespace zu
