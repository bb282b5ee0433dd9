/*
 * Checks an analytics hit from its encoded query string to the log lines of its completion, using
 * a local HTTP server. The fixture launches the game on a 720 x 1280 window; a typical test sets
 * the endpoint and tracking id, sends a hit through a reporter and steps frames until the HTTP
 * client has nothing in flight. The outcome is read from the server's request lines and from the
 * trace sink of AppFixture. Two tests let applicationWillExit wait for the hit in place of the
 * frame loop.
 */
#include "Classes/GoogleAnalytics.h"
#include "engine/director/Runtime.h"
#include "engine/net/HttpClient.h"
#include "tests/app/AppFixture.h"
#include "tests/net/LoopbackServer.h"

#include <chrono>
#include <thread>

namespace app_test {
namespace {

using eng::testing::LoopbackServer;

// The level 3 hit on a 720 x 1280 window with tracking id `tid` as it must
// appear in the request, already encoded.
std::string levelThreeHit(const std::string& tid) {
    // The tracking id goes in twice, as tid and at the end of cid, so a change to its encoding
    // shows in both places. The query has 15 keys, which the test on added keys counts.
    return "/collect?v=1&ul=en-us&t=appview&sr=720x1280&an=Cubby%20Nestling&a=448166238&tid=" +
           tid + "&aid=com.tolvane.cubbynestling&cid=Cubby%20Nestling" + tid +
           "&_u=.sB&av=1.0.1&_v=ma1b3&cd=level_3_care_view&qt=2500&z=185";
}

class GoogleAnalyticsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Comes after the base SetUp, which resets the director. The size ends up in the sr field
        // of the hit, so levelThreeHit depends on it.
        eng::director().setWinSize({720, 1280});
        ASSERT_TRUE(runtime.start());
    }
    void TearDown() override {
        // Endpoint and tracking id are set through static methods and belong to no single
        // reporter, so a value left here would carry over into the next test.
        GoogleAnalytics::setEndpoint("");
        GoogleAnalytics::setTrackingId("");
        // Runs before the base TearDown detaches the trace sink.
        eng::http().drain(5);
        AppFixture::TearDown();
    }

    // Runs frames until the hit's completion was delivered (at most 5 s of real time).
    bool runFramesUntilCompleted() {
        // Real time is used for the limit because the server answers on its own schedule, however
        // many frames have run. With nothing in flight the loop is skipped and the result is true
        // at once, so the hit has to be sent before this is called.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (eng::http().inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            runtime.stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks the client again, so a completion delivered by the last frame before the deadline
        // still counts as success.
        return eng::http().inFlight() == 0;
    }

    // The runtime is built on the app, so the app must be declared first; members are destroyed in
    // reverse order, which ends the runtime before the app.
    GameApplication app{makeScene};
    eng::Runtime runtime{app};
};

TEST_F(GoogleAnalyticsTest, TheLevelThreeHitReachesTheServerExactlyAsBuilt) {
    LoopbackServer server;
    GoogleAnalytics::setEndpoint(server.url());
    GoogleAnalytics::setTrackingId("UA-12345-6");
    auto reporter = GoogleAnalytics::create();
    reporter->call_google_analytics("level_3_care_view");
    ASSERT_TRUE(runFramesUntilCompleted());
    EXPECT_EQ(server.requestLines(),
              std::vector<std::string>{"GET " + levelThreeHit("UA-12345-6") + " HTTP/1.1"});
    std::vector<eng::Json> http = events("http");
    // Two events make up one answered hit: the first carries the URL and tag as sent, the second
    // the status.
    ASSERT_EQ(http.size(), 2u);
    EXPECT_EQ(http[0]["url"], server.url() + levelThreeHit("UA-12345-6"));
    EXPECT_EQ(http[0]["tag"], "POST test1");
    EXPECT_EQ(http[1]["status"], 200);
    // The whole log is compared, so the launch in SetUp must not log a line of its own.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"POST test1 completed",
                                                    "HTTP Status Code: 200, tag = POST test1",
                                                    "Success. Thank You"}));
}

