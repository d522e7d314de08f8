#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace zu {

class AssetStore;
class ProgressBar;
class ZuGame;

struct GameColor {
    int r, g, b;
};

// The root of the display tree. It takes over from the shell once the common
// assets are in: it renders the runtime fonts, builds the quest table, loads
// the save file, counts the launch and enters the first scene. Until the
// scene views exist, the first scene is a still picture of the hub.
class MyGameSprite : public Sprite {
public:
    static constexpr int LEVELS_PER_GROUP = 5;
    static constexpr int GROUPS_PER_WORLD = 10;
    static const std::array<GameColor, 10> GAME_COLORS;
    // Letters, digits and the punctuation every runtime-font text uses.
    static const std::string FONT_GLYPHS;

    // The common asset store, handed over by the shell.
    static std::shared_ptr<AssetStore> assets;

    static std::shared_ptr<MyGameSprite> getInstance();
    static std::shared_ptr<MyGameSprite> create();
    MyGameSprite();
    std::string className() const override { return "game.MyGameSprite"; }

    void setMain(ZuGame* shell) { main_ = shell; }
    void start(std::shared_ptr<AssetStore> commonAssets);
    void loadScene(const std::string& key);

    const std::string& initialSceneName() const { return initialSceneName_; }
    const std::string& currentSceneName() const { return currentSceneName_; }
    DisplayObject* scene() const { return scene_.get(); }

private:
    void onStart();
    void renderFonts();
    void onSaveLoaded();
    DisplayObjectPtr buildPlaceholderScene();

    ZuGame* main_ = nullptr;
    std::string initialSceneName_ = "gameSelect";
    std::string currentSceneName_;
    std::shared_ptr<ProgressBar> progressBar_;
    DisplayObjectPtr scene_;
};

}  // namespace zu
