#include "Build.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Atlas.h"
#include "Font.h"
#include "Image.h"
#include "Svg.h"
#include "Synth.h"

namespace assetgen {

using nlohmann::json;

namespace {

uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string stripSuffix(const std::string& s, const std::string& suffix) {
    return s.substr(0, s.size() - suffix.size());
}

std::vector<fs::path> sortedEntries(const fs::path& dir) {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<uint32_t> charSet(const json& recipe) {
    std::vector<uint32_t> chars;
    for (uint32_t c = 32; c < 127; ++c) chars.push_back(c);
    // Extra characters as UTF-8.
    std::string extra = recipe.value("extraChars", std::string());
    for (size_t i = 0; i < extra.size();) {
        unsigned char c = static_cast<unsigned char>(extra[i]);
        uint32_t cp;
        int len;
        if (c < 0x80)
            cp = c, len = 1;
        else if ((c >> 5) == 6)
            cp = c & 0x1f, len = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0f, len = 3;
        else
            cp = c & 0x07, len = 4;
        for (int k = 1; k < len && i + size_t(k) < extra.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(extra[i + size_t(k)]) & 0x3f);
        chars.push_back(cp);
        i += size_t(len);
    }
    return chars;
}

Rgba parseColour(const json& j) {
    std::string s = j.get<std::string>();
    unsigned v = unsigned(std::stoul(s.substr(1), nullptr, 16));
    if (s.size() == 9) return Rgba{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
}

}  // namespace

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

std::string firstExisting(const json& candidates) {
    if (candidates.is_string())
        return fs::exists(candidates.get<std::string>()) ? candidates.get<std::string>() : "";
    for (const json& c : candidates)
        if (fs::exists(c.get<std::string>())) return c.get<std::string>();
    return "";
}

Stamps::Stamps(fs::path dir) : dir_(std::move(dir)) {
    // The tool's own build is part of every stamp: a new tool rebuilds everything.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto size = fs::file_size(self, ec);
        auto time = fs::last_write_time(self, ec).time_since_epoch().count();
        toolId_ = fnv(fnv(1469598103934665603ull, &size, sizeof size), &time, sizeof time);
    }
}

uint64_t Stamps::hash(const std::vector<fs::path>& inputs, const std::string& extra) const {
    uint64_t h = fnv(1469598103934665603ull, &toolId_, sizeof toolId_);
    for (const fs::path& p : inputs) {
        std::string name = p.string(), data = readText(p);
        h = fnv(h, name.data(), name.size());
        h = fnv(h, data.data(), data.size());
    }
    return fnv(h, extra.data(), extra.size());
}

bool Stamps::upToDate(const std::string& key, uint64_t hash,
                      const std::vector<fs::path>& outputs) const {
    for (const fs::path& o : outputs)
        if (!fs::exists(o)) return false;
    return readText(dir_ / (key + ".stamp")) == std::to_string(hash);
}

void Stamps::record(const std::string& key, uint64_t hash) const {
    fs::create_directories(dir_);
    writeText(dir_ / (key + ".stamp"), std::to_string(hash));
}

Builder::Builder(fs::path src, fs::path out)
    : src_(std::move(src)), out_(std::move(out)), stamps_(out_ / ".stamps") {}

bool Builder::run() {
    if (!fs::is_directory(src_)) {
        fail("no source folder " + src_.string());
        return false;
    }
    fs::create_directories(out_);
    walk(src_, "");
    return ok_;
}

void Builder::fail(const std::string& what) {
    std::fprintf(stderr, "assetgen: %s\n", what.c_str());
    ok_ = false;
}

bool Builder::fresh(const std::string& key, uint64_t hash, const std::vector<fs::path>& outputs) {
    std::string k = key;
    std::replace(k.begin(), k.end(), '/', '~');
    if (stamps_.upToDate(k, hash, outputs)) {
        ++skipped_;
        return true;
    }
    for (const fs::path& o : outputs) fs::create_directories(o.parent_path());
    return false;
}

void Builder::done(const std::string& key, uint64_t hash) {
    std::string k = key;
    std::replace(k.begin(), k.end(), '/', '~');
    stamps_.record(k, hash);
    ++built_;
}

std::vector<fs::path> Builder::outputDirs(const fs::path& rel) const {
    std::vector<fs::path> dirs{out_};
    for (const fs::path& part : rel) {
        std::vector<fs::path> next;
        for (const fs::path& d : dirs) {
            if (part == "etc") {
                next.push_back(d / "etc1");
                next.push_back(d / "etc2");
            } else {
                next.push_back(d / part);
            }
        }
        dirs = std::move(next);
    }
    return dirs;
}

void Builder::walk(const fs::path& dir, const fs::path& rel) {
    for (const fs::path& p : sortedEntries(dir)) {
        std::string name = p.filename().string();
        if (name.empty() || name[0] == '_' || name[0] == '.') continue;
        try {
            if (fs::is_directory(p)) {
                if (endsWith(name, ".atlas"))
                    atlas(p, rel);
                else if (endsWith(name, ".room"))
                    room(p, rel);
                else if (endsWith(name, ".anim"))
                    animation(p, rel);
                else
                    walk(p, rel / name);
            } else if (endsWith(name, ".jpg.svg")) {
                looseTexture(p, rel, true);
            } else if (endsWith(name, ".svg")) {
                looseTexture(p, rel, false);
            } else if (endsWith(name, ".font.json")) {
                font(p, rel);
            } else if (endsWith(name, ".sounds.json")) {
                sounds(p, rel);
            } else if (endsWith(name, ".music.json")) {
                music(p, rel);
            } else if (endsWith(name, ".copy.json")) {
                copyIn(p, rel);
            } else if (!endsWith(name, ".md") && !endsWith(name, ".py")) {
                copyThrough(p, rel);
            }
        } catch (const std::exception& e) {
            fail(p.string() + ": " + e.what());
        }
    }
}

void Builder::atlas(const fs::path& dir, const fs::path& rel) {
    const std::string name = stripSuffix(dir.filename().string(), ".atlas");
    std::vector<fs::path> svgs;
    for (const fs::path& p : sortedEntries(dir))
        if (p.extension() == ".svg") svgs.push_back(p);
    json config = json::object();
    std::vector<fs::path> inputs = svgs;
    if (fs::exists(dir / "atlas.json")) {
        config = json::parse(readText(dir / "atlas.json"));
        inputs.push_back(dir / "atlas.json");
    }
    std::vector<fs::path> outputs;
    for (const fs::path& d : outputDirs(rel)) {
        outputs.push_back(d / (name + ".png"));
        outputs.push_back(d / (name + ".xml"));
    }
    const std::string key = (rel / name).string() + ".atlas";
    uint64_t h = stamps_.hash(inputs);
    if (fresh(key, h, outputs)) return;

    std::vector<Frame> frames;
    const double scale = config.value("scale", 1.0);
    for (const fs::path& svg : svgs) {
        Frame f;
        f.name = svg.stem().string();
        if (!renderSvg(svg.string(), f.image, scale)) {
            fail("atlas " + name + ": frame " + f.name + " failed");
            return;
        }
        if (config.contains("pivots") && config["pivots"].contains(f.name)) {
            const json& pv = config["pivots"][f.name];
            f.pivot = std::make_pair(pv[0].get<double>(), pv[1].get<double>());
        }
        frames.push_back(std::move(f));
    }
    AtlasOptions options;
    options.padding = config.value("padding", options.padding);
    options.extrude = config.value("extrude", options.extrude);
    Image page;
    if (!packAtlas(frames, options, page)) {
        fail("atlas " + name + " does not fit a 4096 page");
        return;
    }
    const std::string xml = atlasXml(frames, name + ".png");
    for (size_t i = 0; i < outputs.size(); i += 2) {
        if (i == 0) {
            if (!writePng(page, outputs[0].string()))
                return fail("cannot write " + outputs[0].string());
        } else {
            fs::copy_file(outputs[0], outputs[i], fs::copy_options::overwrite_existing);
        }
        writeText(outputs[i + 1], xml);
    }
    done(key, h);
}

void Builder::looseTexture(const fs::path& file, const fs::path& rel, bool jpeg) {
    std::string stem = stripSuffix(file.filename().string(), jpeg ? ".jpg.svg" : ".svg");
    std::vector<fs::path> outputs;
    for (const fs::path& d : outputDirs(rel))
        outputs.push_back(d / (stem + (jpeg ? ".jpg" : ".png")));
    const std::string key = (rel / stem).string() + (jpeg ? ".jpg" : ".png");
    uint64_t h = stamps_.hash({file});
    if (fresh(key, h, outputs)) return;
    Image img;
    if (!renderSvg(file.string(), img)) return fail("texture " + stem + " failed");
    for (size_t i = 0; i < outputs.size(); ++i) {
        bool ok = i > 0
                      ? fs::copy_file(outputs[0], outputs[i], fs::copy_options::overwrite_existing)
                  : jpeg ? writeJpeg(img, outputs[0].string(), 90)
                         : writePng(img, outputs[0].string());
        if (!ok) return fail("cannot write " + outputs[i].string());
    }
    done(key, h);
}

void Builder::font(const fs::path& file, const fs::path& rel) {
    const json recipe = json::parse(readText(file));
    FontRecipe r;
    r.name = recipe.at("name").get<std::string>();
    r.ttf = firstExisting(recipe.at("ttf"));
    if (r.ttf.empty())
        return fail("font " + r.name + ": no face file found (is its package installed?)");
    r.size = recipe.value("size", r.size);
    r.chars = charSet(recipe);
    if (recipe.contains("fill")) {
        r.fill.clear();
        for (const json& c : recipe["fill"]) r.fill.push_back(parseColour(c));
    }
    if (recipe.contains("outline")) {
        r.outline = recipe["outline"].at("width").get<int>();
        r.outlineColour = parseColour(recipe["outline"].at("colour"));
    }
    if (recipe.contains("shadow")) {
        const json& s = recipe["shadow"];
        r.shadowX = s.value("x", 0);
        r.shadowY = s.value("y", 0);
        r.shadowBlur = s.value("blur", 0);
        r.shadowColour = parseColour(s.at("colour"));
    }
    r.advanceExtra = recipe.value("advanceExtra", 0);
    std::vector<fs::path> outputs;
    for (const fs::path& d : outputDirs(rel)) {
        outputs.push_back(d / (r.name + ".fnt"));
        outputs.push_back(d / (r.name + ".png"));
    }
    const std::string key = (rel / r.name).string() + ".fnt";
    uint64_t h = stamps_.hash({file, r.ttf});
    if (fresh(key, h, outputs)) return;
    BakedFont baked;
    if (!bakeFont(r, baked)) return fail("font " + r.name + " failed");
    const std::string xml = bmfontXml(r, baked, r.name + ".png");
    for (size_t i = 0; i < outputs.size(); i += 2) {
        writeText(outputs[i], xml);
        if (!writePng(baked.page, outputs[i + 1].string()))
            return fail("cannot write " + outputs[i + 1].string());
    }
    done(key, h);
}

void Builder::sounds(const fs::path& file, const fs::path& rel) {
    const json all = json::parse(readText(file));
    const std::string text = readText(file);
    for (const auto& [name, recipe] : all.items()) {
        std::vector<fs::path> outputs;
        for (const fs::path& d : outputDirs(rel)) outputs.push_back(d / (name + ".wav"));
        const std::string key = (rel / name).string() + ".wav";
        // Each sound depends on its own recipe only, not on its neighbours'.
        uint64_t h = stamps_.hash({}, recipe.dump());
        if (fresh(key, h, outputs)) continue;
        Sound s = renderEffect(recipe);
        for (const fs::path& o : outputs)
            if (!writeWav(s, o.string())) return fail("cannot write " + o.string());
        done(key, h);
    }
}

void Builder::music(const fs::path& file, const fs::path& rel) {
    const std::string name = stripSuffix(file.filename().string(), ".music.json");
    std::vector<fs::path> outputs;
    for (const fs::path& d : outputDirs(rel)) outputs.push_back(d / (name + ".ogg"));
    const std::string key = (rel / name).string() + ".ogg";
    uint64_t h = stamps_.hash({file});
    if (fresh(key, h, outputs)) return;
    const json recipe = json::parse(readText(file));
    Sound s = renderMusic(recipe);
    for (size_t i = 0; i < outputs.size(); ++i) {
        bool ok = i == 0
                      ? writeOgg(s, outputs[0].string(), recipe.value("quality", 0.4f))
                      : fs::copy_file(outputs[0], outputs[i], fs::copy_options::overwrite_existing);
        if (!ok) return fail("cannot write " + outputs[i].string());
    }
    done(key, h);
}

void Builder::copyIn(const fs::path& file, const fs::path& rel) {
    const json list = json::parse(readText(file));
    for (const auto& [target, candidates] : list.items()) {
        std::string from = firstExisting(candidates);
        if (from.empty()) {
            fail("none of the sources of " + target + " exists (is its package installed?)");
            continue;
        }
        std::vector<fs::path> outputs;
        for (const fs::path& d : outputDirs(rel)) outputs.push_back(d / target);
        const std::string key = (rel / target).string();
        uint64_t h = stamps_.hash({from});
        if (fresh(key, h, outputs)) continue;
        for (const fs::path& o : outputs)
            fs::copy_file(from, o, fs::copy_options::overwrite_existing);
        done(key, h);
    }
}

void Builder::copyThrough(const fs::path& file, const fs::path& rel) {
    std::vector<fs::path> outputs;
    for (const fs::path& d : outputDirs(rel)) outputs.push_back(d / file.filename());
    const std::string key = (rel / file.filename()).string();
    uint64_t h = stamps_.hash({file});
    if (fresh(key, h, outputs)) return;
    for (const fs::path& o : outputs) fs::copy_file(file, o, fs::copy_options::overwrite_existing);
    done(key, h);
}

}  // namespace assetgen
