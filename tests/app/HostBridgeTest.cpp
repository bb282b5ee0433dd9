/*
 * Checks the path from the game's demoClass operations through eng::host() to whatever answers
 * them. A call goes to a registered method or to the resolver, and it leaves a "host" event in the
 * trace whether or not it was answered, so the tests read that trace to see class, method,
 * signature, arguments and the found flag. AppFixture clears the host before a test; those that
 * need answers register a method, set a resolver or install the desktop host. The last test covers
 * notifications, which use a center of their own.
 */
#include "Classes/demoClass.h"
#include "app/DesktopHost.h"
#include "engine/host/HostCalls.h"
#include "engine/host/Notifications.h"
#include "tests/app/AppFixture.h"

#include <functional>

namespace app_test {
namespace {

using HostBridgeTest = AppFixture;

// The handler proves that the arguments arrive, the trace that the call was recorded. The event is
// compared as a whole, so a field added to it fails here; its time is 0.0 because the fixture
// reset the clock and no frame has run.
TEST_F(HostBridgeTest, ARegisteredMethodGetsItsArgumentsAndTheCallIsTracedAsFound) {
    std::vector<eng::HostArgs> received;
    eng::host().registerMethod("a/B", "m", "(Ljava/lang/String;)V",
                               [&](const eng::HostArgs& args) { received.push_back(args); });
    EXPECT_TRUE(eng::host().call("a/B", "m", "(Ljava/lang/String;)V", {"13"}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], eng::HostArgs{"13"});
    std::vector<eng::Json> calls = events("host");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], eng::Json({{"t", 0.0},
                                   {"ev", "host"},
                                   {"class", "a/B"},
                                   {"method", "m"},
                                   {"sig", "(Ljava/lang/String;)V"},
                                   {"args", {"13"}},
                                   {"found", true}}));
}

TEST_F(HostBridgeTest, ACallNothingAnswersIsSkippedAndTracedAsNotFound) {
    int calls = 0;
    eng::host().registerMethod("a/B", "m", "()V", [&](const eng::HostArgs&) { ++calls; });
    // Same class and method, another signature: a different method.
    EXPECT_FALSE(eng::host().call("a/B", "m", "(I)V"));
    // The class differs here while method and signature match. Together with the call above this
    // shows that a method is found by all three parts, not by its name alone.
    EXPECT_FALSE(eng::host().call("a/C", "m", "()V"));
    EXPECT_EQ(calls, 0);
    std::vector<eng::Json> traced = events("host");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0]["found"], false);
    EXPECT_EQ(traced[1]["found"], false);
}

TEST_F(HostBridgeTest, AResolverAnswersWhatIsNotRegistered) {
    std::vector<std::string> asked;
    // The resolver has the same shape as callStatic in the JNI host. What it returns becomes both
    // the result of call() and the found flag in the trace, so returning false is enough to mark a
    // call as skipped.
    eng::host().setResolver([&](const std::string& cls, const std::string& method,
                                const std::string&, const eng::HostArgs&) {
        asked.push_back(cls + "." + method);
        return method == "known";
    });
    EXPECT_TRUE(eng::host().call("x/Y", "known", "()V"));
    EXPECT_FALSE(eng::host().call("x/Y", "unknown", "()V"));
    EXPECT_EQ(asked, (std::vector<std::string>{"x/Y.known", "x/Y.unknown"}));
    EXPECT_EQ(events("host")[0]["found"], true);
    EXPECT_EQ(events("host")[1]["found"], false);
}

// One row of the table below: the operation to run and the host call it must produce. The call is
// a std::function so that each row can bind its own arguments, such as 13 or -4 for the language.
struct BridgeCall {
    const char* name;
    std::function<void()> call;
    const char* classPath;
    const char* method;
    const char* signature;
    eng::HostArgs args;
};

