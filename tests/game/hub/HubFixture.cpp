/*
 * Draws the harness's stage once through a software renderer into an in-memory surface and saves
 * that as a PNG, so the picture needs no window.
 */
#include "game/hub/HubFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/Painter.h"

namespace zu::test {

void HubFixture::screenshot(const std::string& name) {
    const std::string dir = std::string(ZU_BUILD_DIR) + "/tests/out";
    std::filesystem::create_directories(dir);
    auto& stage = *harness.stage.stage;
    const int w = static_cast<int>(stage.stageWidth()), h = static_cast<int>(stage.stageHeight());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The painter's scope closes before the renderer and the surface it draws with are
        // destroyed below.
        Painter painter(renderer);
        painter.beginFrame(0xFF000000);
        painter.drawObject(stage);
        painter.finish();
        SDL_RenderPresent(renderer);
    }
    EXPECT_EQ(IMG_SavePNG(surface, (dir + "/" + name + ".png").c_str()), 0) << name;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace zu::test
