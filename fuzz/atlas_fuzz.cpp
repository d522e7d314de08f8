// Any bytes as a texture atlas descriptor over a small image: it is refused,
// or every frame it names can be looked up, measured and mapped onto the
// image.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/render/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    fuzz::scratch();
    static const TexturePtr image = Texture::fromColor(64, 64, 0xFF808080);
    auto atlas = TextureAtlas::fromXml(image, fuzz::text(data, size));
    if (!atlas) return 0;
    for (const std::string& name : atlas->getNames()) {
        TexturePtr frame = atlas->getTexture(name);
        frame->width();
        frame->height();
        frame->localToRoot(1, 1);
    }
    atlas->getTextures("a");
    return 0;
}
