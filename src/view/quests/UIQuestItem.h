#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/render/ColorMatrixFilter.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

// The round icon of a quest card: the item's picture, glowing light blue,
// fitted into a round background. Its model (UIQuestItemModel) is on no
// table, so nothing reaches it; a message that did would be a programming
// error: "Unrecognized data message: <id>".
class UIQuestItem : public UIObject {
  public:
    static constexpr const char* BACKGROUND = "item_round_background";
    // The picture keeps this margin to the background's edge, all round.
    static constexpr double MARGIN = 60;
    static constexpr uint32_t GLOW_COLOR = 0x00BAFF;
    static constexpr double GLOW_BLUR = 5;

    UIQuestItem(const std::shared_ptr<SceneObject>& scene, std::string atlas, std::string texture,
                bool cacheGlow = true, double xOffset = 0);

    // Replaces the picture; atlas "" takes a texture by name. Texture "" shows
    // the background alone.
    void updateItem(const std::string& atlas, const std::string& texture, bool cacheGlow = true);

    const ImagePtr& background() const { return _background; }
    const ImagePtr& itemImage() const { return _image; }
    const GameObjectPtr& itemContainer() const { return _itemContainer; }

    void onModelMessage(GameEvent& event) override;

  protected:
    void init() override;
    void destruct() override;

  private:
    void releaseGlow();

    std::weak_ptr<SceneObject> _scene;
    AssetStorePtr _assets;
    std::string _atlas, _texture;
    bool _cacheGlow;
    double _xOffset;
    ImagePtr _background;
    GameObjectPtr _itemContainer;
    ImagePtr _image;
    std::shared_ptr<GlowFilter> _glow;
};

using UIQuestItemPtr = std::shared_ptr<UIQuestItem>;

}  // namespace zu
