/*
 * Turns a room's atlas description and layer list into items in two passes. load() first makes
 * sure both files have the expected shape, then check() walks the frames and returns a reason for
 * refusal or an empty string. Only after that does load() walk the same frames again and build the
 * items, so a refused room yields no partial list.
 */
#include "model/hiddenObject/HORoomLoader.h"

#include <cmath>

#include "base/core/Debug.h"

namespace zu {

namespace {

constexpr const char* BACKGROUND_TYPE = "background";

std::string layerSource(int n) {
    return "layer_" + std::to_string(n) + ".png";
}

std::string frameKey(const std::string& source) {
    return "_" + source;
}

// The first layer record that names the source, or null. Records without a
// text "source" name no frame and are passed over.
RecordPtr firstLayerOf(const List& layers, const std::string& source) {
    for (const Value& layer : layers) {
        if (!layer.isRecord()) continue;
        const Value& named = layer.asRecord()->get("source");
        if (named.isString() && named.asString() == source) return layer.asRecord();
    }
    return nullptr;
}

// NaN and infinity are numbers by type but give no usable corner, hence the second test.
bool isFiniteNumber(const Value& v) {
    return v.isNumber() && std::isfinite(v.asNumber());
}

}  // namespace

std::string HORoomLoader::check(int room, const Record& frames, const List& layers) {
    // Only the records that frames point to are read. Any other layer is
    // part of the picture alone: one without a source or without a frame
    // cannot be found, so it is left out and the room still plays.
    for (size_t j = 0; j < layers.size(); ++j) {
        const Value& layer = layers[j];
        if (!layer.isRecord() || !layer.asRecord()->get("source").isString()) {
            Debug::log(layersName(room) + ": layer " + std::to_string(j) +
                       " has no source; left out");
            continue;
        }
        const Record& record = *layer.asRecord();
        const std::string& source = record.get("source").asString();
        if (record.get("type").toString() != BACKGROUND_TYPE && !frames.has(frameKey(source)))
            Debug::log(layersName(room) + ": layer " + source + " has no frame; left out");
    }
    // Numbers are probed from 0 up to the count of frames, and gaps are skipped. With the three
    // frames _layer_0.png, _layer_2.png and _layer_7.png, m is 3: 0 and 2 are probed, 7 is not.
    const int m = static_cast<int>(frames.size());
    size_t count = 0;
    for (int n = 0; n < m; ++n) {
        const std::string source = layerSource(n);
        if (!frames.has(frameKey(source))) continue;
        RecordPtr layer = firstLayerOf(layers, source);
        if (!layer) return framesName(room) + ": frame " + frameKey(source) + " has no layer";
        if (!layer->get("name").isString())
            return layersName(room) + ": layer " + source + " has no name";
        for (const char* key : {"x", "y"}) {
            if (!isFiniteNumber(layer->get(key)))
                return layersName(room) + ": layer " + source + ": " + key + " is not a number";
        }
        ++count;
    }
    if (count < MIN_ITEMS) {
        return "only " + std::to_string(count) + " items, " + std::to_string(MIN_ITEMS) +
               " are needed";
    }
    return "";
}

HORoomLoader::Result HORoomLoader::load(int room, const Value& frames, const Value& layers) {
    Result result;
    const Value& frameList = frames["frames"];
    const Value& layerList = layers["layers"];
    if (!frameList.isRecord()) {
        result.error = framesName(room) + " has no frames";
        return result;
    }
    if (!layerList.isList()) {
        result.error = layersName(room) + " has no layers";
        return result;
    }
    const Record& frameRecord = *frameList.asRecord();
    const List& layerRecords = *layerList.asList();
    // Must come before the loop below, which uses each layer and its name without testing them
    // again.
    result.error = check(room, frameRecord, layerRecords);
    if (!result.ok()) return result;

    const std::string atlas = atlasName(room);
    const int m = static_cast<int>(frameRecord.size());
    for (int n = 0; n < m; ++n) {
        const std::string source = layerSource(n);
        if (!frameRecord.has(frameKey(source))) continue;
        RecordPtr layer = firstLayerOf(layerRecords, source);
        // The place in the list, not the layer number: if layers 0 and 2 have frames and 1 has
        // none, layer 2 gets k = 1 but keeps the texture "_layer_2".
        const int k = static_cast<int>(result.items.size());
        const std::string texture = "_layer_" + std::to_string(n);
        const std::string& name = layer->get("name").asString();
        result.items.push_back(std::make_shared<HOItem>(0, k, atlas, texture, name, layer));
        Debug::log("Loading HO Item index: i_" + std::to_string(k) + " TextureAtlasName: " + atlas +
                   " TextureName: " + texture + " ItemName: " + name);
    }
    return result;
}

}  // namespace zu
