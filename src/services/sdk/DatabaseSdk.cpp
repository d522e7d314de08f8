/*
 * Refuses paths and values with forbidden key characters before a write and splits paths into
 * segments. checkWritable splits the path first, then walks the value through records and lists;
 * the first bad key throws.
 */
#include "services/sdk/DatabaseSdk.h"

#include <stdexcept>

namespace zu {

namespace {
void checkKey(const std::string& key) {
    if (key.find_first_of(".#$[]") != std::string::npos)
        throw std::invalid_argument("Invalid key '" + key +
                                    "': keys must not contain '.', '#', '$', '[' or ']'");
}

void checkKeys(const Value& v) {
    if (v.isRecord()) {
        for (const auto& [k, child] : *v.asRecord()) {
            checkKey(k);
            checkKeys(child);
        }
    } else if (v.isList()) {
        for (const auto& child : *v.asList()) checkKeys(child);
    }
}
}  // namespace

std::vector<std::string> DatabaseSdk::segments(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // A leading, doubled or trailing slash makes end equal start, so the empty piece is
        // dropped; a path of slashes alone gives an empty list.
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void DatabaseSdk::checkWritable(const std::string& path, const Value& value) {
    for (const auto& s : segments(path)) checkKey(s);
    checkKeys(value);
}

}  // namespace zu
