/*
 * Pins down the text of trace lines and the order in which random draws come out. A formatted line
 * takes its time from the caller, an emitted one from the engine clock. Sink, clock and the two
 * random streams are shared by the process, so the tests reset or reseed them before relying on
 * their values.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Trace, LineCarriesTimeWithThreeDecimalsThenEventThenFieldsInOrder) {
    Json fields = {{"op", "set"}, {"key", "levelNoSeq"}, {"value", 2}};
    EXPECT_EQ(trace::formatLine(1.5, "store", fields),
              R"({"t":1.500,"ev":"store","op":"set","key":"levelNoSeq","value":2})");
}

TEST(Trace, FloatsKeepTheirDecimalPoint) {
    EXPECT_EQ(trace::formatLine(0, "store", {{"value", 1.0}}),
              R"({"t":0.000,"ev":"store","value":1.0})");
}

TEST(Trace, EmitStampsTheEngineClockAndLogLinesAreTraced) {
    MemoryTraceSink sink;
    trace::setSink(&sink);
    // Without the reset, time left over from an earlier test would add to the 0.25.
    clock().reset();
    clock().advance(0.25);
    log::setQuiet(true);
    log::game("%d View Scale", 7);
    trace::setSink(nullptr);
    auto events = sink.events("log");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["text"], "7 View Scale");
    EXPECT_DOUBLE_EQ(events[0]["t"].get<double>(), 0.25);
}

TEST(Random, SameSeedSameSequenceAndForcedValuesComeFirst) {
    Random a(42), b(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next(), b.next());
    a.force(5);
    a.force(0);
    EXPECT_EQ(a.next(), 5u);
    // Forced values leave in the order they went in, and 0 counts as a value like any other.
    EXPECT_EQ(a.next(), 0u);
    EXPECT_EQ(a.next(), b.next());  // the sequence resumes where it was
}

TEST(Random, ForcedValuesReachTheGameWhateverTheEffectsDraw) {
    seedRandom(3);
    random().force(4);
    // A hundred effect draws leave the forced 4 in place because effects draw from a stream of
    // their own.
    for (int i = 0; i < 100; ++i) effectsRandom().next();
    EXPECT_EQ(random().next(), 4u);

    seedRandom(3);
    unsigned first = effectsRandom().next();
    seedRandom(3);
    EXPECT_EQ(effectsRandom().next(), first) << "one seed fixes both streams";
}

}  // namespace
}  // namespace eng
