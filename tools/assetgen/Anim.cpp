#include "Build.h"

namespace assetgen {

void Builder::animation(const fs::path& dir, const fs::path&) {
    fail("animations are not supported yet: " + dir.string());
}

}  // namespace assetgen
