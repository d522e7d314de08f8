#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "base/core/Value.h"

namespace zu {

using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused when reading and when writing. No file
// of ours comes near it, and it keeps every recursive walk of a Value (the
// conversions, the writer, the destructor) far from the end of the stack.
inline constexpr size_t JSON_MAX_DEPTH = 256;

// JSON to and from Value. Every JSON number becomes a double; a double is
// written as an integer when it is whole and within 2^53, otherwise in its
// shortest round-trip form. Object handles are written as null. Both throw
// std::runtime_error for nesting deeper than JSON_MAX_DEPTH.
Value fromJson(const Json& j);
Json toJson(const Value& v);

// The one reader of JSON text. Throws std::runtime_error on bad JSON, on
// nesting deeper than JSON_MAX_DEPTH and on an object that names a key twice
// (which of the two would win is anyone's guess); the message gives the place
// of the fault, never the text found there, which can be huge or secret.
Value parseJson(const std::string& text);
std::string stringifyJson(const Value& v, int indent = -1);

}  // namespace zu
