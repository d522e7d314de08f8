#pragma once

#include <map>
#include <string>
#include <vector>

namespace zu {

// The game's command line: game [--headless] [--frames N] [--screenshot FILE]
// [--storage DIR] [--scene KEY] [--link URL] [--settings FILE]. Options it
// does not know are kept in order, for whoever wants them later.
struct CommandLine {
    bool headless = false;
    int frames = -1;
    std::string screenshot, storage, scene, link, settings;
    std::vector<std::string> unknown;
    std::vector<std::string> errors;  // "--frames" without a number and the like

    static CommandLine parse(int argc, const char* const* argv);
    static CommandLine parse(const std::vector<std::string>& args);
};

}  // namespace zu
