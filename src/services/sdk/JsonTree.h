#pragma once

#include <string>

#include "base/core/Value.h"

namespace zu {

// A JSON tree addressed by slash-separated paths, as the cloud database
// stores it. Values go in and out as deep copies, so a caller that changes
// its record later does not change what was stored.
class JsonTree {
  public:
    explicit JsonTree(Value root = {}) : root_(std::move(root)) {}

    Value get(const std::string& path) const;
    // Replaces the value at the path; null removes it, and records left
    // empty by a removal go with it.
    void set(const std::string& path, const Value& value);
    const Value& root() const { return root_; }

    static Value deepCopy(const Value& v);

  private:
    Value root_;
};

}  // namespace zu
