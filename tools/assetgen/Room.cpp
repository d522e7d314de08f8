// A hidden-object room: the picture without its findable objects, the atlas
// of those objects and the two files that place them, as a layered-picture
// export would have made them.
//
// Source folder <any>.room/ holds room.json {"index": i, "items": [{"name",
// "svg"}...]}, bg.svg (1200 x 1648) and one SVG per item drawn on the full
// room canvas where it lies, so the room is laid out by drawing it.
#include <cstdio>

#include "Atlas.h"
#include "Build.h"
#include "Image.h"
#include "Svg.h"

namespace assetgen {

using nlohmann::json;

namespace {

constexpr int ROOM_W = 1200, ROOM_H = 1648;

// The layer number names the source image and is the layerId too, so layer 3 gets "layer_3.png".
// The atlas frame of the same item carries the number with an underscore in front, "_layer_3.png",
// so the numbering here and in the frames must stay in step.
json layerRecord(const std::string& name, int layer, int x, int y, int w, int h, bool background) {
    return json{{"name", name},
                {"source", "layer_" + std::to_string(layer) + ".png"},
                {"x", x},
                {"y", y},
                {"type", background ? "background" : "normal"},
                {"width", w},
                {"height", h},
                {"layerId", layer},
                {"visible", true},
                {"blendMode", "norm"},
                {"opacity", 1}};
}

}  // namespace

void Builder::room(const fs::path& dir, const fs::path& rel) {
    const json spec = json::parse(readText(dir / "room.json"));
    const int index = spec.at("index").get<int>();
    const std::string i = std::to_string(index);
    // Every file the room is drawn from has to be listed here, or it takes no part in the hash
    // that decides whether the room is built again.
    std::vector<fs::path> inputs{dir / "room.json", dir / "bg.svg"};
    for (const json& item : spec.at("items"))
        inputs.push_back(dir / item.at("svg").get<std::string>());

    // The order is fixed: for each output folder one background, then image, xml, items json and
    // layer json for etc1 and the same four for etc2. The write loop at the end finds its files by
    // these positions, nine to a folder.
    std::vector<fs::path> outputs;
    for (const fs::path& base : outputDirs(rel)) {
        outputs.push_back(base / ("scene" + i) / ("bg" + i + ".png"));
        for (const char* variant : {"etc1", "etc2"}) {
            fs::path d = base / ("items" + i) / variant;
            outputs.push_back(d / ("items" + i + ".png"));
            outputs.push_back(d / ("items" + i + ".xml"));
            outputs.push_back(d / ("items" + i + "-json.json"));
            outputs.push_back(d / ("psd-data" + i + ".json"));
        }
    }
    const std::string key = (rel / ("room" + i)).string();
    uint64_t h = stamps_.hash(inputs);
    // An up-to-date room returns before anything is rendered. The matching done() is the last
    // statement, so a room that fails on the way never reaches it.
    if (fresh(key, h, outputs)) return;

    Image bg;
    if (!renderSvg((dir / "bg.svg").string(), bg)) return fail("room " + i + ": background failed");
    if (bg.width != ROOM_W || bg.height != ROOM_H)
        return fail("room " + i + ": bg.svg must be 1200 x 1648");

    // Items are layers 0..m-1, the background the layer above them all.
    const json& items = spec.at("items");
    // With no items m is 0 and the background itself becomes layer 0.
    const int m = int(items.size());
    std::vector<Frame> frames;
    json layers = json::array();
    layers.push_back(layerRecord("Background_back", m, 0, 0, ROOM_W, ROOM_H, true));
    std::vector<json> itemLayers;
    for (int n = 0; n < m; ++n) {
        const json& item = items[size_t(n)];
        Image canvas;
        fs::path svg = dir / item.at("svg").get<std::string>();
        if (!renderSvg(svg.string(), canvas))
            return fail("room " + i + ": item " + svg.filename().string() + " failed");
        if (canvas.width != ROOM_W || canvas.height != ROOM_H)
            return fail("room " + i + ": " + svg.filename().string() +
                        " must be drawn on the 1200 x 1648 room");
        // The bounds are in room coordinates because each item is drawn on the full canvas. They
        // go into the layer record as the item's place in the room, while the frame keeps only the
        // cropped pixels and gets its own place on the atlas page.
        int x, y, w, hgt;
        if (!canvas.opaqueBounds(x, y, w, hgt))
            return fail("room " + i + ": " + svg.filename().string() + " is empty");
        frames.push_back(Frame{"_layer_" + std::to_string(n), canvas.crop(x, y, w, hgt), {}, 0, 0});
        itemLayers.push_back(
            layerRecord(item.at("name").get<std::string>(), n, x, y, w, hgt, false));
    }
    // Layers are listed from the highest number down, so three items give background 3, then 2, 1,
    // 0.
    for (int n = m - 1; n >= 0; --n) layers.push_back(itemLayers[size_t(n)]);

    Image page;
    // Packing must come before the descriptions below, which read each frame's place on the page.
    if (!packAtlas(frames, AtlasOptions{}, page))
        return fail("room " + i + ": items do not fit one page");
    // Each crop is described as a whole, untrimmed picture. An item of 80 x 60 found at 300, 400
    // has sourceSize 80 x 60 and offset 0, 0 here; its 300, 400 stands only in the layer list.
    json hash = json::object();
    for (const Frame& f : frames) {
        const int w = f.image.width, fh = f.image.height;
        hash[f.name + ".png"] = {{"frame", {{"x", f.x}, {"y", f.y}, {"w", w}, {"h", fh}}},
                                 {"rotated", false},
                                 {"trimmed", false},
                                 {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", w}, {"h", fh}}},
                                 {"sourceSize", {{"w", w}, {"h", fh}}}};
    }
    const json itemsJson{{"frames", hash},
                         {"meta",
                          {{"image", "items" + i + ".png"},
                           {"size", {{"w", page.width}, {"h", page.height}}},
                           {"scale", "1"}}}};
    const json psd{{"width", ROOM_W},
                   {"height", ROOM_H},
                   {"name", i},
                   {"fileVersion", "2017-01-22"},
                   {"composite", "_merged.png"},
                   {"layers", layers}};
    const std::string xml = atlasXml(frames, "items" + i + ".png");

    // For the folder starting at o, etc1 begins at o + 1 and etc2 at o + 5. Both variants receive
    // the same page and the same texts.
    for (size_t o = 0; o < outputs.size(); o += 9) {
        if (!writePng(bg, outputs[o].string())) return fail("cannot write " + outputs[o].string());
        for (size_t v = 0; v < 2; ++v) {
            const size_t at = o + 1 + v * 4;
            if (!writePng(page, outputs[at].string()))
                return fail("cannot write " + outputs[at].string());
            writeText(outputs[at + 1], xml);
            writeText(outputs[at + 2], itemsJson.dump(2));
            writeText(outputs[at + 3], psd.dump(2));
        }
    }
    done(key, h);
}

}  // namespace assetgen
