// A board-like frame: 1,000 images from one atlas in nested containers with
// varied transforms and alpha, plus 300 glyphs of text. BM_DisplayFrame times
// the display tree's traversal and batching down to SDL_RenderGeometry;
// BM_HandSubmitted submits the same triangles from a prebuilt vertex array,
// the floor the tree is measured against. Rasterising is left out of both as
// far as it can be: the target is a few pixels, and the renderer's queue is
// flushed outside the timing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Painter.h"
#include "support/base/FloorBench.h"

using namespace zu;

namespace {

std::string benchFontXml() {
    std::string xml =
        "<font><info face=\"Bench\" size=\"20\"/><common lineHeight=\"24\" base=\"20\"/><chars>";
    for (int c = 33; c < 127; ++c) {
        int x = (c - 33) % 16 * 16, y = (c - 33) / 16 * 16;
        xml += "<char id=\"" + std::to_string(c) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) +
               "\" width=\"12\" height=\"16\" xoffset=\"1\" yoffset=\"4\" xadvance=\"14\" "
               "page=\"0\"/>";
    }
    xml +=
        "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" "
        "xadvance=\"8\" page=\"0\"/></chars></font>";
    return xml;
}

struct Board {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1200, 1600);
    TexturePtr atlas;
    TexturePtr fontPage;

    Board() {
        // A tiny target: the renderer still takes every triangle, but almost
        // all of it falls outside, so what is timed is the submission.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        painter = std::make_unique<Painter>(renderer);
        painter->setProjection({0.5, 0, 0, 0.5, 0, 0});

        atlas = Texture::fromColor(512, 512, 0xFFFFFFFF);
        std::vector<TexturePtr> frames;
        for (int i = 0; i < 16; ++i)
            frames.push_back(Texture::fromTexture(atlas, {i % 4 * 128.0, i / 4 * 128.0, 100, 100}));
        // 10 layers of 10 groups of 10 images.
        int n = 0;
        for (int l = 0; l < 10; ++l) {
            auto layer = std::make_shared<Sprite>();
            layer->setPosition(100 + l * 5, 100 + l * 5);
            layer->setScale(1 - l * 0.012);
            layer->setAlpha(l == 9 ? 1 : 0.8);
            for (int g = 0; g < 10; ++g) {
                auto group = std::make_shared<Sprite>();
                group->setPosition(g % 5 * 200, g / 5 * 600);
                group->setRotation(g % 3 == 0 ? 0 : 0.05 * g);
                for (int i = 0; i < 10; ++i, ++n) {
                    auto img = Image::create(frames[n % frames.size()]);
                    img->setPosition(i % 2 * 100, i / 2 * 110);
                    img->setScale(0.9 + (n % 7) * 0.02);
                    img->setAlpha(n % 5 == 0 ? 0.6 : 1);
                    if (n % 11 == 0) img->setRotation(0.3);
                    group->addChild(img);
                }
                layer->addChild(group);
            }
            stage->addChild(layer);
        }
        fontPage = Texture::fromColor(256, 128, 0xFFFFFFFF);
        BitmapFont::registerFont("Bench", BitmapFont::fromXml(benchFontXml(), {fontPage}));
        TextFormat f;
        f.font = "Bench";
        f.size = 30;
        std::string text;
        while (text.size() < 300) text += "Score 12345 Level 7 Moves ";
        text.resize(300);
        auto field = TextField::create(1100, 400, text, f);
        field->setWordWrap(false);
        field->setPosition(50, 1200);
        stage->addChild(field);
    }
    ~Board() {
        BitmapFont::unregisterFont("Bench");
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
};

Board& board() {
    static Board b;
    return b;
}

void BM_DisplayFrame(benchmark::State& state) {
    Board& b = board();
    int calls = 0;
    for (auto _ : state) {
        b.painter->beginFrame();
        b.painter->drawObject(*b.stage);
        b.painter->finish();
        calls = b.painter->drawCalls();
        state.PauseTiming();
        SDL_RenderFlush(b.renderer);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_DisplayFrame)->Unit(benchmark::kMicrosecond);

// The triangles the tree produced, captured once, then submitted by hand.
using Prebuilt = zu::test::HandSubmittedFrame;

Prebuilt prebuild(Board& b) {
    // Walk the tree once with the same arithmetic the painter uses.
    Prebuilt out;
    auto emit = [&](const Mesh& mesh, const Matrix& m, double alpha, Texture* tex,
                    const Matrix& uv) {
        SDL_Texture* st = tex ? tex->sdlTexture(b.renderer) : nullptr;
        if (out.calls.empty() || out.calls.back().texture != st) out.calls.push_back({st, {}, {}});
        auto& call = out.calls.back();
        Matrix pm = m.then(b.painter->projection());
        int base = int(call.vertices.size());
        for (const MeshVertex& v : mesh.vertices()) {
            Point p = pm.transform(v.x, v.y), t = uv.transform(v.u, v.v);
            call.vertices.push_back({{float(p.x), float(p.y)},
                                     {v.r, v.g, v.b, uint8_t(std::lround(v.a * alpha))},
                                     {float(t.x), float(t.y)}});
        }
        for (int i : mesh.indices()) call.indices.push_back(base + i);
    };
    std::function<void(DisplayObject&, const Matrix&, double)> walk =
        [&](DisplayObject& o, const Matrix& parent, double alpha) {
            if (!o.visible() || o.alpha() <= 0) return;
            Matrix m = o.transformationMatrix().then(parent);
            double a = alpha * o.alpha();
            if (auto* text = dynamic_cast<TextField*>(&o)) {
                // Glyph copies already carry the page's own coordinates.
                emit(text->glyphs(), m, a, b.fontPage.get(), Matrix{});
            } else if (auto* mesh = dynamic_cast<Mesh*>(&o)) {
                Texture* tex = mesh->texture().get();
                emit(*mesh, m, a, tex, tex ? tex->uvMatrix() : Matrix{});
            } else if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
                for (auto& child : c->children()) walk(*child, m, a);
            }
        };
    walk(*b.stage, Matrix{}, 1);
    return out;
}

void BM_HandSubmitted(benchmark::State& state) {
    Board& b = board();
    static Prebuilt pre = prebuild(b);
    for (auto _ : state) {
        pre.submit(b.renderer);
        state.PauseTiming();
        SDL_RenderFlush(b.renderer);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = double(pre.calls.size());
}
BENCHMARK(BM_HandSubmitted)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zu::test::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_DisplayFrame", "BM_HandSubmitted",
                        "display tree / hand-submitted floor");
    benchmark::Shutdown();
    return 0;
}
