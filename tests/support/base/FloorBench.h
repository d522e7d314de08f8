#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zu::test {

// The floor of a frame benchmark: the triangles of a frame captured once as
// prebuilt vertex arrays, one per draw call, submitted by hand.
struct HandSubmittedFrame {
    struct Call {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    // Triangles captured, for the report.
    size_t triangles = 0;

    // Clears the target and submits every call.
    void submit(SDL_Renderer* renderer) const {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const auto& c : calls) {
            if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), int(c.vertices.size()),
                               c.indices.data(), int(c.indices.size()));
        }
    }
};

// A console reporter for the benchmarks that measure a tree against a floor:
// it keeps each benchmark's CPU time per iteration, by name and arguments
// ("BM_Frame/50"), from a single run or the median of repeated runs (this
// machine's timings scatter by a third from run to run), and prints the
// ratio of two of them.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!single && !median) continue;
            std::string key = r.run_name.function_name;
            if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
            cpuPerIteration[key] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "<label>: <tree / floor>x" once both have run.
    void printRatio(const std::string& tree, const std::string& floor,
                    const std::string& label) const {
        auto t = cpuPerIteration.find(tree), f = cpuPerIteration.find(floor);
        if (t != cpuPerIteration.end() && f != cpuPerIteration.end() && f->second > 0)
            std::printf("%s: %.2fx\n", label.c_str(), t->second / f->second);
    }

    std::map<std::string, double> cpuPerIteration;
};

}  // namespace zu::test
