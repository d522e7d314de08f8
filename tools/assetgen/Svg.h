#pragma once

#include <string>

#include "Image.h"

namespace assetgen {

// Rasterises an SVG file at its own pixel size (its width and height
// attributes) times scale. Logs and returns false on a file it cannot read.
bool renderSvg(const std::string& path, Image& out, double scale = 1.0);

}  // namespace assetgen
