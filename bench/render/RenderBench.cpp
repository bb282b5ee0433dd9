// Drawing: the same 300 sprites (30 textures, turned, scaled, some
// translucent) at 768 x 1024 offscreen, through the engine and, timed in turn,
// through a plain SDL loop that issues the same calls the engine's renderer picks. Loading: a
// level's 40 PNGs through the texture cache and through SDL_image alone. Prints both ratios at the
// end.
#include "bench/render/BenchImages.h"
#include "bench/render/Paired.h"
#include "bench/render/RatioReporter.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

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

// The engine's offscreen draw against a plain loop issuing the same SDL calls
// (recorded once from the engine's own frame), timed in turn.
void BM_Draw(benchmark::State& state) {
    eng::sdl::Offscreen engine(kWindow);
    bench::PlainSdlFrame plain(kWindow);
    bench::runAgainstPlainSdl(state, engine, plain, [&] { engine.render(); });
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

BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_LoadThroughTextureCache)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadWithSdlImageAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    g_sprites = bench::writeImages(bench::spriteImages());
    g_scene = bench::writeImages(bench::sceneImages());
    buildScene();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printPaired("BM_Draw");
    reporter.printRatio("BM_LoadThroughTextureCache", "BM_LoadWithSdlImageAlone");
    eng::Director::instance().reset();
    eng::setTextureCache(nullptr);
    std::filesystem::remove_all(g_sprites);
    std::filesystem::remove_all(g_scene);
    return 0;
}
