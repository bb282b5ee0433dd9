/*
 * Opens one game level without a display and lets a test play it and inspect it. The constructor
 * prepares the process-wide services, then starts a runtime whose launch puts the level's scene on
 * the director. Test input passes through the script runner, which uses a frame hook to step that
 * same runtime. Queries read the live scene, the recorded sounds, the trace or the settings file
 * on disk. The services are shared by the whole process, so two runs must not overlap. The
 * destructor checks the trace for faults before it takes the run apart.
 */
#include "tests/harness/LevelRun.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/render/FixedSizeTextureCache.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/Services.h"
#include "engine/services/ProcessReset.h"
#include "engine/storage/Settings.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace harness {
namespace {

// The process id separates parallel test processes and the counter separates runs within one: the
// second run of process 412 gets level_run_412_1. Clearing first drops what an earlier process
// with the same id left behind.
std::filesystem::path freshDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("level_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Depth first with the parent ahead of its children, so `out` follows the order of the tree.
// Hidden nodes are collected too.
void collect(eng::Node* node, const std::string& image, std::vector<eng::Node*>& out) {
    if (node->imageName() == image) out.push_back(node);
    for (const auto& child : node->getChildren()) collect(child.get(), image, out);
}

bool allowedBy(const std::vector<std::string>& allowed, const std::string& text) {
    for (const std::string& entry : allowed) {
        if (text.find(entry) != std::string::npos) return true;
    }
    return false;
}

constexpr std::string_view kAssertionPrefix = "assertion failed: ";

}  // namespace

void resetProcess() {
    eng::resetProcessServices();
    eng::log::setQuiet(true);
    restoreInitialGameState();
}

// Log events count only when they start with the assertion prefix, while asset events count
// whatever they say. The failures are non-fatal, so one pass reports them all.
void expectNoUnexpectedFaults(const eng::MemoryTraceSink& trace,
                              const std::vector<std::string>& allowed) {
    for (const eng::Json& e : trace.events("log")) {
        std::string text = e.value("text", "");
        if (!text.starts_with(kAssertionPrefix) || allowedBy(allowed, text)) continue;
        ADD_FAILURE() << "unexpected " << text;
    }
    for (const eng::Json& e : trace.events("asset")) {
        std::string name = e.value("file", "");
        if (allowedBy(allowed, name)) continue;
        ADD_FAILURE() << "unexpected asset event: " << e.dump();
    }
}

std::filesystem::path generatedPack() {
    if (const char* pack = std::getenv("PB_ASSET_PACK")) return pack;
    return std::filesystem::path(PB_HARNESS_SOURCE_DIR) / "build/assets";
}

// Looks for the marker file, so a pack folder without it counts as absent.
bool hasGeneratedPack() {
    return std::filesystem::exists(generatedPack() / ".complete");
}

std::filesystem::path screenshotPath(const std::string& file) {
    auto dir = std::filesystem::path(PB_HARNESS_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    return dir / file;
}

// The factory copies `level` and looks the scene up only when the launch calls it, after the
// process has been reset.
LevelRunBase::LevelRunBase(int level, LevelOptions options)
    : LevelRunBase([level] { return levelScene(level); }, std::move(options), level) {}

// `settingsFile_` is built from `dir_`, so `dir_` must stay declared ahead of it in the class.
LevelRunBase::LevelRunBase(SceneFactory scene, LevelOptions options, int level)
    : GameApplication(nullptr),
      makeScene_(std::move(scene)),
      options_(std::move(options)),
      dir_(freshDir()),
      settingsFile_(dir_ / "settings.json") {
    // Comes first, because a later reset would undo the settings made below.
    resetProcess();
    eng::Director::instance().setWinSize(options_.window);
    eng::seedRandom(options_.seed);
    // Set before the level loads, so that faults during loading reach the teardown check.
    eng::trace::setSink(&trace_);
    eng::assets::setRoot(options_.assets.empty() ? generatedPack() : options_.assets);
    if (options_.fixedSizes || !options_.imageSizes.empty()) {
        auto textures = std::make_shared<eng::FixedSizeTextureCache>();
        for (const ImageSize& size : options_.imageSizes) {
            textures->setSize(size.image, size.width, size.height);
        }
        eng::setTextureCache(textures);
    } else {
        eng::sdl::installServices(false);
    }
    sound_ = &eng::useRecordingAudio();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // settings open it. A stored level of 3 writes {"levelNoSeq":3}.
    if (options_.storedLevel) {
        std::ofstream(settingsFile_) << nlohmann::json{{"levelNoSeq", *options_.storedLevel}};
    }
    eng::openSettings(settingsFile_);
    open_view = RunningPhase = level;

    // The cast is needed because the base is private: `make_unique` could not do the conversion
    // itself.
    runtime_ = std::make_unique<eng::Runtime>(static_cast<GameApplication&>(*this));
    // Fatal gtest assertions cannot be used in a constructor, so a failed start is recorded and
    // construction goes on.
    EXPECT_TRUE(runtime_->start());
    auto frame = [this] {
        runtime_->stepFrame();
        return true;
    };
    auto shot = [this](const std::string& file) { return offscreen().screenshot(file); };
    runner_ = std::make_unique<app::ScriptRunner>(*runtime_,
                                                  app::ScriptRunner::Hooks{frame, shot, [] {}});
}

LevelRunBase::~LevelRunBase() {
    // Runs before anything is torn down, so events raised by the teardown itself are not judged.
    expectNoUnexpectedFaults(trace_, allowed_);
    offscreen_.reset();
    // The runner refers to the runtime and has to go before it.
    runner_.reset();
    runtime_.reset();
    // The store stays open (and clean) for the application's own end; the
    // next run's reset replaces it.
    eng::director().reset();
    // Pending settings are written while their folder still exists.
    eng::settings().flushIfDirty();
    // The sink is a member of this object and must not stay installed after it is gone.
    eng::trace::setSink(nullptr);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

bool LevelRunBase::applicationDidFinishLaunching() {
    auto scene = makeScene_();
    if (!scene) {
        ADD_FAILURE() << "level " << open_view << " has no scene in the level table";
        return false;
    }
    connectEngineServices();
    eng::director().runWithScene(scene);
    return true;
}

void LevelRunBase::input(const app::Command& command) {
    runner_->execute(command);
}

void LevelRunBase::down(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Down, {x, y}, finger});
}

void LevelRunBase::move(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Move, {x, y}, finger});
}

