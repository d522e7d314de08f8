/*
 * Reads folders of JSON files into a map from file stem to parsed value. Queueing only notes a
 * folder, so its objects can be found only after loadQueue(). Kinds other than Object have no
 * names here, and removing one does nothing.
 */
#include "support/model/JsonFolderStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/core/Debug.h"
#include "base/core/ValueJson.h"

namespace zu::test {

namespace fs = std::filesystem;

void JsonFolderStore::loadQueue(std::function<void(double)> onProgress) {
    for (const std::string& folder : queued_) {
        std::error_code ec;
        // With the error code, a folder that cannot be opened counts as empty instead of throwing.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            try {
                // A later file with the same stem replaces the earlier object, even from another
                // folder.
                objects_[entry.path().stem().string()] = parseJson(text.str());
            } catch (const std::exception& e) {
                Debug::log("Bad JSON in " + entry.path().string() + ": " + e.what());
            }
        }
    }
    queued_.clear();
    if (onProgress) onProgress(1);
}

std::vector<std::string> JsonFolderStore::names(Kind kind) const {
    std::vector<std::string> out;
    if (kind == Kind::Object)
        for (const auto& [name, object] : objects_) out.push_back(name);
    return out;
}

void JsonFolderStore::remove(Kind kind, const std::string& name) {
    if (kind == Kind::Object) objects_.erase(name);
}

Value JsonFolderStore::getObject(const std::string& name) const {
    auto it = objects_.find(name);
    // An unknown name gives a default Value, not an error.
    return it == objects_.end() ? Value() : it->second;
}

}  // namespace zu::test