TEST_F(GoogleAnalyticsTest, ATrackingIdFromOutsideCannotAddQueryKeys) {
    std::vector<std::string> tids, keys;
    // The handler records the query as the server decodes it, while requestLines gives the raw
    // text; the test needs both to show that encoding and decoding cancel out.
    LoopbackServer server([&](const httplib::Request& request, httplib::Response& response) {
        tids.push_back(request.get_param_value("tid"));
        for (const auto& [key, value] : request.params) keys.push_back(key);
        response.set_content("ok", "text/plain");
    });
    GoogleAnalytics::setEndpoint(server.url());
    // The id holds characters with a meaning in a query. Encoded, the space becomes %20, & becomes
    // %26, = becomes %3D and % becomes %25, so "&x=2" stays part of the value and no key x
    // appears.
    GoogleAnalytics::setTrackingId("UA 1&x=2 %");
    GoogleAnalytics::create()->call_google_analytics("level_3_care_view");
    ASSERT_TRUE(runFramesUntilCompleted());
    EXPECT_EQ(
        server.requestLines(),
        std::vector<std::string>{"GET " + levelThreeHit("UA%201%26x%3D2%20%25") + " HTTP/1.1"});
    EXPECT_EQ(tids, std::vector<std::string>{"UA 1&x=2 %"});
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "x"), 0);
    EXPECT_EQ(keys.size(), 15u);
}

TEST_F(GoogleAnalyticsTest, WithoutAnEndpointTheHitIsOnlyTraced) {
    GoogleAnalytics::setTrackingId("UA-1");
    GoogleAnalytics::create()->call_google_analytics("level_3_care_view");
    // Checked without running a frame: the hit was never handed to the network, and its one trace
    // event holds the bare path with no server in front.
    EXPECT_EQ(eng::http().inFlight(), 0u);
    std::vector<eng::Json> http = events("http");
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http[0]["op"], "send");
    EXPECT_EQ(http[0]["method"], "GET");
    EXPECT_EQ(http[0]["url"], levelThreeHit("UA-1"));
    EXPECT_EQ(http[0]["tag"], "POST test1");
}

TEST_F(GoogleAnalyticsTest, TheCompletionArrivesAfterTheReportersSceneWasReplaced) {
    LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
        // Holds the answer back until openGate, so the scene can be replaced while the request is
        // surely unfinished.
        server.waitAtGate();
        response.set_content("ok", "text/plain");
    });
    GoogleAnalytics::setEndpoint(server.url());
    // A weak pointer observes the reporter without keeping it alive. The inner block ends the
    // test's own strong references, which leaves the scene and the request as holders.
    std::weak_ptr<GoogleAnalytics> watch;
    {
        auto levelScreen = makeScene();
        auto reporter = GoogleAnalytics::create();
        watch = reporter;
        levelScreen->addChild(reporter);
        eng::director().replaceScene(levelScreen);
        reporter->call_google_analytics("level_3_care_view");
    }
    // Waits until the request has reached the handler, so that the scene change below falls in the
    // middle of the hit.
    server.awaitWaiting(1);
    eng::director().replaceScene(makeScene());  // the level replaces the level screen
    runtime.stepFrame();
    EXPECT_FALSE(watch.expired());  // the request holds the reporter
    server.openGate();
    ASSERT_TRUE(runFramesUntilCompleted());
    EXPECT_TRUE(watch.expired());
    std::vector<std::string> lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Success. Thank You"), lines.end());
}

TEST_F(GoogleAnalyticsTest, AtTheEndOfARunAHitInFlightIsAwaitedAndItsCompletionDelivered) {
    LoopbackServer server;
    GoogleAnalytics::setEndpoint(server.url());
    GoogleAnalytics::create()->call_google_analytics("level_3_care_view");
    // No frame is stepped here, so the wait of up to 5 seconds and the delivery of the completion
    // both have to happen inside this call.
    app.applicationWillExit(5);
    EXPECT_EQ(eng::http().inFlight(), 0u);
    std::vector<std::string> lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Success. Thank You"), lines.end());
}