void LevelRunBase::up(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Up, {x, y}, finger});
}

void LevelRunBase::cancel(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Cancel, {x, y}, finger});
}

void LevelRunBase::tap(float x, float y) {
    input(app::cmd::Tap{{x, y}});
}

// The centre is worked out at the time of the call, so a moving node is hit where it is now.
// `node` must not be null.
void LevelRunBase::tapOn(const eng::Node* node) {
    eng::Vec2 at = designCentre(node);
    tap(at.x, at.y);
}

void LevelRunBase::drag(eng::Vec2 from, eng::Vec2 to, float seconds) {
    input(app::cmd::Drag{from, to, seconds});
}

void LevelRunBase::wait(double seconds) {
    input(app::cmd::Wait{static_cast<float>(seconds)});
}

void LevelRunBase::forceRandom(std::vector<unsigned> values) {
    input(app::cmd::ForceRandom{std::move(values)});
}

void LevelRunBase::back() {
    input(app::cmd::Back{});
}

void LevelRunBase::background() {
    input(app::cmd::Background{});
}

void LevelRunBase::foreground() {
    input(app::cmd::Foreground{});
}

// The whole text is parsed before anything runs, so one bad line means no command is executed. The
// fatal assertion leaves this function only; the calling test carries on.
void LevelRunBase::script(const std::string& lines) {
    std::istringstream in(lines);
    app::ParsedScript parsed = app::parseScript(in);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    runner_->runAll(parsed.commands);
}

