// The ten-layer tournament board of the domino screen, as a player sees it:
// every layer view with its slots and tiles (the layers below the active one
// and the filled slots drawn from mesh batches, the active layer's rim from
// its cache), the four top layers shown, the tray of loose tiles under it.
// BM_BoardFrame times the display tree's traversal and batching down to
// SDL_RenderGeometry and counts the draw calls; BM_HandSubmitted submits the
// same triangles from prebuilt vertex arrays, the floor the tree is measured
// against. As in display_bench, the target is a few pixels, so rasterising
// is left out as far as it can be, and the renderer's queue is flushed
// outside the timing. BM_BoardBuild times building and batching the views.
// Run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
// for medians: single runs on the development machine scatter.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "base/time/TaskQueue.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoPieceObject.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoPiece.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Stage.h"
#include "platform/render/FragmentFilter.h"
#include "platform/render/Painter.h"
#include "support/base/FloorBench.h"
#include "support/game/BoardBuild.h"
#include "support/game/TestBoard.h"
#include "support/model/DominoBot.h"
#include "view/anim/Animate.h"
#include "view/widgets/UIImage.h"

using namespace zu;
using namespace zu::test;

namespace {

std::string buildDir() {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    return exe.parent_path().parent_path().string();
}

struct Scene {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1200, 1600);
    std::unique_ptr<DominoRun> run = std::make_unique<DominoRun>();
    std::shared_ptr<TestBoard> board;
    std::unique_ptr<BoardBuild> built;

