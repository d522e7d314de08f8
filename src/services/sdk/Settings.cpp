#include "services/sdk/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"

namespace zu {

Settings::Settings() : values_(rec()) {}

Settings Settings::load(const std::string& packagedFile, const std::string& extraFile) {
    Settings s;
    s.mergeFile(packagedFile);
    if (!Storage::directory().empty()) s.mergeFile(Storage::pathOf("settings.json"));
    if (!extraFile.empty()) s.mergeFile(extraFile);
    s.mergeEnvironment();
    return s;
}

Settings& Settings::current() {
    static Settings settings;
    return settings;
}

void Settings::setCurrent(Settings settings) {
    current() = std::move(settings);
}

const Value& Settings::value(const std::string& key) const {
    return values_->get(key);
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    const Value& v = value(key);
    if (v.isNull()) return fallback;
    return v.isString() ? v.asString() : v.toString();
}

void Settings::set(const std::string& key, Value v) {
    values_->set(key, std::move(v));
}

void Settings::merge(const Record& layer) {
    for (const auto& [k, v] : layer) values_->set(k, v);
}

bool Settings::mergeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    try {
        Value v = parseJson(ss.str());
        if (!v.isRecord()) throw std::runtime_error("not a JSON object");
        merge(*v.asRecord());
        return true;
    } catch (const std::exception& e) {
        // The parser quotes what it last read, which in these files can be a
        // key or a secret: only the place of the fault goes to the log.
        std::string why = e.what();
        why = why.substr(0, why.find("; last read"));
        Debug::log("Settings: ignoring " + path + ": " + why);
        return false;
    }
}

void Settings::mergeEnvironment() {
    for (const auto& key : values_->keys()) {
        if (const char* env = std::getenv(envName(key).c_str()))
            values_->set(key, std::string(env));
    }
}

bool Settings::usesHttp(const std::string& service) const {
    std::string chosen = get(service + "Backend", get("backend", "offline"));
    return chosen == "http";
}

std::string Settings::envName(const std::string& key) {
    std::string out = "ZU_";
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (std::isupper(c) && i > 0) out += '_';
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

}  // namespace zu
