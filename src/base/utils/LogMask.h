#pragma once

#include <string>

#include "base/core/Value.h"

namespace zu {

// How a secret (a token, a key, the id of a device or a player) appears in
// a log line: whether it is set, never what it is. An unset one (null or
// "") shows as it is, since that is what a developer looks for.
std::string maskedForLog(const Value& secret);

// Every line of the log passes through safeForLog on its way out. Much of
// it comes from outside (links, replies, file names), so control characters
// are written escaped ("\n", "\x1b"): no text can start a line of its own
// or steer the terminal. And a secret handed to hideInLog (a key or token a
// server could echo back) shows as maskedForLog does it.
std::string safeForLog(const std::string& text);
// Any thread; "" is ignored.
void hideInLog(const std::string& secret);
void clearLogSecrets();

}  // namespace zu
