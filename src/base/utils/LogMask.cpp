/*
 * Masks registered secrets and escapes control characters in text bound for the log. hideInLog
 * fills one process-wide list; safeForLog sends a copy of its text through maskSecrets, which
 * reads that list, and then through escapeControls. A mutex guards the list, so secrets can be
 * added or cleared while other threads log.
 */
#include "base/utils/LogMask.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace zu {

std::string maskedForLog(const Value& secret) {
    if (secret.isNull() || (secret.isString() && secret.asString().empty()))
        return secret.toString();
    return "<set>";
}

namespace {
struct Secrets {
    std::mutex mutex;
    std::vector<std::string> values;
};
// Never destroyed: a line may still be logged while statics are torn down.
Secrets& secrets() {
    static auto* s = new Secrets;
    return *s;
}

void maskSecrets(std::string& text) {
    Secrets& s = secrets();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& secret : s.values) {
        const std::string mask = maskedForLog(secret);
        // The search resumes after the mask just written, so a secret that occurs inside "<set>",
        // such as "set", is not found there again without end.
        for (size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + mask.size()))
            text.replace(at, secret.size(), mask);
    }
}

std::string escapeControls(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, since with a signed char the UTF-8 bytes from 0x80 up would be negative and
        // pass the c < 0x20 test.
        const auto c = static_cast<unsigned char>(text[i]);
        // The C1 controls, as UTF-8: a terminal may take U+009B for an escape.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c1) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
}  // namespace

void hideInLog(const std::string& secret) {
    // An empty secret would match at every position and keep the loop in maskSecrets from ending.
    if (secret.empty()) return;
    Secrets& s = secrets();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (std::find(s.values.begin(), s.values.end(), secret) != s.values.end()) return;
    s.values.push_back(secret);
    // The longest first, so that a secret that holds another is masked whole.
    std::stable_sort(
        s.values.begin(), s.values.end(),
        [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void clearLogSecrets() {
    Secrets& s = secrets();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values.clear();
}

std::string safeForLog(const std::string& text) {
    std::string line = text;
    // Masking comes first: once escaped, a secret that holds a control character would no longer
    // match.
    maskSecrets(line);
    return escapeControls(line);
}

}  // namespace zu
