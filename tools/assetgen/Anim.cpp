// Animation bundles: a zip with one atlas, one timeline per clip and a
// manifest, in the layout the game's animation player reads:
//   manifest.json {"format": 1, "atlas": "atlas.xml", "timelines": [names]}
//   atlas.xml, atlas.png
//   timelines/<name>.json {"name", "fps", "width", "height",
//                          "frames": [{"parts": [{part, texture, x, y, pivotX, pivotY,
//                                                  scaleX, scaleY, rotation, alpha}]}]}
//
// Source folder <name>.anim/ holds timeline.json, a keyframed description:
//   {"fps": 40, "width": W, "height": H, "duration": seconds,
//    "textures": {"name": "path/to/art.svg relative to the folder"},
//    "parts": [{"part": "hand", "texture": "hand_tap", "pivot": [x, y] | "center",
//               "hold": false,
//               "keys": [{"t": 0, "x": 0, "y": 0, "scale": 1, "rotation": 0 (degrees),
//                         "alpha": 1, "texture": "...", "ease": "inOut"}]}]}
// plus any SVGs of its own (texture name = file stem). Parts draw bottom
// first; a part shows from its first key to its last (or to the end with
// "hold"); a key leaves out what stays as it was.
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Atlas.h"
#include "Build.h"
#include "Image.h"
#include "Svg.h"

namespace assetgen {

using nlohmann::json;

namespace {

constexpr double PI = 3.14159265358979323846;

struct Key {
    double t = 0, x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    std::string texture, ease = "inOut";
};

double ease(const std::string& kind, double u) {
    if (kind == "linear") return u;
    if (kind == "in") return u * u;
    if (kind == "out") return 1 - (1 - u) * (1 - u);
    if (kind == "step") return 0;
    return 0.5 - 0.5 * std::cos(PI * u);
}

// Keys with every value filled in from the keys before them.
std::vector<Key> readKeys(const json& part) {
    std::vector<Key> keys;
    Key k;
    k.texture = part.at("texture").get<std::string>();
    for (const json& j : part.at("keys")) {
        k.t = j.value("t", k.t);
        k.x = j.value("x", k.x);
        k.y = j.value("y", k.y);
        if (j.contains("scale")) k.scaleX = k.scaleY = j["scale"].get<double>();
        k.scaleX = j.value("scaleX", k.scaleX);
        k.scaleY = j.value("scaleY", k.scaleY);
        k.rotation = j.value("rotation", k.rotation);
        k.alpha = j.value("alpha", k.alpha);
        k.texture = j.value("texture", k.texture);
        k.ease = j.value("ease", std::string("inOut"));
        keys.push_back(k);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.t < b.t; });
    return keys;
}

bool writeZip(const fs::path& file,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

}  // namespace

void Builder::animation(const fs::path& dir, const fs::path& rel) {
    const std::string name = dir.stem().string();
    const json spec = json::parse(readText(dir / "timeline.json"));
    std::map<std::string, fs::path> sources;
    for (const fs::path& p : fs::directory_iterator(dir))
        if (p.extension() == ".svg") sources[p.stem().string()] = p;
    const json shared = spec.value("textures", json::object());
    for (const auto& [tex, relPath] : shared.items())
        sources[tex] = dir / relPath.get<std::string>();
    std::vector<fs::path> inputs{dir / "timeline.json"};
    for (const auto& [tex, p] : sources) inputs.push_back(p);

    std::vector<fs::path> outputs;
    for (const fs::path& base : outputDirs(rel))
        for (const char* variant : {"etc1", "etc2"})
            outputs.push_back(base / name / variant / (name + ".zip"));
    const std::string key = (rel / name).string() + ".anim";
    uint64_t h = stamps_.hash(inputs);
    if (fresh(key, h, outputs)) return;

    // Only the textures a part uses go into the bundle's atlas.
    std::vector<std::vector<Key>> partKeys;
    std::set<std::string> used;
    for (const json& part : spec.at("parts")) {
        partKeys.push_back(readKeys(part));
        for (const Key& k : partKeys.back()) used.insert(k.texture);
    }
    std::vector<Frame> frames;
    std::map<std::string, std::pair<int, int>> sizes;
    for (const std::string& tex : used) {
        auto it = sources.find(tex);
        if (it == sources.end()) return fail("animation " + name + ": no art for texture " + tex);
        Frame f;
        f.name = tex;
        if (!renderSvg(it->second.string(), f.image))
            return fail("animation " + name + ": " + tex + " failed");
        sizes[tex] = {f.image.width, f.image.height};
        frames.push_back(std::move(f));
    }
    Image page;
    if (!packAtlas(frames, AtlasOptions{}, page))
        return fail("animation " + name + ": art does not fit one page");

    const double fps = spec.value("fps", 40.0);
    const int count = std::max(1, int(std::lround(spec.at("duration").get<double>() * fps)));
    json timelineFrames = json::array();
    for (int f = 0; f < count; ++f) {
        const double t = f / fps;
        json parts = json::array();
        size_t index = 0;
        for (const json& part : spec.at("parts")) {
            const std::vector<Key>& keys = partKeys[index++];
            if (keys.empty() || t < keys.front().t - 1e-9) continue;
            if (t > keys.back().t + 1e-9 && !part.value("hold", false)) continue;
            size_t s = 0;
            while (s + 1 < keys.size() && keys[s + 1].t <= t) ++s;
            const Key& a = keys[s];
            const Key& b = s + 1 < keys.size() ? keys[s + 1] : a;
            const double span = b.t - a.t;
            const double u = span > 0 ? ease(b.ease, std::clamp((t - a.t) / span, 0.0, 1.0)) : 0;
            auto mix = [&](double p, double q) { return p + (q - p) * u; };
            const auto [w, hgt] = sizes[a.texture];
            double px = w / 2.0, py = hgt / 2.0;
            if (part.contains("pivot") && part["pivot"].is_array()) {
                px = part["pivot"][0].get<double>();
                py = part["pivot"][1].get<double>();
            }
            parts.push_back({{"part", part.at("part")},
                             {"texture", a.texture},
                             {"x", mix(a.x, b.x)},
                             {"y", mix(a.y, b.y)},
                             {"pivotX", px},
                             {"pivotY", py},
                             {"scaleX", mix(a.scaleX, b.scaleX)},
                             {"scaleY", mix(a.scaleY, b.scaleY)},
                             {"rotation", mix(a.rotation, b.rotation) * PI / 180.0},
                             {"alpha", mix(a.alpha, b.alpha)}});
        }
        timelineFrames.push_back({{"parts", parts}});
    }
    const json timeline{{"name", name},
                        {"fps", fps},
                        {"width", spec.value("width", 800)},
                        {"height", spec.value("height", 600)},
                        {"frames", timelineFrames}};
    const json manifest{{"format", 1}, {"atlas", "atlas.xml"}, {"timelines", {name}}};
    const std::vector<std::pair<std::string, std::string>> entries{
        {"manifest.json", manifest.dump(2)},
        {"atlas.xml", atlasXml(frames, "atlas.png")},
        {"atlas.png", encodePng(page)},
        {"timelines/" + name + ".json", timeline.dump()}};
    for (const fs::path& o : outputs)
        if (!writeZip(o, entries)) return fail("cannot write " + o.string());
    done(key, h);
}

}  // namespace assetgen
