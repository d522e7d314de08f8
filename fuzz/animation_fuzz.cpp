// Any bytes as an animation bundle. Input that starts as a zip file does is
// read as the bundle itself; any other is an atlas descriptor and a timeline,
// split at the first line "=====", packed into a well-formed bundle (the
// checksums of a zip would stop most changes to its files at the door).
// The bundle is refused with a reason, or every timeline it holds plays a
// second on a clock.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/time/Juggler.h"
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/AnimationBundle.h"

namespace {
const std::string SPLIT = "\n=====\n";
const std::string ZIP_MAGIC = "PK";
const char* BUNDLE = "bundle.zip";

// A small atlas image, as PNG bytes.
std::string atlasPng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
    const std::string path = zu::Storage::pathOf("atlas.png");
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return zu::Storage::read("atlas.png").value_or("");
}

// False when the parts cannot make a bundle (a timeline that is not JSON).
bool pack(const std::string& input) {
    static const std::string png = atlasPng();
    const size_t cut = input.find(SPLIT);
    zu::AnimationBundle::Contents contents;
    contents.atlasPng = png;
    contents.atlasXml = input.substr(0, cut);
    try {
        const std::string timeline =
            cut == std::string::npos ? "" : input.substr(cut + SPLIT.size());
        contents.timelines.emplace_back("clip", zu::parseJson(timeline));
    } catch (const std::runtime_error&) {
        return false;
    }
    return zu::AnimationBundle::write(zu::Storage::pathOf(BUNDLE), contents);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    Storage::setDirectory(fuzz::scratch().string());
    const std::string input = fuzz::text(data, size);
    if (input.compare(0, ZIP_MAGIC.size(), ZIP_MAGIC) == 0) {
        Storage::write(BUNDLE, input);
    } else if (!pack(input)) {
        return 0;
    }
    std::string error;
    auto bundle = AnimationBundle::loadNow(Storage::pathOf(BUNDLE), &error);
    if (!bundle == error.empty()) std::abort();
    if (!bundle) return 0;
    Juggler clock;
    for (const std::string& name : bundle->timelineNames()) {
        AnimationClipPtr clip = bundle->createClip(name);
        clip->setLoop(false);
        clip->play(&clock);
        for (int step = 0; step < 20; ++step) clock.advanceTime(1.0 / 20);
        clip->gotoFrame(clip->numFrames() / 2);
        clip->dispose();
    }
    bundle->dispose();
    return 0;
}
