#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace zu {

// One atlas image and its named frames, read from the XML descriptor
// <TextureAtlas imagePath><SubTexture name x y width height [frameX frameY
// frameWidth frameHeight] [rotated]/></TextureAtlas>.
class TextureAtlas : public Object {
  public:
    std::string className() const override { return "TextureAtlas"; }

    // Parses the descriptor over an already loaded texture. A malformed
    // descriptor gives null and a logged error.
    static std::shared_ptr<TextureAtlas> fromXml(TexturePtr texture, const std::string& xml);
    // Reads the descriptor file and the image it names (relative to the file).
    static std::shared_ptr<TextureAtlas> fromFile(const std::string& xmlPath);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& imagePath() const { return imagePath_; }
    const TexturePtr& texture() const { return texture_; }

    // Null when the atlas has no frame of that name.
    TexturePtr getTexture(const std::string& name) const;
    // Frames whose names start with prefix, sorted by name (animation frames).
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    void addRegion(const std::string& name, Rectangle region, Rectangle frame = {},
                   bool rotated = false);
    size_t size() const { return frames_.size(); }

  private:
    std::string name_;
    std::string imagePath_;
    TexturePtr texture_;
    std::map<std::string, TexturePtr> frames_;
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

}  // namespace zu
