/*
 * Builds a table of named frames over one atlas texture and answers lookups by name or by prefix.
 * The file loader finds and decodes the image, then hands the texture and the XML text to the XML
 * loader, which adds a region for each named entry. The frames are regions of the shared texture
 * and hold no pixels of their own.
 */
#include "platform/render/TextureAtlas.h"

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "base/core/Debug.h"
#include "base/core/Storage.h"

namespace zu {

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(TexturePtr texture, const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!ok || !root) {
        Debug::log(std::string("TextureAtlas: not an atlas descriptor: ") + ok.description());
        return nullptr;
    }
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->texture_ = std::move(texture);
    atlas->imagePath_ = root.attribute("imagePath").as_string();
    for (pugi::xml_node s : root.children("SubTexture")) {
        std::string name = s.attribute("name").as_string();
        // A nameless entry could not be looked up, so it is skipped and the rest still load.
        if (name.empty()) continue;
        Rectangle region{s.attribute("x").as_double(), s.attribute("y").as_double(),
                         s.attribute("width").as_double(), s.attribute("height").as_double()};
        // Absent attributes read as 0, so an entry without them gives an empty frame, which means
        // untrimmed.
        Rectangle frame{s.attribute("frameX").as_double(), s.attribute("frameY").as_double(),
                        s.attribute("frameWidth").as_double(),
                        s.attribute("frameHeight").as_double()};
        atlas->addRegion(name, region, frame, s.attribute("rotated").as_bool());
    }
    return atlas;
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFile(const std::string& xmlPath) {
    Storage::FileText file = Storage::readFile(xmlPath);
    if (!file.ok()) {
        Debug::log("TextureAtlas: cannot read " + xmlPath);
        return nullptr;
    }
    std::string xml = std::move(file.text);
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    std::string image = doc.child("TextureAtlas").attribute("imagePath").as_string();
    std::filesystem::path p(xmlPath);
    // Without an imagePath, ui/hero.xml leads to ui/hero.png. A descriptor that does not parse
    // lands here too; fromXml rejects it after the image has loaded.
    if (image.empty()) image = p.stem().string() + ".png";
    TexturePtr tex = Texture::fromFile((p.parent_path() / image).string());
    if (!tex) return nullptr;
    auto atlas = fromXml(tex, xml);
    if (atlas) atlas->setName(p.stem().string());
    return atlas;
}

void TextureAtlas::addRegion(const std::string& name, Rectangle region, Rectangle frame,
                             bool rotated) {
    TexturePtr t = Texture::fromTexture(texture_, region, frame, rotated);
    if (!t) return;
    t->setName(name);
    // A repeated name replaces the earlier frame.
    frames_[name] = std::move(t);
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // The map is sorted, so names sharing a prefix are neighbours and the first mismatch ends the
    // run. Order is by character: walk_10 comes before walk_2.
    for (auto it = frames_.lower_bound(prefix); it != frames_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->first);
    }
    return out;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    for (auto& n : getNames(prefix)) out.push_back(frames_.at(n));
    return out;
}

}  // namespace zu
