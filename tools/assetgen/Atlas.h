#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

struct Frame {
    std::string name;
    Image image;
    std::optional<std::pair<double, double>> pivot;
    // Where the packer put it (the frame itself, without its extruded rim).
    int x = 0, y = 0;
};

struct AtlasOptions {
    // Transparent pixels between neighbouring frames' extruded rims.
    int padding = 2;
    // Each frame's edge pixels are repeated this far outwards, so that
    // filtering at a frame's border samples the frame's own colour rather
    // than its neighbour's or transparent black.
    int extrude = 2;
    int maxSize = 4096;
};

// Packs the frames (MaxRects, best short side fit) into the smallest
// power-of-two page that holds them, writing their positions into the
// frames. Returns false when they do not fit in maxSize x maxSize.
bool packAtlas(std::vector<Frame>& frames, const AtlasOptions& options, Image& page);

// Text made safe for an XML attribute value.
std::string escapeXml(const std::string& s);

// The texture atlas descriptor: <TextureAtlas imagePath><SubTexture .../>.
std::string atlasXml(const std::vector<Frame>& frames, const std::string& imagePath);

}  // namespace assetgen
