#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObject.h"
#include "platform/render/Painter.h"

namespace zu::test {

// A software renderer over a plain surface: draws without any window.
class Canvas {
  public:
    Canvas(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          painter_(std::make_unique<Painter>(renderer_)) {}
    ~Canvas() {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Painter& painter() { return *painter_; }

    // One frame of the object on an opaque background; returns the draw calls.
    int draw(DisplayObject& object, uint32_t background = 0xFF000000) {
        painter_->beginFrame(background);
        painter_->drawObject(object);
        painter_->finish();
        SDL_RenderPresent(renderer_);
        return painter_->drawCalls();
    }

    // 0xAARRGGBB of the pixel at x, y.
    uint32_t pixel(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }

    // Every pixel, row by row.
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) out.push_back(pixel(x, y));
        return out;
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<Painter> painter_;
};

inline uint32_t pixelOf(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempDir {
  public:
    TempDir() {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zu_display_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// A font of plain blocks with round metrics, so layouts can be checked
// exactly: size 10, line height 12; every glyph is 6 x 8 at offset (0, 2)
// and advances 7, except "W" (8 wide, advances 9) and the space (no pixels,
// advances 4). "A" followed by "V" kerns by -2.
inline std::string blockFontXml(const std::string& face = "Blocks") {
    std::string xml = "<?xml version=\"1.0\"?><font><info face=\"" + face +
                      "\" size=\"10\"/><common lineHeight=\"12\" base=\"10\" pages=\"1\"/>"
                      "<pages><page id=\"0\" file=\"blocks.png\"/></pages><chars>";
    auto glyph = [&](int id, int w, int adv) {
        xml += "<char id=\"" + std::to_string(id) + "\" x=\"0\" y=\"0\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(w ? 8 : 0) +
               "\" xoffset=\"0\" yoffset=\"2\" xadvance=\"" + std::to_string(adv) +
               "\" page=\"0\"/>";
    };
    glyph(' ', 0, 4);
    for (int c = '!'; c <= '~'; ++c) c == 'W' ? glyph(c, 8, 9) : glyph(c, 6, 7);
    xml +=
        "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-2\"/></kernings></font>";
    return xml;
}

inline BitmapFontPtr blockFont() {
    return BitmapFont::fromXml(blockFontXml(), {Texture::fromColor(16, 16, 0xFFFFFFFF)});
}

}  // namespace zu::test
