/*
 * Implements the shared test fixture: it gives each test a private folder, starts a headless
 * session on it, feeds it script text, and answers questions from the live scene or from the
 * in-memory trace. A test launches first, then drives the game through run(), and the two reach
 * helpers must be called in the order level screen, then level one. Counts read from the trace
 * cover everything since it was last cleared, so tests compare before and after where that
 * matters.
 */
#include "GameRun.h"

#include "Classes/GameGlobals.h"
#include "Classes/Mainscreen.h"
#include "Classes/Phase1_toddle_trail.h"
#include "Classes/levelscreen.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/director/DesignCanvas.h"
#include "tests/harness/LevelRun.h"

#include <fstream>
#include <sstream>

namespace {

// Relative to the current directory when PB_SOURCE_DIR is not set.
std::filesystem::path packPath() {
    const char* source = std::getenv("PB_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "build" / "assets";
}

// The generated pack when it was built; otherwise every asset is a placeholder.
std::string assetRoot() {
    // Without the pack the result lies inside a folder that does not exist, so no file can be
    // found there by accident.
    return GameRun::hasAssetPack() ? packPath().string() : (packPath() / "absent").string();
}

// Depth first, each node before its children; the name must match exactly.
void collect(const eng::Node* node, const std::string& image, std::vector<const eng::Node*>& out) {
    if (node->imageName() == image) out.push_back(node);
    for (const auto& child : node->getChildren()) collect(child.get(), image, out);
}

}  // namespace

bool GameRun::hasAssetPack() {
    return std::filesystem::exists(packPath());
}

void GameRun::SetUp() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep tests that run in parallel processes out of
    // each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("game-") + info->test_suite_name() + "-" + info->name() + "-" +
            std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    harness::resetProcess();
}

void GameRun::TearDown() {
    // Without the pack every asset is a placeholder by design.
    if (!hasAssetPack()) allow("");
    harness::expectNoUnexpectedFaults(trace_, allowed_);
    // The session goes before the sink is removed, so whatever it records while closing still has
    // a live trace to go to. The sink must then be cleared, as trace_ dies with the fixture. The
    // folder goes last, when the session no longer uses it.
    session_.reset();
    eng::trace::setSink(nullptr);
    std::filesystem::remove_all(dir_);
}

void GameRun::launch(eng::Size window) {
    app::Options options;
    options.headless = true;
    options.settings = (dir_ / "settings.json").string();
    options.assets = assetRoot();
    options.window = window;
    // Installed before the session exists, so that events from its construction are recorded too.
    eng::trace::setSink(&trace_);
    session_ = std::make_unique<app::Session>(options);
    ASSERT_TRUE(session_->error().empty()) << session_->error();
    // Switched after the session is built but before it launches the game, so the first sounds
    // already reach the recorder.
    sound_ = &eng::useRecordingAudio();
    ASSERT_TRUE(session_->launch());
}

void GameRun::run(const std::string& script) {
    std::istringstream in(script);
    // The whole script is parsed first; a bad line fails the test before any command has run.
    app::ParsedScript parsed = app::parseScript(in);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    session_->runner().runAll(parsed.commands);
}

std::string GameRun::tapOn(const eng::Node* node) {
    // The bounding box is in the parent's space, so the parent's transform is the one to apply,
    // and the node must have a parent. Dividing by the factors gives design points: with a
    // horizontal factor of 0.9375, a centre at 360 becomes 384.
    eng::Rect box = node->getParent()->nodeToWorldTransform().applyToRect(node->boundingBox());
    std::ostringstream line;
    line << "tap " << box.midX() / eng::fx() << " " << box.midY() / eng::fy() << "\n";
    return line.str();
}

std::vector<const eng::Node*> GameRun::withImage(const eng::Node* root, const std::string& image) {
    std::vector<const eng::Node*> out;
    collect(root, image, out);
    return out;
}

int GameRun::effectPlays(const std::string& file) const {
    int plays = 0;
    for (const auto& e : trace_.events("sound")) plays += e["op"] == "play" && e["file"] == file;
    return plays;
}

int GameRun::sceneReplacements(const std::string& layer) const {
    int count = 0;
    for (const auto& e : trace_.events("scene"))
        count += e["op"] == "replace" && e["layer"] == layer;
    return count;
}

eng::Json GameRun::storedSettings() const {
    std::ifstream in(dir_ / "settings.json");
    if (!in) return nullptr;
    return eng::Json::parse(in);
}

void GameRun::reachLevelScreen() {
    // The title screen turns its touches on about 6.2 s after launch; an earlier tap on play would
    // be ignored.
    run("wait 6.5");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    // The level screen appears 0.1 s after the tap and may need up to 2.2 s before it takes
    // touches, so 3 s covers both.
    run(tapOn(title->playButton()) + "wait 3");
    ASSERT_NE(running<levelscreen>(), nullptr);
}

void GameRun::reachLevelOne() {
    auto* levels = running<levelscreen>();
    ASSERT_NE(levels, nullptr);
    run(tapOn(levels->tile(1)) + "wait 3");
    ASSERT_NE(running<Phase1_toddle_trail>(), nullptr);
}