    Scene() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        painter = std::make_unique<Painter>(renderer);
        painter->setProjection({0.5, 0, 0, 0.5, 0, 0});
        Painter::setCurrent(painter.get());
        Animate::registerTransitions();
        board = TestBoard::create(stage, buildDir());
        board->game = run->newGame(1);
        board->game->generateLevel();
        built = std::make_unique<BoardBuild>(board);
        // Laid out as the puzzle screen lays it out.
        auto& layers = *built->layersContainer;
        board->addChild(built->layersContainer);
        Rectangle b = layers.getBounds(board.get());
        const double s = std::min({1150 / b.width, (1600 - 299 - 208) / b.height, 1.0});
        layers.setScale(s);
        b = layers.getBounds(board.get());
        layers.setPosition((1200 - b.width) / 2 - b.x, (1600 - b.height) / 2 - b.y - 70);
        board->addChild(built->tray);
        built->tray->setY(1600 - 5 - 299);
        board->run(1.6);  // the scene has faded in
        frame();          // renders the rim's cache once
    }
    ~Scene() {
        built.reset();
        stage->dispose();
        board.reset();
        run.reset();
        Painter::setCurrent(nullptr);
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    int frame() {
        painter->beginFrame();
        painter->drawObject(*stage);
        painter->finish();
        return painter->drawCalls();
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

// The board with a tray tile under the finger, as the puzzle screen drags
// it, or back as it was: lifted out of the tray above the board, snapped and
// scaled onto an empty slot of its orientation in the active layer, the tray
// laid out without it, and every light of the active layer's bonus slots
// lit. One scene serves both, as the board's textures live in one renderer.
void setDragging(Scene& s, bool on) {
    struct Drag {
        bool on = false;
        DominoPieceObjectPtr tile;
        DominoHoleObjectPtr hole;
        std::shared_ptr<Sprite> above = std::make_shared<Sprite>();
    };
    static Drag drag;
    if (drag.on == on) return;
    drag.on = on;
    auto layer = s.built->layers.back();
    auto& tray = *s.built->tray;
    for (const auto& hole : layer->holes()) {
        if (!hole->bonusItem) continue;
        if (on) {
            for (size_t i = 0; i < hole->lightsLeft.size(); ++i) hole->switchLeftLight(int(i), true);
            for (size_t i = 0; i < hole->lightsRight.size(); ++i) hole->switchRightLight(int(i), true);
        } else {
            // Back as the game leaves them: lit or dark from the neighbours,
            // hidden where the side faces nothing.
            hole->updateLeftLight();
            hole->updateRightLight();
        }
    }
    if (!drag.above->parent()) s.board->addChild(drag.above);
    if (!drag.tile) {
        for (const auto& hole : layer->holes()) {
            const auto& h = *hole->hole();
            if (h.piece || h.locked() || h.bonusItem) continue;
            for (const auto& t : tray.pieces)
                if (t->piece()->orientation() == h.orientation()) drag.tile = t;
            if (!drag.tile) continue;
            drag.hole = hole;
            break;
        }
    }
    auto& tile = drag.tile;
    if (!tile) return;
    tile->setHighlight(on);
    tile->hideFromList = on;
    if (on) {
        tile->giveToObject(drag.above);
        const Rectangle b = drag.hole->bg->getBounds(drag.above.get());
        const Matrix m = drag.hole->getTransformationMatrix(drag.above.get());
        tile->setPosition(b.x + 14.5 * m.a, b.y + 14 * m.d);
        tile->setScaleX(m.a);
        tile->setScaleY(m.d);
        if (tile->shadowSelected) tile->shadowSelected->setVisible(false);
    } else {
        tile->setScale(1);
        if (tile->shadowSelected) tile->shadowSelected->setVisible(true);
        tray.addPiece(tile);
    }
    tray.update();
    s.board->run(0.6);
    s.frame();
}

// The stage is drawn at range(0) percent: 50 as display_bench draws it, and
// 20, where no triangle spans more than the 128 pixels past which the
// painter cuts triangles for SDL's software renderer every frame.
void project(Scene& s, int percent) {
    const double k = percent / 100.0;
    s.painter->setProjection({k, 0, 0, k, 0, 0});
}

void frameBench(benchmark::State& state, Scene& s) {
    project(s, int(state.range(0)));
    int calls = 0;
    for (auto _ : state) {
        calls = s.frame();
        state.PauseTiming();
        SDL_RenderFlush(s.renderer);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = calls;
    state.counters["cached_draws"] = s.painter->cachedDraws();
}
void BM_BoardFrame(benchmark::State& state) {
    setDragging(scene(), false);
    frameBench(state, scene());
}
BENCHMARK(BM_BoardFrame)->Arg(50)->Arg(20)->Unit(benchmark::kMicrosecond);
void BM_DragFrame(benchmark::State& state) {
    setDragging(scene(), true);
    frameBench(state, scene());
}
BENCHMARK(BM_DragFrame)->Arg(50)->Arg(20)->Unit(benchmark::kMicrosecond);

// The triangles the tree produced, captured once, then submitted by hand.
using Prebuilt = zu::test::HandSubmittedFrame;

SDL_Vertex mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto m = [](float x, float y) { return (x + y) / 2; };
    auto mc = [](uint8_t x, uint8_t y) { return uint8_t(std::lround((float(x) + float(y)) / 2)); };
    return {{m(a.position.x, b.position.x), m(a.position.y, b.position.y)},
            {mc(a.color.r, b.color.r), mc(a.color.g, b.color.g), mc(a.color.b, b.color.b),
             mc(a.color.a, b.color.a)},
            {m(a.tex_coord.x, b.tex_coord.x), m(a.tex_coord.y, b.tex_coord.y)}};
}

// What the painter hands SDL's software renderer: triangles spanning more
// than 128 pixels cut into four until none does (its filler misbehaves on
// large ones), done here once instead of every frame.
void cutLargeTriangles(Prebuilt::Call& call) {
    constexpr float MAX_EDGE = 128.0f;
    auto extent = [](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        return std::max(std::max({a.position.x, b.position.x, c.position.x}) -
                            std::min({a.position.x, b.position.x, c.position.x}),
                        std::max({a.position.y, b.position.y, c.position.y}) -
                            std::min({a.position.y, b.position.y, c.position.y}));
    };
    std::vector<int> indices;
    std::vector<std::array<SDL_Vertex, 3>> work;
    for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
        const int ia = call.indices[i], ib = call.indices[i + 1], ic = call.indices[i + 2];
        if (extent(call.vertices[ia], call.vertices[ib], call.vertices[ic]) <= MAX_EDGE) {
            indices.insert(indices.end(), {ia, ib, ic});
            continue;
        }
        work.push_back({call.vertices[ia], call.vertices[ib], call.vertices[ic]});
        while (!work.empty()) {
            auto t = work.back();
            work.pop_back();
            if (extent(t[0], t[1], t[2]) > MAX_EDGE) {
                SDL_Vertex ab = mid(t[0], t[1]), bc = mid(t[1], t[2]), ca = mid(t[2], t[0]);
                work.push_back({t[0], ab, ca});
                work.push_back({ab, t[1], bc});
                work.push_back({ca, bc, t[2]});
                work.push_back({ab, bc, ca});
                continue;
            }
            for (const auto& v : t) {
                indices.push_back(int(call.vertices.size()));
                call.vertices.push_back(v);
            }
        }
    }
    call.indices.swap(indices);
}

uint8_t scaled(uint8_t c, double m) {
    return static_cast<uint8_t>(std::clamp(c * m + 0.5, 0.0, 255.0));
}

Prebuilt prebuild(Scene& s) {
    Prebuilt out;
    const TexturePtr atlas = UIImage::lookup(*s.board->assets(), "game", "hole_v")->rootShared();
    auto emit = [&](const MeshVertex* vs, int nv, const int* is, int ni, const Matrix& m,
                    double alpha, const ColorTransform& ct, Texture* tex, const Matrix& uv) {
        if (nv <= 0 || ni <= 0 || alpha * ct.a <= 0) return;
        SDL_Texture* st = tex ? tex->sdlTexture(s.renderer) : nullptr;
        if (out.calls.empty() || out.calls.back().texture != st) out.calls.push_back({st, {}, {}});
        auto& call = out.calls.back();
        Matrix pm = m.then(s.painter->projection());
        int base = int(call.vertices.size());
        for (int i = 0; i < nv; ++i) {
            const MeshVertex& v = vs[i];
            Point p = pm.transform(v.x, v.y), t = uv.transform(v.u, v.v);
            call.vertices.push_back({{float(p.x), float(p.y)},
                                     {scaled(v.r, ct.r), scaled(v.g, ct.g), scaled(v.b, ct.b),
                                      scaled(v.a, alpha * ct.a)},
                                     {float(t.x), float(t.y)}});
        }
        for (int i = 0; i < ni; ++i) call.indices.push_back(base + is[i]);
        out.triangles += size_t(ni / 3);
    };
    std::function<void(DisplayObject&, const Matrix&, double)> walk =
        [&](DisplayObject& o, const Matrix& parent, double alpha) {
            if (!o.visible() || o.alpha() <= 0) return;
            Matrix m = o.transformationMatrix().then(parent);
            double a = alpha * o.alpha();
            if (auto f = o.filter(); f && f->output()) {
                const Rectangle& b = f->outputBounds();
                MeshVertex q[4];
                q[0].x = float(b.x), q[0].y = float(b.y), q[0].u = 0, q[0].v = 0;
                q[1].x = float(b.right()), q[1].y = float(b.y), q[1].u = 1, q[1].v = 0;
                q[2].x = float(b.x), q[2].y = float(b.bottom()), q[2].u = 0, q[2].v = 1;
                q[3].x = float(b.right()), q[3].y = float(b.bottom()), q[3].u = 1, q[3].v = 1;
                static const int quad[6] = {0, 1, 2, 1, 3, 2};
                emit(q, 4, quad, 6, m, a, {}, f->output().get(), f->output()->uvMatrix());
                return;
            }
            if (auto* batch = dynamic_cast<MeshBatch*>(&o)) {
                // Copies carry the root texture's coordinates. Every board
                // batch copies art of the one board atlas.
                if (batch->isEmpty()) return;
                if (batch->numSegments() != 1) {
                    std::fprintf(stderr, "a board batch of %d textures\n", batch->numSegments());
                    std::exit(1);
                }
                const auto& vs = batch->vertices();
                const auto& is = batch->indices();
                emit(vs.data(), int(vs.size()), is.data(), int(is.size()), m, a,
                     batch->colorTransform(), atlas.get(), Matrix{});
            } else if (auto* mesh = dynamic_cast<Mesh*>(&o)) {
                Texture* tex = mesh->texture().get();
                emit(mesh->vertices().data(), mesh->numVertices(), mesh->indices().data(),
                     mesh->numIndices(), m, a, mesh->colorTransform(), tex,
                     tex ? tex->uvMatrix() : Matrix{});
            } else if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
                for (auto& child : c->children()) walk(*child, m, a);
            }
        };
    walk(*s.stage, Matrix{}, 1);
    for (auto& call : out.calls) {
        if (!call.texture) continue;
        int w = 0, h = 0;
        SDL_QueryTexture(call.texture, nullptr, nullptr, &w, &h);
        const float u0 = 0.5f / float(w), v0 = 0.5f / float(h);
        for (auto& v : call.vertices) {
            v.tex_coord.x = std::clamp(v.tex_coord.x, u0, 1 - u0);
            v.tex_coord.y = std::clamp(v.tex_coord.y, v0, 1 - v0);
        }
        cutLargeTriangles(call);
    }
    return out;
}

