#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/render/TextureAtlas.h"

namespace zu {

// Textures and atlases by name, as an asset store loaded them. Lookup by
// name alone searches the loose textures first, then every atlas in the
// order they were added.
class TextureRegistry {
  public:
    void addTexture(const std::string& name, TexturePtr texture);
    void addAtlas(const std::string& name, TextureAtlasPtr atlas);
    void removeTexture(const std::string& name);
    void removeAtlas(const std::string& name);
    void clear();

    TexturePtr getTexture(const std::string& name) const;
    TexturePtr getTexture(const std::string& atlas, const std::string& name) const;
    TextureAtlasPtr getAtlas(const std::string& name) const;
    std::vector<std::string> textureNames() const;
    std::vector<std::string> atlasNames() const;

  private:
    std::map<std::string, TexturePtr> textures_;
    std::vector<std::pair<std::string, TextureAtlasPtr>> atlases_;
};

}  // namespace zu
