#include "tests/care/CareRun.h"

#include "Classes/Care_View.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/render/FixedSizeTextureCache.h"
#include "engine/sdl/Services.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>

namespace care_test {
namespace {

// Image sizes of the pieces the level hit-tests, so every zone is known exactly.
const struct {
    const char* image;
    int width, height;
} kImageSizes[] = {
    {"careview_diper.png", 100, 80},
    {"careview_creamOnPanel.png", 80, 100},
    {"careview_powderOnPanel.png", 70, 120},
    {"careview_toys_box.png", 110, 90},
    {"careview_tissueBox.png", 100, 90},
    {"careview_tissueBig.png", 90, 80},
    {"careview_milk-bottel.png", 60, 140},
    {"careview_puppy.png", 100, 100},
    {"careview_cat.png", 100, 100},
    {"careview_rabbit.png", 100, 100},
    {"careview_turtle.png", 100, 100},
    {"careview_button.png", 80, 60},
    {"careview_unfoldedPart1.png", 120, 120},
    {"careview_unfoldedPart2.png", 120, 120},
    {"careview_unfoldedPart3.png", 120, 120},
    {"careview_unfoldedPart4.png", 120, 120},
    {"PopUp_Bg.png", 768, 1024},
    {"Care_view_backgrounds_ipad.png", 768, 1024},
};

constexpr float kParkedBeyond = 50000;

std::filesystem::path freshDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("care_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void collect(eng::Node* node, const std::string& image, std::vector<eng::Node*>& out) {
    if (node->imageName() == image) out.push_back(node);
    for (const auto& child : node->getChildren()) collect(child.get(), image, out);
}

}  // namespace

std::filesystem::path generatedPack() {
    if (const char* pack = std::getenv("PB_ASSET_PACK")) return pack;
    return std::filesystem::path(PB_CARE_SOURCE_DIR) / "build/assets";
}

CareRun::CareRun(RunOptions options) : dir_(freshDir()), settingsFile_(dir_ / "settings.json") {
    eng::log::setQuiet(true);
    eng::Director::instance().reset();
    eng::Director::instance().setWinSize(options.window);
    eng::clock().reset();
    eng::seedRandom(1);
    eng::trace::setSink(&trace_);
    if (options.pack.empty()) {
        eng::assets::setRoot(std::filesystem::path(PB_CARE_SOURCE_DIR) / "tests/care/fixtures");
        auto textures = std::make_shared<eng::FixedSizeTextureCache>();
        for (const auto& size : kImageSizes) textures->setSize(size.image, size.width, size.height);
        eng::setTextureCache(textures);
    } else {
        eng::assets::setRoot(options.pack);
        eng::sdl::installServices(false);
    }
    sound_ = &eng::useRecordingAudio();

    if (options.storedLevel) {
        std::ofstream(settingsFile_) << nlohmann::json{{"levelNoSeq", *options.storedLevel}};
    }
    eng::openSettings(settingsFile_);

    runtime_ = std::make_unique<eng::Runtime>(static_cast<eng::Application&>(*this));
    EXPECT_TRUE(runtime_->start());
    auto frame = [this] {
        runtime_->stepFrame();
        return true;
    };
    runner_ =
        std::make_unique<app::ScriptRunner>(*runtime_, app::ScriptRunner::Hooks{frame, {}, [] {}});
}

CareRun::~CareRun() {
    eng::Director::instance().reset();
    eng::trace::setSink(nullptr);
    eng::setAudioBackend(nullptr);
    eng::setTextureCache(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

bool CareRun::applicationDidFinishLaunching() {
    eng::Director::instance().runWithScene(Care_View::scene());
    return true;
}

void CareRun::input(app::Command command) {
    runner_->execute(command);
}

void CareRun::down(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Down, {x, y}, finger});
}

void CareRun::move(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Move, {x, y}, finger});
}

void CareRun::up(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Up, {x, y}, finger});
}

void CareRun::cancel(float x, float y, int finger) {
    input(app::cmd::Touch{app::cmd::TouchPhase::Cancel, {x, y}, finger});
}

void CareRun::tap(float x, float y) {
    input(app::cmd::Tap{{x, y}});
}

void CareRun::wait(double seconds) {
    input(app::cmd::Wait{static_cast<float>(seconds)});
}

void CareRun::forceRandom(std::vector<unsigned> values) {
    input(app::cmd::ForceRandom{std::move(values)});
}

void CareRun::waitForTouches(double limit) {
    for (double waited = 0; !touchesOn() && waited < limit; waited += eng::Runtime::kFrame) {
        runtime_->stepFrame();
    }
    ASSERT_TRUE(touchesOn()) << "the level kept its touches off for " << limit << " s";
}

double CareRun::now() const {
    return eng::clock().now();
}

Care_View& CareRun::level() const {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    for (const auto& child : scene->getChildren()) {
        if (auto* level = dynamic_cast<Care_View*>(child.get())) return *level;
    }
    throw std::logic_error("the running scene holds no care level");
}

bool CareRun::touchesOn() const {
    return level().isTouchEnabled();
}

std::vector<eng::Node*> CareRun::nodesShowing(const std::string& image) const {
    std::vector<eng::Node*> found;
    collect(eng::Director::instance().getRunningScene(), image, found);
    return found;
}

eng::Node* CareRun::node(const std::string& image) const {
    auto found = nodesShowing(image);
    EXPECT_EQ(found.size(), 1u) << "nodes showing " << image;
    return found.empty() ? nullptr : found.front();
}

eng::Vec2 CareRun::designPosition(const eng::Node* node) const {
    eng::Vec2 p = node->getPosition();
    return {p.x / eng::fx(), p.y / eng::fy()};
}

bool CareRun::isParked(const eng::Node* node) const {
    return node->getPositionX() > kParkedBeyond && node->getPositionY() > kParkedBeyond;
}

int CareRun::timesPlayed(const std::string& effect) const {
    int n = 0;
    for (const std::string& file : playedEffects()) n += file == effect;
    return n;
}

std::vector<std::string> CareRun::audibleEffects() const {
    std::vector<std::string> files;
    for (unsigned id : sound_->playingEffects()) files.push_back(sound_->effectFile(id));
    return files;
}

std::optional<int> CareRun::storedLevelOnDisk() const {
    std::ifstream in(settingsFile_);
    if (!in) return std::nullopt;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("levelNoSeq")) return std::nullopt;
    return json["levelNoSeq"].get<int>();
}

}  // namespace care_test
