// The whole evening, step by step, as the trace shows it, and the return to the
// level screen with the progress it stored.
#include "tests/bedtime/Evening.h"

#include "Classes/PageScrollLayer.h"
#include "Classes/levelscreen.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

constexpr const char* kSong = "the wheels on the bus.mp3";
constexpr const char* kTitleMusic = "cubby_nest_Ui_Screen 1.mp3";

// The event of kind `ev` with `op` (and `file`) first seen at or after `from`.
eng::Json eventAfter(const BedtimeRun& run, std::string_view ev, std::string_view op,
                     std::string_view file, double from) {
    // The far end of 1e9 s leaves the range open. With an empty file the first event with the op
    // matches, as needed for volume changes, which are looked up without a file.
    for (const eng::Json& e : eventsBetween(run, ev, from, 1e9)) {
        if (e.value("op", "") == op && (file.empty() || e.value("file", "") == file)) return e;
    }
    return nullptr;
}

// Stored 10, the evening raises the progress to 11; stored 12, the player is already further, so
// nothing is written and 12 stays.
struct StoredCase {
    const char* name;
    int stored;
    bool written;  // the level writes "levelNoSeq"
    int after;     // "levelNoSeq" on disk after the evening
};

class WholeEvening : public ::testing::TestWithParam<StoredCase> {};

