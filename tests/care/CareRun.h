#pragma once
// One headless run of the care level: the engine's runtime driven frame by
// frame with touches given in design points, images of known sizes (so the hit
// zones are known), the small fixture skeleton, a recording sound back end, a
// settings file of its own and an in-memory trace.
#include "app/ScriptRunner.h"
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/core/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/Runtime.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Care_View;

namespace care_test {

struct RunOptions {
    eng::Size window{768, 1024};
    // "levelNoSeq" in the settings file before the level opens; nullopt: no file.
    std::optional<int> storedLevel = 3;
    // An asset pack whose images are decoded for real (screenshots); empty: the
    // fixture skeleton with images of the known sizes below.
    std::filesystem::path pack;
};

// The generated default pack: $PB_ASSET_PACK when set, else the one ./test builds.
std::filesystem::path generatedPack();

class CareRun : private eng::Application {
public:
    explicit CareRun(RunOptions options = {});
    ~CareRun() override;

    // Input in design points; each event is delivered in the next frame and
    // one frame passes after it, as in a script.
    void down(float x, float y, int finger = 0);
    void move(float x, float y, int finger = 0);
    void up(float x, float y, int finger = 0);
    // The system takes the touch away (the app leaving the foreground).
    void cancel(float x, float y, int finger = 0);
    void tap(float x, float y);
    void wait(double seconds);
    // The next draws of the random source return these values.
    void forceRandom(std::vector<unsigned> values);
    // Lets frames pass until the level takes touches again (at most `limit` seconds).
    void waitForTouches(double limit = 10);

    double now() const;
    Care_View& level() const;
    bool touchesOn() const;

    // Every node showing `image`, in drawing order of the tree.
    std::vector<eng::Node*> nodesShowing(const std::string& image) const;
    // The one node showing `image`; fails the test when there is not exactly one.
    eng::Node* node(const std::string& image) const;
    // A node's position in design points.
    eng::Vec2 designPosition(const eng::Node* node) const;
    bool isParked(const eng::Node* node) const;

    std::vector<eng::Json> events(std::string_view ev) const { return trace_.events(ev); }
    // Effect files played, in order (stopped ones included).
    const std::vector<std::string>& playedEffects() const { return sound_->playedEffectFiles(); }
    int timesPlayed(const std::string& effect) const;
    // Sound-effect files audible now.
    std::vector<std::string> audibleEffects() const;
    const eng::RecordingSoundBackend& sound() const { return *sound_; }

    // The settings file as it is on disk now.
    std::optional<int> storedLevelOnDisk() const;

private:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    void input(app::Command command);

    eng::MemoryTraceSink trace_;
    eng::RecordingSoundBackend* sound_ = nullptr;
    std::filesystem::path dir_;
    std::filesystem::path settingsFile_;
    std::unique_ptr<eng::Runtime> runtime_;
    // Input goes through the same runner as `--script`.
    std::unique_ptr<app::ScriptRunner> runner_;
};

// The design point where a tool sits on its panel, as the tests see it.
namespace at {
inline constexpr eng::Vec2 kDiaperButton{84.61f, 869.47f};
inline constexpr eng::Vec2 kCreamJar{77.59f, 731.58f};
inline constexpr eng::Vec2 kPowderBottle{72.62f, 568.84f};
inline constexpr eng::Vec2 kToyBox{61.60f, 394.21f};
inline constexpr eng::Vec2 kTissueBox{68.62f, 203.59f};
inline constexpr eng::Vec2 kMilkBottle{611.63f, 309.27f};
inline constexpr eng::Vec2 kPuppy{67.65f, 850.45f};
inline constexpr eng::Vec2 kCat{77.59f, 651.66f};
inline constexpr eng::Vec2 kBackToTools{116.49f, 117.57f};
inline constexpr eng::Vec2 kOpenFlaps[] = {
    {209.32f, 567.98f}, {554.79f, 585.91f}, {211.37f, 365.25f}, {558.68f, 390.11f}};
// Finger points whose lifted tool rectangle meets a target.
inline constexpr eng::Vec2 kOnNose{440, 505};
inline constexpr eng::Vec2 kOnNose2{446, 510};
inline constexpr eng::Vec2 kOffNose{300, 300};
inline constexpr eng::Vec2 kOnMouth{452, 517};
inline constexpr eng::Vec2 kOnCreamSpots[] = {{425, 606}, {340, 503}, {447, 397}};
inline constexpr eng::Vec2 kOnPowderA{360, 330};
inline constexpr eng::Vec2 kOnPowderB{495, 320};
inline constexpr eng::Vec2 kNowhere{600, 800};
}  // namespace at

}  // namespace care_test