// Time is counted in game frames, not by the wall clock. A condition that already holds costs no
// frame, and one met by the last frame still passes. `done` is called again for the final check,
// so it should have no side effects.
void LevelRunBase::waitUntil(const std::function<bool()>& done, double limit, const char* what) {
    for (double waited = 0; !done() && waited < limit; waited += eng::Runtime::kFrame) {
        runtime_->stepFrame();
    }
    ASSERT_TRUE(done()) << what << ": not within " << limit << " s";
}

double LevelRunBase::now() const {
    return eng::clock().now();
}

eng::Scene* LevelRunBase::scene() const {
    eng::Scene* running = eng::director().getRunningScene();
    if (!running) throw std::logic_error("no scene is running");
    return running;
}

// Searches the scene's direct children only.
eng::Layer& LevelRunBase::layer() const {
    for (const auto& child : scene()->getChildren()) {
        if (auto* found = dynamic_cast<eng::Layer*>(child.get())) return *found;
    }
    throw std::logic_error("the running scene holds no layer");
}

std::vector<eng::Node*> LevelRunBase::nodesShowing(const std::string& image) const {
    std::vector<eng::Node*> found;
    collect(scene(), image, found);
    return found;
}

// With no match the result is null, with several it is the first. Both fail the test without
// stopping it, so callers may still receive null.
eng::Node* LevelRunBase::node(const std::string& image) const {
    auto found = nodesShowing(image);
    EXPECT_EQ(found.size(), 1u) << "nodes showing " << image;
    return found.empty() ? nullptr : found.front();
}

// A bounding box is in the parent's space, hence the parent's transform; without a parent the box
// is used as it stands.
eng::Rect LevelRunBase::worldBox(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->nodeToWorldTransform().applyToRect(node->boundingBox())
                  : node->boundingBox();
}

// Divides out the horizontal and vertical design scales separately: with fx() at 2, world x 800
// becomes design x 400.
eng::Vec2 LevelRunBase::designCentre(const eng::Node* node) {
    eng::Rect box = worldBox(node);
    return {box.midX() / eng::fx(), box.midY() / eng::fy()};
}

// Reads the position relative to the parent, so for a nested node it is not a place on the screen,
// unlike `designCentre`.
eng::Vec2 LevelRunBase::designPosition(const eng::Node* node) {
    eng::Vec2 p = node->getPosition();
    return {p.x / eng::fx(), p.y / eng::fy()};
}

int LevelRunBase::timesPlayed(const std::string& effect) const {
    int n = 0;
    for (const std::string& file : playedEffects()) n += file == effect;
    return n;
}

std::vector<std::string> LevelRunBase::audibleEffects() const {
    std::vector<std::string> files;
    for (unsigned id : sound_->playingEffects()) files.push_back(sound_->effectFile(id));
    return files;
}

// An unreadable file gives null and malformed text gives a discarded value instead of an
// exception.
eng::Json LevelRunBase::storedSettings() const {
    std::ifstream in(settingsFile_);
    if (!in) return nullptr;
    return eng::Json::parse(in, nullptr, false);
}

// The object test also turns away the null and discarded results of `storedSettings`. A fractional
// number is accepted and truncated, so 3.7 reads as 3.
std::optional<int> LevelRunBase::storedLevelOnDisk() const {
    eng::Json json = storedSettings();
    if (!json.is_object() || !json.contains("levelNoSeq") || !json["levelNoSeq"].is_number()) {
        return std::nullopt;
    }
    return json["levelNoSeq"].get<int>();
}

// Created on first use, so a run that draws nothing does not set up a renderer.
eng::sdl::Offscreen& LevelRunBase::offscreen() {
    if (!offscreen_) offscreen_ = std::make_unique<eng::sdl::Offscreen>(options_.window);
    return *offscreen_;
}

bool LevelRunBase::screenshot(const std::filesystem::path& file) {
    return offscreen().screenshot(file);
}

void LevelRunBase::render() {
    offscreen().render();
}

// Before the first drawing there is no image to read, and a default colour comes back.
eng::Color4B LevelRunBase::pixelAt(eng::Vec2 designPoint) const {
    if (!offscreen_) return {};
    return offscreen_->pixelAt(eng::designPoint(designPoint));
}

}  // namespace harness
