// A demo scene over the display framework until the game's start-up takes
// over this file: a few images, a tinted quad and a line of text.
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/ColorMatrixFilter.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/CommandLine.h"

using namespace zu;

namespace {

constexpr const char* DEMO_FONT = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";

// Printable ASCII of a TTF as a bitmap font, white on transparent.
BitmapFontPtr makeDemoFont(const char* path, int px) {
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib)) return nullptr;
    if (FT_New_Face(lib, path, 0, &face)) {
        FT_Done_FreeType(lib);
        return nullptr;
    }
    FT_Set_Pixel_Sizes(face, 0, px);
    const int cell = px * 3 / 2, cols = 16, w = cell * cols, h = cell * 6;
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0);
    int ascent = int(face->size->metrics.ascender >> 6);
    std::string xml = "<font><info face=\"Demo\" size=\"" + std::to_string(px) +
                      "\"/><common lineHeight=\"" +
                      std::to_string(face->size->metrics.height >> 6) + "\" base=\"" +
                      std::to_string(ascent) + "\"/><chars>";
    for (int c = 32; c < 128; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        int x0 = ((c - 32) % cols) * cell, y0 = ((c - 32) / cols) * cell;
        for (unsigned y = 0; y < g->bitmap.rows && int(y) < cell; ++y)
            for (unsigned x = 0; x < g->bitmap.width && int(x) < cell; ++x) {
                auto* p =
                    static_cast<uint8_t*>(page->pixels) + (y0 + y) * page->pitch + (x0 + x) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = g->bitmap.buffer[y * g->bitmap.pitch + x];
            }
        char line[200];
        std::snprintf(line, sizeof line,
                      "<char id=\"%d\" x=\"%d\" y=\"%d\" width=\"%u\" height=\"%u\" "
                      "xoffset=\"%d\" yoffset=\"%d\" xadvance=\"%ld\" page=\"0\"/>",
                      c, x0, y0, g->bitmap.width, g->bitmap.rows, g->bitmap_left,
                      ascent - g->bitmap_top, g->advance.x >> 6);
        xml += line;
    }
    xml += "</chars></font>";
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return BitmapFont::fromXml(xml, {Texture::fromSurface(page)});
}

// A round, shaded ball: something to look at without any art files.
TexturePtr makeBall(int size, uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - r, dy = y + 0.5 - r, d = std::sqrt(dx * dx + dy * dy) / r;
            double light =
                std::clamp(1.2 - std::hypot(dx + r / 3, dy + r / 3) / (1.5 * r), 0.3, 1.0);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = uint8_t(((rgb >> 16) & 255) * light);
            p[1] = uint8_t(((rgb >> 8) & 255) * light);
            p[2] = uint8_t((rgb & 255) * light);
            p[3] = uint8_t(std::clamp((1 - d) * r, 0.0, 1.0) * 255);
        }
    return Texture::fromSurface(s);
}

void buildDemo(Stage& stage, Application& app) {
    stage.setColor(0x203040);
    auto panel = Quad::create(1000, 600, 0x3060A0);
    panel->setVertexColor(2, 0x102040);
    panel->setVertexColor(3, 0x102040);
    panel->setPosition(100, 300);
    stage.addChild(panel);

    auto tinted = Quad::create(300, 300, 0xFFFFFF);
    tinted->setColorTransform({1.0, 0.6, 0.2, 0.9});
    tinted->setPosition(600, 1100);
    tinted->setPivotX(150);
    tinted->setPivotY(150);
    tinted->setRotation(0.3);
    stage.addChild(tinted);

    TexturePtr ball = makeBall(200, 0xFFFFFF);
    const uint32_t colors[] = {0xFF5050, 0x50FF50, 0x5080FF, 0xFFD040};
    for (int i = 0; i < 4; ++i) {
        auto img = Image::create(ball);
        img->setColorTransform({((colors[i] >> 16) & 255) / 255.0, ((colors[i] >> 8) & 255) / 255.0,
                                (colors[i] & 255) / 255.0, 1});
        img->setPosition(180 + i * 230, 500);
        stage.addChild(img);
        if (i == 3) {
            auto grey = std::make_shared<ColorMatrixFilter>();
            grey->adjustSaturation(-1);
            img->setFilter(grey);
        }
    }
    // One ball circles, so a live window shows frames going by.
    auto moving = Image::create(ball);
    moving->setScale(0.5);
    moving->alignPivotCenter();
    stage.addChild(moving);
    std::weak_ptr<Image> weak = moving;
    double t = 0;
    app.addFrameCallback([weak, t](double dt) mutable {
        t += dt;
        if (auto m = weak.lock()) m->setPosition(600 + 350 * std::cos(t), 1100 + 350 * std::sin(t));
    });

    if (BitmapFontPtr font = makeDemoFont(DEMO_FONT, 64)) {
        BitmapFont::registerFont("Demo", font);
        TextFormat f;
        f.font = "Demo";
        f.size = 80;
        f.color = 0xFFFFFF;
        auto text = TextField::create(1100, 160, "Hello, display tree!", f);
        text->setPosition(50, 100);
        stage.addChild(text);
    } else {
        Debug::log("Demo: no font at " + std::string(DEMO_FONT));
    }
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd = CommandLine::parse(argc, argv);
    for (auto& e : cmd.errors) Debug::log(e);
    if (!cmd.errors.empty()) return 2;
    AppOptions options;
    options.headless = cmd.headless;
    options.frames = cmd.frames;
    options.screenshot = cmd.screenshot;
    Application app(options);
    if (!app.init()) return 1;
    buildDemo(*app.stage(), app);
    return app.run();
}