void handBench(benchmark::State& state, Scene& s) {
    project(s, int(state.range(0)));
    // Captured at every run, from the tree the frames are timed on.
    const Prebuilt pre = prebuild(s);
    for (auto _ : state) {
        pre.submit(s.renderer);
        state.PauseTiming();
        SDL_RenderFlush(s.renderer);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = double(pre.calls.size());
    state.counters["triangles"] = double(pre.triangles);
}
void BM_HandSubmitted(benchmark::State& state) {
    setDragging(scene(), false);
    handBench(state, scene());
}
BENCHMARK(BM_HandSubmitted)->Arg(50)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_BoardBuild(benchmark::State& state) {
    Scene& s = scene();
    setDragging(s, false);
    for (auto _ : state) {
        BoardBuild built(s.board);
        benchmark::DoNotOptimize(built.layers.data());
        state.PauseTiming();
        for (auto& l : built.layers) l->dispose();
        built.tray->dispose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardBuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* arg : {"50", "20"}) {
        reporter.printRatio(std::string("BM_BoardFrame/") + arg,
                            std::string("BM_HandSubmitted/") + arg,
                            std::string("board frame / hand-submitted floor at ") + arg + " %");
        reporter.printRatio(std::string("BM_DragFrame/") + arg,
                            std::string("BM_HandSubmitted/") + arg,
                            std::string("drag frame / hand-submitted floor at ") + arg + " %");
    }
    benchmark::Shutdown();
    return 0;
}
