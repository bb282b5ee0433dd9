/*
 * Checks what a launch does to the world around the game: the language sent to the host, the
 * settings written, the music volume and the first scene. The launch helper starts a
 * GameApplication through a Runtime, and the tests then read the traced events in order or reopen
 * the settings file. A test for a later launch writes that file first, since the launch decides by
 * its content.
 */
#include "Classes/GameApplication.h"
#include "engine/director/Runtime.h"
#include "tests/app/AppFixture.h"

namespace app_test {
namespace {

class LaunchTest : public AppFixture {
protected:
    // App and runtime end with this call. The tests can still look at the results because the
    // director, the sound and the trace sink live outside them.
    bool launch() {
        GameApplication app(makeScene);
        eng::Runtime runtime(app);
        return runtime.start();
    }

    std::vector<std::string> languagesSent() const {
        std::vector<std::string> codes;
        for (const eng::Json& call : events("host")) {
            if (call["method"] == "call_multilang") codes.push_back(call["args"][0]);
        }
        return codes;
    }

    // Store events as "set key=value" and "flush", in order.
    std::vector<std::string> storeOps() const {
        std::vector<std::string> ops;
        for (const eng::Json& e : events("store")) {
            // Values are written as JSON, so a float reads 1.0 and a bool true; the key is taken
            // as a plain string to keep quotes out.
            ops.push_back(e["op"] == "set"
                              ? "set " + e["key"].get<std::string>() + "=" + e["value"].dump()
                              : e["op"].get<std::string>());
        }
        return ops;
    }
};

TEST_F(LaunchTest, AFirstLaunchSendsTheDefaultLanguageStoresTheViewKeysAndOpensLevelOne) {
    ASSERT_TRUE(launch());
    EXPECT_EQ(languagesSent(), std::vector<std::string>{"13"});
    std::vector<eng::Json> host = events("host");
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["class"], "com/tolvane/cubbynestling/cubbynestling");
    EXPECT_EQ(host[0]["sig"], "(Ljava/lang/String;)V");
    // The list fixes the order and the flushes as well: the three view keys are flushed one by
    // one, while IsFirstTime and levelNoSeq share the last flush.
    EXPECT_EQ(storeOps(),
              (std::vector<std::string>{"set AdScaleRatio=1.0", "flush", "set Scale_Ratio=1.0",
                                        "flush", "set Ad_Gravity_Bottom=true", "flush",
                                        "set IsFirstTime=true", "set levelNoSeq=1", "flush"}));
    eng::SettingsStore stored = storedSettings();
    EXPECT_EQ(stored.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_EQ(stored.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(stored.getBool("Ad_Gravity_Bottom"));
    EXPECT_TRUE(stored.getBool("IsFirstTime"));
    EXPECT_EQ(stored.getInt("levelNoSeq"), 1);
    EXPECT_FLOAT_EQ(sound->musicVolume(), 0.5f);
    EXPECT_FALSE(sound->isMusicPlaying());  // the title screen starts the music
}

TEST_F(LaunchTest, TheLaunchRunsTheFirstSceneFromItsFactory) {
    ASSERT_TRUE(launch());
    std::vector<eng::Json> scenes = events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["op"], "run");
    EXPECT_EQ(scenes[0]["layer"], "app_test::FirstLayer");
}

TEST_F(LaunchTest, WithoutAFirstSceneTheLaunchDeclines) {
    // The factory returns an empty pointer, which makes start() return false and leaves the
    // director without a scene.
    GameApplication app([] { return eng::Ptr<eng::Scene>(); });
    eng::Runtime runtime(app);
    EXPECT_FALSE(runtime.start());
    EXPECT_EQ(eng::director().getRunningScene(), nullptr);
}

TEST_F(LaunchTest, ALaterLaunchLeavesTheStoredProgressAlone) {
    // IsFirstTime is true in the file once a first launch has run, so its presence marks the setup
    // as done and the progress of 3 must survive.
    startWithSettings(R"({"IsFirstTime": true, "levelNoSeq": 3})");
    ASSERT_TRUE(launch());
    EXPECT_EQ(storedSettings().getInt("levelNoSeq"), 3);
    // Looks at the writes too, because storing the same value again would not show in the file.
    for (const std::string& op : storeOps()) {
        EXPECT_EQ(op.find("levelNoSeq"), std::string::npos) << op;
        EXPECT_EQ(op.find("IsFirstTime"), std::string::npos) << op;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct LanguageCase {
    const char* name;
    const char* settings;
    std::vector<std::string> sent;
    int languageId;
};

class LanguageTest : public LaunchTest, public ::testing::WithParamInterface<LanguageCase> {};

// The default 13 goes out in every case, and the stored code follows only if IsLocalAppLanguage is
// true. With the flag set, a missing code is sent as 0 and 42 is sent as it is, without a range
// check.
TEST_P(LanguageTest, TheStoredChoiceIsSentAfterTheDefault) {
    startWithSettings(GetParam().settings);
    ASSERT_TRUE(launch());
    EXPECT_EQ(languagesSent(), GetParam().sent);
    EXPECT_EQ(LanguageID, GetParam().languageId);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, LanguageTest,
    ::testing::Values(
        LanguageCase{
            "spanish", R"({"IsLocalAppLanguage": true, "MyLanguageCode": 3})", {"13", "3"}, 3},
        LanguageCase{
            "not_chosen", R"({"IsLocalAppLanguage": false, "MyLanguageCode": 3})", {"13"}, 13},
        LanguageCase{"flag_missing", R"({"MyLanguageCode": 5})", {"13"}, 13},
        LanguageCase{"code_missing", R"({"IsLocalAppLanguage": true})", {"13", "0"}, 0},
        LanguageCase{"out_of_range",
                     R"({"IsLocalAppLanguage": true, "MyLanguageCode": 42})",
                     {"13", "42"},
                     42}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace app_test
