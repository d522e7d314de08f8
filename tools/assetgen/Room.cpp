#include "Build.h"

namespace assetgen {

void Builder::room(const fs::path& dir, const fs::path&) {
    fail("rooms are not supported yet: " + dir.string());
}

}  // namespace assetgen