// Each step's returned time is the base for the checks that follow it. Sounds that answer a touch
// in the same frame are held to 1 ms, while those started by a timer get kTolerance, one and a
// half frames.
TEST_P(WholeEvening, EveryStepAnswersAndTheLevelReturnsByItself) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    const StoredCase& c = GetParam();
    BedtimeRun run(kLevel, withStored(c.stored));

    double put = bringBookToBed(run);
    EXPECT_NEAR(firstTime(run, "sound", "play", "BOOK PUT.mp3"), put, 1e-3);

    double tapped = tapOpenBook(run);
    EXPECT_NEAR(firstTime(run, "sound", "play", "turn the pages .mp3"), put + 0.1, kTolerance);
    // Long enough for the song, which starts 0.1 s after the tap, to be in the trace.
    run.wait(0.2);
    double reading = firstTime(run, "music", "play", kSong);
    EXPECT_NEAR(reading, tapped + 0.1, kTolerance);
    eng::Json song = eventAfter(run, "music", "play", kSong, 0);
    // The default is the opposite of what is expected, so an event without the field fails instead
    // of passing; the loop checks further down do the same.
    EXPECT_EQ(song.value("loop", true), false);
    eng::Json volume = eventAfter(run, "music", "volume", {}, reading);
    EXPECT_NEAR(volume.value("t", 0.0), reading, 1e-3);
    EXPECT_DOUBLE_EQ(volume.value("value", 0.0), 1.0);
    for (const char* loop : {"page turn.mp3", "BABY clapping AMILE ani.mp3"}) {
        eng::Json play = eventAfter(run, "sound", "play", loop, reading);
        EXPECT_NEAR(play.value("t", 0.0), reading, 1e-3) << loop;
        EXPECT_EQ(play.value("loop", false), true) << loop;
    }

    double ended = waitForReadingEnd(run);
    EXPECT_NEAR(ended, reading + 116.0, kTolerance);
    std::vector<eng::Json> atEnd = soundAndMusicFrom(run, ended);
    // The indexing below needs four events, so the test stops here if there are fewer.
    ASSERT_GE(atEnd.size(), 4u);
    EXPECT_EQ(atEnd[0].value("op", ""), "play");
    EXPECT_EQ(atEnd[0].value("file", ""), kTitleMusic);
    EXPECT_EQ(atEnd[0].value("loop", false), true);
    EXPECT_EQ(atEnd[1].value("op", ""), "volume");
    EXPECT_DOUBLE_EQ(atEnd[1].value("value", 0.0), 0.5);
    // The stop comes before the prompt: it silences the two reading loops, and in the other order
    // it would cut the prompt off as well. The audible list below confirms that the prompt alone
    // is left.
    EXPECT_EQ(atEnd[2].value("op", ""), "stop_all");
    EXPECT_EQ(atEnd[3].value("file", ""), "baby is about to sleep .mp3");
    EXPECT_TRUE(run.audibleEffects() == std::vector<std::string>{"baby is about to sleep .mp3"});

    double picked = pickUpClosedBook(run);
    EXPECT_NEAR(firstTime(run, "sound", "play", "book close.mp3"), picked, 1e-3);
    run.move(kPutAwayMarker.x, kPutAwayMarker.y);
    // Taken after the move and before the lift, because reaching the marker is what drops the
    // book. The steps are written out here since putBookAway returns the drop's time but not the
    // pick-up's.
    double dropped = run.now() - kFrame;
    run.up(kPutAwayMarker.x, kPutAwayMarker.y);
    run.wait(0.2);
    EXPECT_NEAR(firstTime(run, "sound", "play", "cover the baby .mp3"), dropped + 0.1, kTolerance);

    // The blanket waits for its turn, 1.5 s after the drop.
    run.wait(1.0 - (run.now() - dropped));
    eng::Vec2 blanket = inside(run.level().piece(Piece::FoldedBlanket));
    run.tap(blanket.x, blanket.y);
    EXPECT_EQ(run.timesPlayed("blanket put.mp3"), 0) << "too early, 1 s after the drop";
    // Taps again from 1.6 s after the drop. The early tap made no sound, so the first blanket
    // sound in the trace belongs to this one.
    double covered = coverBaby(run, dropped);
    double blanketAt = firstTime(run, "sound", "play", "blanket put.mp3");
    EXPECT_NEAR(blanketAt, covered, 1e-3);
    EXPECT_GE(blanketAt, dropped + 1.5 - 1e-3);
    run.wait(0.4);
    EXPECT_NEAR(firstTime(run, "sound", "play", "switch off the lamp .mp3"), blanketAt + 0.3,
                kTolerance);

    double lamp = switchOffLamp(run);
    // Passes the 1.2 s mark, when the second snore and the sleeping animation start.
    run.wait(1.4);
    // The lamp time is given as both ends, so only particles created in the frame of the tap are
    // found, in trace order.
    std::vector<eng::Json> particles = eventsBetween(run, "particle", lamp, lamp);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].value("file", ""), "Sleeping_Star_Particle.plist");
    EXPECT_NEAR(particles[0].value("x", 0.0), 702, 0.01);
    EXPECT_NEAR(particles[0].value("y", 0.0), 540, 0.01);
    EXPECT_EQ(particles[1].value("file", ""), "Sleeping_Particle.plist");
    EXPECT_NEAR(particles[1].value("x", 0.0), 416, 0.01);
    EXPECT_NEAR(particles[1].value("y", 0.0), 650, 0.01);
    // The two snore files differ only in letter case and start at different times, so the names
    // have to be compared exactly.
    eng::Json loudSnore = eventAfter(run, "sound", "play", "SNORING.mp3", lamp);
    EXPECT_NEAR(loudSnore.value("t", 0.0), lamp + 0.1, kTolerance);
    EXPECT_EQ(loudSnore.value("loop", false), true);
    eng::Json snore = eventAfter(run, "sound", "play", "snoring.mp3", lamp);
    EXPECT_NEAR(snore.value("t", 0.0), lamp + 1.2, kTolerance);
    EXPECT_EQ(snore.value("loop", false), true);
    // Stays null unless the animation was set after the lamp tap, which the assertion below
    // catches. If it was set more than once, the last one is kept and its time checked.
    eng::Json sleeping;
    for (const eng::Json& e : eventsBetween(run, "anim", lamp, run.now())) {
        if (e.value("name", "") == "sleeping") sleeping = e;
    }
    ASSERT_FALSE(sleeping.is_null());
    EXPECT_NEAR(sleeping.value("t", 0.0), lamp + 1.2, kTolerance);
    EXPECT_EQ(sleeping.value("loop", false), true);

    // Together with the 1.4 s above this reaches at least 11.4 s after the lamp, past the return
    // at 11.2 s.
    run.wait(10.0);
    // In this order, 11.2 s after the lamp: the progress, its flush, silence, the level screen.
    const double back = lamp + 11.2;
    // Reduces the events around the return to short texts, so that one comparison checks both
    // their content and their order. Stores, the stop of all sounds and scene changes are kept;
    // other kinds in the window are passed over.
    std::vector<std::string> closing;
    for (const eng::Json& e : eventsBetween(run, "", back - kTolerance, back + kTolerance)) {
        std::string ev = e.value("ev", ""), op = e.value("op", "");
        if (ev == "store" && op == "set") {
            EXPECT_EQ(e.value("key", ""), "levelNoSeq");
            EXPECT_TRUE(e["value"].is_number_integer()) << e.dump();
            closing.push_back("set " + e["value"].dump());
        } else if (ev == "store" || (ev == "sound" && op == "stop_all")) {
            closing.push_back(op);
        } else if (ev == "scene") {
            closing.push_back("scene " + op + " " + e.value("layer", ""));
        }
    }
    std::vector<std::string> expected{"flush", "stop_all", "scene replace levelscreen"};
    // The flush is expected in both cases, but the set comes before it only when the progress has
    // grown: "set 11" for a stored 10, none for a stored 12.
    if (c.written) expected.insert(expected.begin(), "set " + std::to_string(c.after));
    EXPECT_EQ(closing, expected);
    EXPECT_TRUE(run.audibleEffects().empty()) << "no snore goes on after the level";
    EXPECT_EQ(run.storedLevelOnDisk(), c.after);

    // A cast to a reference throws when the type is wrong, so the test fails here if the current
    // layer is not the level screen.
    auto& screen = dynamic_cast<levelscreen&>(run.layer());
    EXPECT_EQ(screen.scrollLayer()->currentPage(), 1) << "the page of levels 7-11";
    EXPECT_EQ(screen.tile(11)->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Bedtime, WholeEvening,
                         ::testing::Values(StoredCase{"first_time", 10, true, 11},
                                           StoredCase{"replayed", 12, false, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bedtime_test
