/*
 * Calls the functions the host uses to report back to the game and checks what they leave behind:
 * globals, log lines, message boxes and stored settings. Values are set to something else before
 * each callback in the tables, so a match can only come from the callback itself.
 */
#include "Classes/GameGlobals.h"
#include "Classes/HostCallbacks.h"
#include "engine/host/MessageBox.h"
#include "tests/app/AppFixture.h"

#include <climits>

namespace app_test {
namespace {

using HostCallbacksTest = AppFixture;

TEST_F(HostCallbacksTest, ScaleMyViewStoresTheNumberTheTextStartsWith) {
    // Leading spaces are skipped and reading stops at the first character that does not fit: "7px"
    // gives 7, "3.9" gives 3. Text without a number gives 0, and numbers too large for an int stop
    // at its limits.
    const std::pair<const char*, int> cases[] = {
        {"abc", 0},
        {"", 0},
        {"12", 12},
        {"-5", -5},
        {"7px", 7},
        {" 40", 40},
        {"3.9", 3},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // No case expects -1, so a callback that stores nothing cannot pass, not even where 0 is
        // expected.
        ScalePixels = -1;
        IsScaleWithAnimation = false;
        sink.clear();
        ScaleMyView(text);
        EXPECT_EQ(ScalePixels, expected);
        EXPECT_TRUE(IsScaleWithAnimation);
        EXPECT_EQ(logLines(), std::vector<std::string>{std::to_string(expected) + " View Scale"});
    }
}

// The message serves as both title and text of the box and is compared letter for letter;
// available is the flag the callback must store.
struct AdCallbackCase {
    const char* name;
    void (*callback)();
    const char* message;
    bool available;
};

TEST_F(HostCallbacksTest, AdCallbacksShowTheirMessageAndStoreWhetherAnAdIsReady) {
    const AdCallbackCase cases[] = {
        {"available", isAdColonyAdAvailable, "AdColony ad Available", true},
        {"shown", AdColonyVideoShown, "AdColony Video Compelte", false},
    };
    for (const AdCallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores the opposite value and flushes it, so the file starts out wrong and the store
        // clean. Reading the expected value from the file then proves that the callback both set
        // and flushed it.
        eng::settings().setBool(kKeyIsAdColonyAdAvailable, !c.available);
        eng::settings().flush();
        sink.clear();
        c.callback();
        std::vector<eng::Json> boxes = events("msgbox");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]["title"], c.message);
        EXPECT_EQ(boxes[0]["text"], c.message);
        EXPECT_EQ(storedSettings().getBool(kKeyIsAdColonyAdAvailable), c.available);
        EXPECT_FALSE(eng::settings().isDirty());
    }
}

TEST_F(HostCallbacksTest, TheWindowPresenterIsHandedEachMessageBox) {
    std::vector<std::string> shown;
    eng::setMessageBoxPresenter([&](const std::string& title, const std::string& text) {
        shown.push_back(title + "|" + text);
    });
    isAdColonyAdAvailable();
    // Without a presenter the box is still traced, which is why two events stand against one shown
    // box.
    eng::setMessageBoxPresenter(nullptr);
    AdColonyVideoShown();  // headless: traced only
    EXPECT_EQ(shown, std::vector<std::string>{"AdColony ad Available|AdColony ad Available"});
    EXPECT_EQ(events("msgbox").size(), 2u);
}

}  // namespace
}  // namespace app_test
