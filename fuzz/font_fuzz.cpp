// Any bytes as a BMFont descriptor: read from a file as the asset store reads
// fonts (its page images are not there, so it is refused after its pages are
// counted), then over two small page images, where a font it gives lays out
// a text in a box, wrapped, shrunk to fit and clipped.
#include <cstddef>
#include <cstdint>

#include "base/core/Storage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/display/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    const std::string xml = fuzz::text(data, size);
    const std::string file = (fuzz::scratch() / "font.fnt").string();
    Storage::setDirectory(fuzz::scratch().string());
    Storage::write("font.fnt", xml);
    BitmapFont::fromFile(file);

    static const TexturePtr page = Texture::fromColor(32, 32, 0xFFFFFFFF);
    auto font = BitmapFont::fromXml(xml, {page, page});
    if (!font) return 0;
    TextLayoutOptions options;
    options.width = 200;
    options.height = 60;
    options.autoScale = true;
    options.clip = true;
    options.letterSpacing = 1;
    font->layout("Level 12\nA wide word: Wunderbar, 1 234 567!", options);
    options.wordWrap = false;
    options.size = 3 * font->size();
    font->layout("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 42", options);
    font->lineWidth("AVAWAY", 0, 2);
    return 0;
}
