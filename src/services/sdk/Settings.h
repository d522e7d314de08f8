#pragma once

#include <cstdint>
#include <string>

#include "base/core/Value.h"

namespace zu {

// The services' settings: ids, endpoints and which backend each service
// uses. Layered, later ones winning: the packaged assets/settings.json, a
// settings.json in the storage directory, a file named on the command line,
// then environment variables ZU_<KEY> (camelCase keys in upper snake case:
// databaseUrl -> ZU_DATABASE_URL).
class Settings {
  public:
    Settings();

    // A missing file, one that cannot be read (only regular files are) and
    // one that cannot be parsed are each logged once and skipped, and the
    // other layers still apply.
    static Settings load(const std::string& packagedFile, const std::string& extraFile = "");

    static Settings& current();
    static void setCurrent(Settings settings);

    std::string get(const std::string& key, const std::string& fallback = "") const;
    const Value& value(const std::string& key) const;
    // A whole-number setting brought into lo..hi (logged when it had to be);
    // the fallback when it is absent or not a number.
    int32_t intIn(const std::string& key, int32_t lo, int32_t hi, int32_t fallback) const;
    void set(const std::string& key, Value value);
    // Every key of the record, replacing the ones already there.
    void merge(const Record& layer);
    bool mergeFile(const std::string& path);
    void mergeEnvironment();

    // "offline" unless the setting "<service>Backend" (or "backend") says "http".
    bool usesHttp(const std::string& service) const;

    static std::string envName(const std::string& key);

  private:
    RecordPtr values_;
};

}  // namespace zu
