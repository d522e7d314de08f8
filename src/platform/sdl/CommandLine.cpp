#include "platform/sdl/CommandLine.h"

#include <charconv>

namespace zu {

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    const std::map<std::string, std::string*> text = {{"--screenshot", &c.screenshot},
                                                      {"--storage", &c.storage},
                                                      {"--scene", &c.scene},
                                                      {"--link", &c.link},
                                                      {"--settings", &c.settings}};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string key = args[i], value;
        bool inlineValue = false;
        if (auto eq = key.find('='); key.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = key.substr(eq + 1);
            key = key.substr(0, eq);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (key == "--headless") {
            c.headless = true;
        } else if (key == "--frames") {
            int n = 0;
            bool ok = takeValue();
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (!ok || ec != std::errc() || end != value.data() + value.size() || n < 0)
                c.errors.push_back("--frames needs a whole number of frames");
            else
                c.frames = n;
        } else if (auto it = text.find(key); it != text.end()) {
            if (takeValue())
                *it->second = value;
            else
                c.errors.push_back(key + " needs a value");
        } else {
            c.unknown.push_back(args[i]);
        }
    }
    return c;
}

}  // namespace zu
