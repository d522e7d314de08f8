// assetgen SRC OUT [--preview DIR]
// Builds the asset tree OUT from the sources in SRC; with --preview it also
// writes contact sheets of the built atlases, textures and fonts into DIR.
#include <cstdio>
#include <cstring>
#include <string>

#include "Build.h"

int main(int argc, char** argv) {
    std::string src, out, preview;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc)
            preview = argv[++i];
        else if (src.empty())
            src = argv[i];
        else if (out.empty())
            out = argv[i];
    }
    if (src.empty() || out.empty()) {
        std::fprintf(stderr, "usage: assetgen SRC OUT [--preview DIR]\n");
        return 2;
    }
    assetgen::Builder builder(src, out);
    bool ok = builder.run();
    std::printf("assetgen: %d built, %d up to date\n", builder.built(), builder.skipped());
    if (!preview.empty() && !assetgen::writePreviews(out, preview)) ok = false;
    return ok ? 0 : 1;
}
