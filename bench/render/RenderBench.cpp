// Drawing: the same 300 sprites (30 textures, turned, scaled, some
// translucent) at 768 x 1024 offscreen, through the engine and through a plain
// SDL loop that issues the same quads. Loading: a level's 40 PNGs through the
// texture cache and through SDL_image alone. Prints both ratios at the end.
#include "bench/render/BenchImages.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kSprites = 300;
constexpr eng::Size kWindow{768, 1024};

std::filesystem::path g_sprites, g_scene;

// The benchmark scene, built once through the real texture cache.
void buildScene() {
    eng::Director::instance().reset();
    eng::assets::setRoot(g_sprites);
    eng::setTextureCache(std::make_shared<eng::sdl::SdlTextureCache>());
    auto scene = eng::Scene::create();
    eng::Random pick(5);
    auto images = bench::spriteImages();
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = eng::Sprite::create(images[static_cast<std::size_t>(i) % images.size()].name);
        sprite->setPosition(static_cast<float>(pick.unit() * kWindow.width),
                            static_cast<float>(pick.unit() * kWindow.height));
        sprite->setRotation(static_cast<float>(pick.unit() * 360));
        sprite->setScale(static_cast<float>(0.5 + pick.unit()),
                         static_cast<float>(0.5 + pick.unit()));
        if (i % 4 == 0) sprite->setOpacity(140);
        scene->addChild(sprite);
    }
    eng::Director::instance().runWithScene(scene);
}

void BM_DrawThroughEngine(benchmark::State& state) {
    eng::sdl::Offscreen offscreen(kWindow);
    for (auto _ : state) offscreen.render();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same quads as the engine draws, worked out once, issued straight to SDL.
void BM_DrawPlainSdl(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex vertices[4];
    };
    std::vector<Quad> quads;
    std::map<const eng::Texture*, SDL_Texture*> uploaded;
    for (const auto& child : eng::Director::instance().getRunningScene()->getChildren()) {
        auto* sprite = static_cast<eng::Sprite*>(child.get());
        const auto& texture = static_cast<const eng::sdl::SdlTexture&>(*sprite->getTexture());
        SDL_Texture*& gpu = uploaded[&texture];
        if (!gpu) {
            gpu =
                SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(texture.pixels()));
            SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
        }
        eng::AffineTransform m = sprite->nodeToWorldTransform();
        eng::Size size = sprite->getContentSize();
        SDL_Color tint{255, 255, 255, sprite->getOpacity()};
        auto corner = [&](float x, float y, float u, float v) {
            eng::Vec2 p = m.apply({x, y});
            return SDL_Vertex{{p.x, kWindow.height - p.y}, tint, {u, v}};
        };
        quads.push_back({gpu,
                         {corner(0, 0, 0, 1), corner(size.width, 0, 1, 1),
                          corner(size.width, size.height, 1, 0), corner(0, size.height, 0, 0)}});
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Quad& q : quads) {
            SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, q.texture, q.vertices, 4, indices, 6);
        }
        SDL_RenderPresent(renderer);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

void BM_LoadThroughTextureCache(benchmark::State& state) {
    eng::assets::setRoot(g_scene);
    auto images = bench::sceneImages();
    for (auto _ : state) {
        eng::sdl::SdlTextureCache cache;
        for (const auto& image : images) benchmark::DoNotOptimize(cache.addImage(image.name));
    }
}

void BM_LoadWithSdlImageAlone(benchmark::State& state) {
    auto images = bench::sceneImages();
    for (auto _ : state) {
        for (const auto& image : images) {
            SDL_Surface* surface = IMG_Load((g_scene / image.name).c_str());
            benchmark::DoNotOptimize(surface);
            SDL_FreeSurface(surface);
        }
    }
}

BENCHMARK(BM_DrawThroughEngine)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawPlainSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadThroughTextureCache)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadWithSdlImageAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per iteration to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    g_sprites = bench::writeImages(bench::spriteImages());
    g_scene = bench::writeImages(bench::sceneImages());
    buildScene();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        auto x = reporter.seconds.find(a), y = reporter.seconds.find(b);
        if (x == reporter.seconds.end() || y == reporter.seconds.end() || y->second == 0) return;
        std::printf("%s / %s = %.3f (time per iteration)\n", a, b, x->second / y->second);
    };
    ratio("BM_DrawThroughEngine/min_time:2.000", "BM_DrawPlainSdl/min_time:2.000");
    ratio("BM_LoadThroughTextureCache/min_time:2.000", "BM_LoadWithSdlImageAlone/min_time:2.000");
    eng::Director::instance().reset();
    eng::setTextureCache(nullptr);
    std::filesystem::remove_all(g_sprites);
    std::filesystem::remove_all(g_scene);
    return 0;
}