TEST_F(GoogleAnalyticsTest, AtTheEndOfARunAHitThatIsNotAnsweredInTimeIsAbandoned) {
    LoopbackServer server(
        [&](const httplib::Request&, httplib::Response&) { server.waitAtGate(); });
    GoogleAnalytics::setEndpoint(server.url());
    GoogleAnalytics::create()->call_google_analytics("level_3_care_view");
    server.awaitWaiting(1);
    // The gate stays closed, so the 0.2 seconds run out. The log then holds the abandon message
    // alone, with no completion lines.
    app.applicationWillExit(0.2);
    EXPECT_EQ(logLines(),
              std::vector<std::string>{"exit: 1 HTTP request(s) still in flight are abandoned"});
}

TEST_F(GoogleAnalyticsTest, AnUnreachableEndpointIsOnlyLogged) {
    int closedPort = 0;
    {
        // Borrows a port the system gave out and closes the server at the end of the block, so
        // that nothing is listening there when the hit is sent.
        LoopbackServer gone;
        closedPort = gone.port();
    }
    GoogleAnalytics::setEndpoint("http://127.0.0.1:" + std::to_string(closedPort));
    GoogleAnalytics::create()->call_google_analytics("level_1_walking_view");
    ASSERT_TRUE(runFramesUntilCompleted());
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "POST test1 completed");
    // Without an answer there is no HTTP status, and 0 is reported in its place.
    EXPECT_EQ(lines[1], "HTTP Status Code: 0, tag = POST test1");
    EXPECT_EQ(lines[2], "response failed");
    // rfind with position 0 tests for a prefix; the text after it depends on the network error and
    // is left open.
    EXPECT_EQ(lines[3].rfind("error buffer: ", 0), 0u) << lines[3];
}

TEST_F(GoogleAnalyticsTest, TheEnvironmentStandsInForSettingsLeftEmpty) {
    LoopbackServer server;
    ::setenv("CUBBY_ANALYTICS_URL", server.url().c_str(), 1);
    ::setenv("CUBBY_TRACKING_ID", "UA-ENV", 1);
    GoogleAnalytics::setEndpoint("");
    GoogleAnalytics::setTrackingId("");
    // Both paths are built while the variables are set and compared after they are removed. The
    // second one shows that an id given by setTrackingId wins over the environment.
    std::string fromEnvironment = GoogleAnalytics::hitPath("level_3_care_view");
    GoogleAnalytics::create()->call_google_analytics("level_3_care_view");
    ASSERT_TRUE(runFramesUntilCompleted());
    GoogleAnalytics::setTrackingId("UA-GIVEN");
    std::string given = GoogleAnalytics::hitPath("level_3_care_view");
    ::unsetenv("CUBBY_ANALYTICS_URL");
    ::unsetenv("CUBBY_TRACKING_ID");
    EXPECT_EQ(fromEnvironment, levelThreeHit("UA-ENV"));
    EXPECT_EQ(given, levelThreeHit("UA-GIVEN"));
    EXPECT_EQ(server.requestLines(),
              std::vector<std::string>{"GET " + levelThreeHit("UA-ENV") + " HTTP/1.1"});
}

TEST_F(GoogleAnalyticsTest, TheWindowSizeIsTruncatedToWholePoints) {
    // 768.9 becomes 768, where rounding would give 769. The & on both sides of the searched text
    // rules out further digits.
    eng::director().setWinSize({768.9f, 1024.2f});
    std::string path = GoogleAnalytics::hitPath("x");
    EXPECT_NE(path.find("&sr=768x1024&"), std::string::npos) << path;
}

TEST_F(GoogleAnalyticsTest, TheReporterIsALayerThatTakesTouches) {
    EXPECT_TRUE(GoogleAnalytics::create()->isTouchEnabled());
}

}  // namespace
}  // namespace app_test
