#include "services/sdk/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/utils/IntConv.h"

namespace zu {

Settings::Settings() : values_(rec()) {}

Settings Settings::load(const std::string& packagedFile, const std::string& extraFile) {
    Settings s;
    s.mergeFile(packagedFile);
    const std::string own = Storage::directory().empty() ? "" : Storage::pathOf("settings.json");
    if (!own.empty()) s.mergeFile(own);
    // The player's own file is often named again as the extra one: read once.
    if (!extraFile.empty() && extraFile != own) s.mergeFile(extraFile);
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
    Storage::FileText file = Storage::readFile(path);
    if (file.status == Storage::FileText::Status::Missing) {
        Debug::log("Settings: no file " + path);
        return false;
    }
    try {
        if (!file.ok()) throw std::runtime_error(file.error);
        // The reader's message gives only the place of a fault, never the
        // text, which in these files can be a key or a secret.
        Value v = parseJson(file.text);
        if (!v.isRecord()) throw std::runtime_error("not a JSON object");
        merge(*v.asRecord());
        return true;
    } catch (const std::exception& e) {
        Debug::log("Settings: ignoring " + path + ": " + e.what());
        return false;
    }
}

namespace {
// "inf" and "infinity" in any case, signed or not, as their infinity; NaN
// for any other text.
double infinityOf(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const double sign = !text.empty() && text[0] == '-' ? -1 : 1;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.erase(0, 1);
    return text == "inf" || text == "infinity" ? sign * INFINITY : NAN;
}
}  // namespace

int32_t Settings::intIn(const std::string& key, int32_t lo, int32_t hi, int32_t fallback) const {
    const Value& v = value(key);
    if (v.isNull()) return fallback;
    // The environment gives texts, the files numbers; both are read as numbers.
    // "inf", as C and the shell write it, is as far beyond the range as
    // "Infinity" is: it gives the bound, not the fallback.
    double d = v.isNumber() || v.isString() ? v.toNumber() : NAN;
    if (std::isnan(d) && v.isString()) d = infinityOf(v.asString());
    const int32_t n = std::isnan(d) ? fallback : clampToInt32(d, lo, hi);
    if (n != d) {
        Debug::log("Settings: " + key + " " + v.toString() + " is not a whole number from " +
                   std::to_string(lo) + " to " + std::to_string(hi) + ", using " +
                   std::to_string(n));
    }
    return n;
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
