#pragma once
// One headless run of one level, opened straight from the level table: the
// engine's runtime driven through the same runner as `--script` (touches in
// design points, one frame after each input event), a recording sound back
// end, a settings file of its own and an in-memory trace. By default the
// generated pack is decoded for real (art sizes, screenshots); a fixture folder
// with fixed image sizes makes hit zones exact.
//
// When the run ends it fails the test on any fired assertion or any `asset`
// event (missing or bad) that the test did not allow by name.
#include "Classes/GameApplication.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::sdl {
class Offscreen;
}

namespace harness {

// Puts every process-wide service back to its start: director (scheduler,
// touch and back-key dispatch, running scene), clock, random source, texture
// cache, audio back end, settings store, trace sink, asset root, log, and the
// game's globals (those of every level row included).
void resetProcess();

// Fails the current test for every assertion and `asset` event in `trace` that
// no entry of `allowed` names (a substring of the assertion text or the asset name).
void expectNoUnexpectedFaults(const eng::MemoryTraceSink& trace,
                              const std::vector<std::string>& allowed);

// The generated default pack: $PB_ASSET_PACK when set, else the one ./test builds.
std::filesystem::path generatedPack();
bool hasGeneratedPack();
// Where a test writes its screenshot `file`: build/test/screens/ (made if needed).
std::filesystem::path screenshotPath(const std::string& file);

struct ImageSize {
    const char* image;
    int width, height;
};

struct LevelOptions {
    eng::Size window{768, 1024};
    // "levelNoSeq" in the settings file before the level opens; nullopt: no file.
    std::optional<int> storedLevel;
    // The asset root; empty: the generated pack.
    std::filesystem::path assets;
    // Non-empty: images are not decoded; every image is a placeholder of the
    // size given here (64 x 64 when not listed), so zones are exact.
    std::vector<ImageSize> imageSizes;
    bool fixedSizes = false;  // placeholders even with no size listed
    unsigned seed = 1;
};

// The game's own application (background, foreground, the flush at scene
// changes) with a launch that opens the level alone: no first-launch set-up.
class LevelRunBase : private GameApplication {
public:
    using SceneFactory = std::function<eng::Ptr<eng::Scene>()>;

    // Opens level `level` (its row of the level table) as the first scene.
    LevelRunBase(int level, LevelOptions options);
    // Opens the scene `scene` makes (a fixture level), with open_view = `level`.
    LevelRunBase(SceneFactory scene, LevelOptions options, int level = 0);
    ~LevelRunBase() override;
    LevelRunBase(const LevelRunBase&) = delete;
    LevelRunBase& operator=(const LevelRunBase&) = delete;

    // The teardown's allowances: an assertion whose text contains `text`, an
    // asset event naming `name`.
    void allowAssertion(std::string text) { allowed_.push_back(std::move(text)); }
    void allowAsset(std::string name) { allowed_.push_back(std::move(name)); }

    // Input in design points, as script commands.
    void down(float x, float y, int finger = 0);
    void move(float x, float y, int finger = 0);
    void up(float x, float y, int finger = 0);
    void cancel(float x, float y, int finger = 0);
    void tap(float x, float y);
    void tapOn(const eng::Node* node);  // the centre of what it shows now
    void drag(eng::Vec2 from, eng::Vec2 to, float seconds);
    void wait(double seconds);
    void forceRandom(std::vector<unsigned> values);
    void back();
    void background();
    void foreground();
    // Any script lines (one command a line); fails the test on a bad line.
    void script(const std::string& lines);
    // Steps frames until `done` holds; fails the test after `limit` seconds.
    void waitUntil(const std::function<bool()>& done, double limit, const char* what);

    double now() const;
    eng::Layer& layer() const;  // the first layer of the running scene
    eng::Scene* scene() const;

    // Nodes of the running scene showing `image`, in drawing order.
    std::vector<eng::Node*> nodesShowing(const std::string& image) const;
    // The one node showing `image`; fails the test when there is not exactly one.
    eng::Node* node(const std::string& image) const;
    // A node's box in world points, and its centre and position in design points.
    static eng::Rect worldBox(const eng::Node* node);
    static eng::Vec2 designCentre(const eng::Node* node);
    static eng::Vec2 designPosition(const eng::Node* node);

    std::vector<eng::Json> events(std::string_view ev) const { return trace_.events(ev); }
    const eng::MemoryTraceSink& trace() const { return trace_; }
    // Effect files played, in order (stopped ones included), and how often one was.
    const std::vector<std::string>& playedEffects() const { return sound_->playedEffectFiles(); }
    int timesPlayed(const std::string& effect) const;
    // Effect files audible now.
    std::vector<std::string> audibleEffects() const;
    const eng::RecordingSoundBackend& sound() const { return *sound_; }

    // The settings file as it is on disk now (null when absent), and its "levelNoSeq".
    eng::Json storedSettings() const;
    std::optional<int> storedLevelOnDisk() const;
    const std::filesystem::path& settingsFile() const { return settingsFile_; }

    // Draws the current frame offscreen and writes it as a PNG.
    bool screenshot(const std::filesystem::path& file);
    // The colour at a design point of the last screenshot (or render()).
    eng::Color4B pixelAt(eng::Vec2 designPoint) const;
    void render();

private:
    bool applicationDidFinishLaunching() override;
    void input(const app::Command& command);
    eng::sdl::Offscreen& offscreen();

    SceneFactory makeScene_;
    LevelOptions options_;
    std::vector<std::string> allowed_;
    eng::MemoryTraceSink trace_;
    eng::RecordingSoundBackend* sound_ = nullptr;
    std::filesystem::path dir_;
    std::filesystem::path settingsFile_;
    std::unique_ptr<eng::Runtime> runtime_;
    std::unique_ptr<app::ScriptRunner> runner_;
    std::unique_ptr<eng::sdl::Offscreen> offscreen_;
};

// The run of one level class: `level()` is the running layer as that class.
template <class Layer>
class LevelRun : public LevelRunBase {
public:
    explicit LevelRun(int level, LevelOptions options = {})
        : LevelRunBase(level, std::move(options)) {}
    explicit LevelRun(SceneFactory scene, LevelOptions options = {}, int level = 0)
        : LevelRunBase(std::move(scene), std::move(options), level) {}

    Layer& level() const {
        for (const auto& child : scene()->getChildren()) {
            if (auto* found = dynamic_cast<Layer*>(child.get())) return *found;
        }
        throw std::logic_error("the running scene does not hold the level");
    }
    bool touchesOn() const { return level().isTouchEnabled(); }
};

}  // namespace harness
