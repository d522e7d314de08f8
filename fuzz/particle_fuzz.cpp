// Any bytes as a particle emitter configuration: read as the particle pools
// read it, made into a system, emitting for a second of its clock and then
// stopped and run out.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/runtime/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    fuzz::scratch();
    static const TexturePtr texture = Texture::fromColor(8, 8, 0xFFFFFFFF);
    pugi::xml_document doc;
    // The asset store hands over any document that parses.
    if (!doc.load_string(fuzz::text(data, size).c_str())) return 0;
    auto system = ParticleSystem::create(ParticleConfig::fromXml(doc), texture, 1);
    system->start(1);
    for (int step = 0; step < 30; ++step) system->advanceTime(1.0 / 20);
    system->stop();
    system->advanceTime(0.5);
    system->stop(true);
    return 0;
}
