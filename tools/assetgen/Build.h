#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

// Remembers, per output, a hash of everything it was made from, so that a
// second run skips what is already up to date.
class Stamps {
  public:
    explicit Stamps(fs::path dir);
    // A hash of the inputs' contents, extra text and the tool's own identity.
    uint64_t hash(const std::vector<fs::path>& inputs, const std::string& extra = "") const;
    bool upToDate(const std::string& key, uint64_t hash,
                  const std::vector<fs::path>& outputs) const;
    void record(const std::string& key, uint64_t hash) const;

  private:
    fs::path dir_;
    uint64_t toolId_ = 0;
};

// Builds the whole assets/ tree from assets-src/. Conventions, by name:
//   dir  <name>.atlas/     its SVGs (frame name = file stem) packed into <name>.png + .xml;
//                          an optional atlas.json gives "pivots", "padding", "extrude"
//   dir  <name>.room/      a hidden-object room (room.json, bg.svg, one SVG a findable item)
//   dir  <name>.anim/      an animation bundle (parts SVGs and timeline.json) zipped
//   dir  etc               expands to both texture variants, etc1 and etc2
//   file <name>.svg        a loose texture <name>.png
//   file <name>.jpg.svg    a JPEG picture <name>.jpg
//   file <name>.font.json  a bitmap font (BMFont XML + PNG) baked from a system face
//   file <name>.sounds.json  sound effects, one WAV each
//   file <name>.music.json a loopable music track <name>.ogg
//   file <name>.copy.json  files copied in from the system (fonts, licences)
//   other files are copied as they are; names starting with "_" or "." are skipped
class Builder {
  public:
    Builder(fs::path src, fs::path out);
    // False when any asset failed; everything else is still built.
    bool run();
    int built() const { return built_; }
    int skipped() const { return skipped_; }

  private:
    void walk(const fs::path& dir, const fs::path& rel);
    std::vector<fs::path> outputDirs(const fs::path& rel) const;
    void atlas(const fs::path& dir, const fs::path& rel);
    void looseTexture(const fs::path& file, const fs::path& rel, bool jpeg);
    void font(const fs::path& file, const fs::path& rel);
    void sounds(const fs::path& file, const fs::path& rel);
    void music(const fs::path& file, const fs::path& rel);
    void copyIn(const fs::path& file, const fs::path& rel);
    void copyThrough(const fs::path& file, const fs::path& rel);
    void room(const fs::path& dir, const fs::path& rel);
    void animation(const fs::path& dir, const fs::path& rel);
    bool fresh(const std::string& key, uint64_t hash, const std::vector<fs::path>& outputs);
    void done(const std::string& key, uint64_t hash);
    void fail(const std::string& what);

    fs::path src_, out_;
    Stamps stamps_;
    int built_ = 0, skipped_ = 0;
    bool ok_ = true;
};

// The first of the candidate paths that exists, or "" when none does.
std::string firstExisting(const nlohmann::json& candidates);
std::string readText(const fs::path& path);
bool writeText(const fs::path& path, const std::string& text);

// Writes one contact sheet PNG per atlas and per folder of loose textures and
// fonts found in the built tree.
bool writePreviews(const fs::path& assets, const fs::path& dir);

}  // namespace assetgen
