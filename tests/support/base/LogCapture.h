#pragma once

#include <string>
#include <vector>

#include "base/core/Debug.h"

namespace zu::test {

// Collects the lines written through Debug::log while it lives. The sink and
// the log level in force before are put back when it goes, so a test that
// changes Debug::logLevel leaves no trace.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line as written, "[Game] " prefix included.
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether some line holds the text.
    bool contains(const std::string& text) const;
    // The index of the first line holding the text, or -1.
    int indexOf(const std::string& text) const;
    // How many lines hold the text.
    int count(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    Debug::Sink previous_;
    int previousLevel_;
};

}  // namespace zu::test
