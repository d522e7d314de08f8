#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "base/core/Value.h"

namespace zu {

using Json = nlohmann::ordered_json;

// JSON to and from Value. Every JSON number becomes a double; a double is
// written as an integer when it is whole and within 2^53, otherwise in its
// shortest round-trip form. Object handles are written as null.
Value fromJson(const Json& j);
Json toJson(const Value& v);

// Parse text; throws std::runtime_error with the parser's message on bad JSON.
Value parseJson(const std::string& text);
std::string stringifyJson(const Value& v, int indent = -1);

}  // namespace zu
