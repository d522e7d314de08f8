#pragma once

#include <string>

#include "base/core/Value.h"

namespace zu {

// How a secret (a token, a key, the id of a device or a player) appears in
// a log line: whether it is set, never what it is. An unset one (null or
// "") shows as it is, since that is what a developer looks for.
std::string maskedForLog(const Value& secret);

}  // namespace zu