TEST_F(HostBridgeTest, EachBridgeOperationCallsItsHostMethod) {
    // Most operations use a signature that returns the host object, though the callers get nothing
    // back from it. The signature is part of the lookup, so it must match the Java method exactly,
    // return type included.
    const char* objectSig = "()Lcom/tolvane/cubbynestling/cubbynestling;";
    const char* hostClass = "com/tolvane/cubbynestling/cubbynestling";
    // The language code travels as decimal text, sign included: -4 becomes "-4". The popup rows
    // show that the bool picks one of two methods and is not passed as an argument.
    const BridgeCall calls[] = {
        {"language",
         [] { demoClass::My_LanguageCodeIs(13); },
         hostClass,
         "call_multilang",
         "(Ljava/lang/String;)V",
         {"13"}},
        {"language -4",
         [] { demoClass::My_LanguageCodeIs(-4); },
         hostClass,
         "call_multilang",
         "(Ljava/lang/String;)V",
         {"-4"}},
        {"show more",
         [] { demoClass::ORBPromotion_ShowMoreButton(); },
         hostClass,
         "showMore",
         objectSig,
         {}},
        {"hide more",
         [] { demoClass::ORBPromotion_HideMoreButton(); },
         hostClass,
         "hideMore",
         objectSig,
         {}},
        {"popup on",
         [] { demoClass::ORBPromotion_ShowHomeScreenPopup(true); },
         hostClass,
         "mainScreenTrue",
         objectSig,
         {}},
        {"popup off",
         [] { demoClass::ORBPromotion_ShowHomeScreenPopup(false); },
         hostClass,
         "mainScreenFalse",
         objectSig,
         {}},
        {"interstitial",
         [] { demoClass::ShowFullScreenAd(); },
         kHostActivityClass,
         "showInterstitialAd",
         "()V",
         {}},
        {"exit", [] { demoClass::RequestExit(); }, hostClass, "getInstance", objectSig, {}},
    };
    for (const BridgeCall& c : calls) {
        SCOPED_TRACE(c.name);
        // Drops the events of the rows before, so the size check proves that this operation made
        // exactly one host call.
        sink.clear();
        c.call();
        std::vector<eng::Json> traced = events("host");
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0]["class"], c.classPath);
        EXPECT_EQ(traced[0]["method"], c.method);
        EXPECT_EQ(traced[0]["sig"], c.signature);
        // Wrapped in Json because the trace holds the arguments as a JSON array; for an operation
        // without arguments both sides are empty arrays.
        EXPECT_EQ(traced[0]["args"], eng::Json(c.args));
        EXPECT_EQ(traced[0]["found"], false);  // no host installed: skipped
    }
}

// What the level screen does when a level is entered.
TEST_F(HostBridgeTest, EnteringALevelTurnsThePopupOffBeforeHidingThePromotionButton) {
    installDesktopHost();
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    demoClass::ORBPromotion_HideMoreButton();
    std::vector<std::string> methods;
    for (const eng::Json& call : events("host")) {
        methods.push_back(call["method"]);
        EXPECT_EQ(call["found"], true);
    }
    // Compares names in the order they were traced, so swapping the two operations fails even
    // though both would still be found.
    EXPECT_EQ(methods, (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
}

TEST_F(HostBridgeTest, TheDesktopHostAnswersEveryCallAndOnlyTheExitRequestEndsTheRun) {
    installDesktopHost();
    demoClass::My_LanguageCodeIs(3);
    demoClass::ORBPromotion_ShowMoreButton();
    demoClass::ORBPromotion_HideMoreButton();
    demoClass::ORBPromotion_ShowHomeScreenPopup(true);
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    // Checked after six operations and before the exit request, since the end state afterwards
    // could not tell which call had caused it.
    EXPECT_FALSE(eng::director().hasEnded());
    demoClass::RequestExit();
    EXPECT_TRUE(eng::director().hasEnded());
    std::vector<eng::Json> calls = events("host");
    // Six operations plus the exit request make seven. The count matters because the loop below
    // would pass on an empty list.
    ASSERT_EQ(calls.size(), 7u);
    for (const eng::Json& call : calls) EXPECT_EQ(call["found"], true) << call.dump();
}

TEST_F(HostBridgeTest, NotificationsReachTheSubscribersOfTheirNameUntilTheyUnsubscribe) {
    // A local center keeps these subscribers apart from the shared one returned by
    // eng::notifications().
    eng::NotificationCenter center;
    std::vector<std::string> heard;
    // Only this subscription is kept, since unsubscribe takes the value that subscribe returned.
    auto first = center.subscribe("event_come_to_foreground", [&] { heard.push_back("first"); });
    center.subscribe("event_come_to_foreground", [&] { heard.push_back("second"); });
    center.subscribe("other", [&] { heard.push_back("other"); });
    center.post("event_come_to_foreground");
    center.unsubscribe(first);
    center.post("event_come_to_foreground");
    center.post("nobody listens");
    // The first post reaches both subscribers in the order they subscribed, the second one only
    // the remaining subscriber. "other" is never posted, and a name without subscribers does
    // nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

}  // namespace
}  // namespace app_test
