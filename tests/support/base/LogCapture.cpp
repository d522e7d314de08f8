/*
 * Swaps the Debug sink for one that stores each line, and puts the old sink and level back on
 * destruction.
 */
#include "support/base/LogCapture.h"

namespace zu::test {

LogCapture::LogCapture() : previous_(Debug::sink()), previousLevel_(Debug::logLevel) {
    // The sink holds this, so the object must stay where it is; nested captures must end in
    // reverse order.
    Debug::setSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Debug::setSink(std::move(previous_));
    Debug::logLevel = previousLevel_;
}

bool LogCapture::contains(const std::string& text) const {
    return indexOf(text) >= 0;
}

int LogCapture::indexOf(const std::string& text) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace zu::test
