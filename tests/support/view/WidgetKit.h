#pragma once

#include <memory>
#include <string>

#include "platform/DisplayFixtures.h"
#include "platform/display/BitmapFont.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/SoundManager.h"

namespace zu::test {

// The art, fonts and sounds the widget kit names, made up with round sizes
// so layouts can be checked exactly. Atlas "ui_core": "button_basic"
// 200 x 100, "button_pressed" 200 x 100, "notification" 40 x 40, "dialog"
// 600 x 400, "icon" 200 x 300; loose textures "icon_small" 50 x 50 and
// "panel" 300 x 200. The fonts "Segoe", "Hallo" and "Hobo Std Shadow" are
// the block font of the display tests (size 10, line height 12, glyphs
// advancing 7).
struct WidgetKit {
    static constexpr const char* FONTS[] = {"Segoe", "Hallo", "Hobo Std Shadow"};

    AssetStorePtr assets = AssetStore::create();

    WidgetKit() {
        auto sheet = Texture::fromColor(1024, 1024, 0xFFFFFFFF);
        auto atlas = TextureAtlas::fromXml(sheet, R"(<TextureAtlas imagePath="ui_core.png">
            <SubTexture name="button_basic" x="0" y="0" width="200" height="100"/>
            <SubTexture name="button_pressed" x="200" y="0" width="200" height="100"/>
            <SubTexture name="notification" x="400" y="0" width="40" height="40"/>
            <SubTexture name="dialog" x="0" y="100" width="600" height="400"/>
            <SubTexture name="icon" x="600" y="100" width="200" height="300"/>
            </TextureAtlas>)");
        assets->addTextureAtlas("ui_core", atlas);
        assets->addTexture("icon_small", Texture::fromColor(50, 50, 0xFFFFFFFF));
        assets->addTexture("panel", Texture::fromColor(300, 200, 0xFFFFFFFF));
        for (const char* font : FONTS) BitmapFont::registerFont(font, blockFont());
    }
    ~WidgetKit() {
        for (const char* font : FONTS) BitmapFont::unregisterFont(font);
    }
    WidgetKit(const WidgetKit&) = delete;
    WidgetKit& operator=(const WidgetKit&) = delete;

    static int plays(const std::string& sound) { return SoundManager::instance().playCount(sound); }
};

}  // namespace zu::test
