/*
 * Keeps loose textures in a sorted map and atlases in a list whose order decides which one wins a
 * search by name alone. Adding under a name already in use replaces the old entry. Failed lookups
 * return null.
 */
#include "platform/render/TextureRegistry.h"

#include <algorithm>

namespace zu {

void TextureRegistry::addTexture(const std::string& name, TexturePtr texture) {
    // A name the texture already carries is kept, so it can differ from its key here.
    if (texture && texture->name().empty()) texture->setName(name);
    textures_[name] = std::move(texture);
}

void TextureRegistry::addAtlas(const std::string& name, TextureAtlasPtr atlas) {
    // Removing first keeps names unique in the list; a replaced atlas moves to the end of the
    // search order.
    removeAtlas(name);
    if (atlas && atlas->name().empty()) atlas->setName(name);
    atlases_.emplace_back(name, std::move(atlas));
}

void TextureRegistry::removeTexture(const std::string& name) {
    textures_.erase(name);
}

void TextureRegistry::removeAtlas(const std::string& name) {
    std::erase_if(atlases_, [&](auto& e) { return e.first == name; });
}

void TextureRegistry::clear() {
    textures_.clear();
    atlases_.clear();
}

TexturePtr TextureRegistry::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    // A key stored with a null texture also ends the search here.
    if (it != textures_.end()) return it->second;
    for (auto& [_, atlas] : atlases_)
        if (atlas)
            if (TexturePtr t = atlas->getTexture(name)) return t;
    return nullptr;
}

TexturePtr TextureRegistry::getTexture(const std::string& atlas, const std::string& name) const {
    // An empty atlas name means search everywhere; a given one limits the search to that atlas.
    if (atlas.empty()) return getTexture(name);
    TextureAtlasPtr a = getAtlas(atlas);
    return a ? a->getTexture(name) : nullptr;
}

TextureAtlasPtr TextureRegistry::getAtlas(const std::string& name) const {
    for (auto& [n, atlas] : atlases_)
        if (n == name) return atlas;
    return nullptr;
}

std::vector<std::string> TextureRegistry::textureNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : textures_) out.push_back(n);
    return out;
}

std::vector<std::string> TextureRegistry::atlasNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : atlases_) out.push_back(n);
    return out;
}

}  // namespace zu
