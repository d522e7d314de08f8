#pragma once

#include <string>

namespace zu {

// The texture-compression folder the app chose at start-up ("etc1" or
// "etc2"), for the views that resolve variant folders themselves
// (animation bundles). Both variants hold PNG here.
class TextureVariant {
  public:
    static constexpr const char* ETC1 = "etc1";
    static constexpr const char* ETC2 = "etc2";

    static const std::string& current();
    static void set(std::string variant);
};

}  // namespace zu
