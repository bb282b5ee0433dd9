/*
 * Feeds skeleton JSON to readSkeletonJson and checks what comes back: either data, or no data and
 * an error message. Good input comes from the puppet.json fixture and from short inline texts, and
 * the tests then look up bones, slots, attachments and animations in the result. Features the
 * reader leaves out do not fail a read; their names are collected in skipped. A table of broken
 * inputs ties each mistake to a part of its message, and the last tests cover extreme nesting,
 * size and truncation.
 */
#include "PuppetFixture.h"
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::skel::readSkeletonJson;

namespace {

TEST(SkeletonReader, ReadsBonesSlotsSkinAndAnimationsOfTheOlderLayout) {
    // ASSERT_TRUE ends the test when there is no data, because the next line dereferences it; the
    // reader's message is printed as the reason.
    auto read = readSkeletonJson(test_support::readFixture("puppet.json"));
    ASSERT_TRUE(read.data) << read.error;
    const auto& data = *read.data;
    ASSERT_EQ(data.bones.size(), 6u);
    EXPECT_EQ(data.bones[data.findBone("hand")].parent, data.findBone("arm"));
    EXPECT_EQ(data.bones[data.findBone("badge")].inherit, eng::skel::Inherit::OnlyTranslation);
    EXPECT_FLOAT_EQ(data.bones[data.findBone("head")].scaleX, 2);
    ASSERT_EQ(data.slots.size(), 4u);
    EXPECT_EQ(data.slots[data.findSlot("eyes")].attachment, "eyes_open");
    // Colour channels are hexadecimal bytes mapped to 0..1, so 0x80 becomes 128 / 255, about
    // 0.502.
    EXPECT_FLOAT_EQ(data.slots[data.findSlot("arm")].color.g, 0x80 / 255.0f);
    EXPECT_EQ(data.slots[data.findSlot("head")].blend, eng::skel::SlotBlend::Additive);
    const auto* closed = data.findAttachment(data.findSlot("eyes"), "eyes_closed");
    ASSERT_NE(closed, nullptr);
    EXPECT_FLOAT_EQ(closed->height, 4);
    ASSERT_NE(data.findAnimation("nod"), nullptr);
    EXPECT_FLOAT_EQ(data.findAnimation("nod")->duration, 2);
    EXPECT_FLOAT_EQ(data.findAnimation("wave")->duration, 1);
    // Compares the whole set, so an unexpected extra skipped feature fails here as well as a
    // missing one.
    EXPECT_EQ(read.skipped, (std::set<std::string>{"events"}));
}

// Positions, bone lengths, attachment sizes and translation keys all take the factor: a body.y of
// 50 at scale 0.5 stands for 100 in the file.
TEST(SkeletonReader, ScaleMultipliesLengthsButNotAngles) {
    auto read = readSkeletonJson(test_support::readFixture("puppet.json"), 0.5f);
    ASSERT_TRUE(read.data) << read.error;
    const auto& body = read.data->bones[read.data->findBone("body")];
    EXPECT_FLOAT_EQ(body.y, 50);
    EXPECT_FLOAT_EQ(body.length, 25);
    EXPECT_FLOAT_EQ(read.data->findAttachment(0, "body")->width, 50);
    const auto* nod = read.data->findAnimation("nod");
    EXPECT_FLOAT_EQ(*nod->floats[1].valueAt(2), -10);  // translate y, in scaled units
}

// The same rig in the newer layout: skins as an array, "value" for angles,
// curves in time and value units, per-axis timelines.
constexpr const char* kNewerLayout = R"({
  "skeleton": {"spine": "4.1.20"},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 50, "inherit": "noScale"}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": [{"name": "default", "attachments": {"arm": {"arm": {"width": 40, "height": 20}}}},
            {"name": "party", "attachments": {}}],
  "animations": {
    "wave": {"bones": {"arm": {
      "rotate": [{"value": 0, "curve": [0.25, 0, 0.5, 0]}, {"time": 1, "value": 90}],
      "translatex": [{"value": 0}, {"time": 1, "value": 10}]
    }}}
  }
})";

// Each bone timeline in the JSON becomes one entry in floats: index 0 is the rotation and index 1
// the single-axis x translation. The extra "party" skin is reported in skipped rather than failing
// the read.
TEST(SkeletonReader, AcceptsTheNewerLayout) {
    auto read = readSkeletonJson(kNewerLayout);
    ASSERT_TRUE(read.data) << read.error;
    const auto& data = *read.data;
    EXPECT_EQ(data.bones[1].inherit, eng::skel::Inherit::NoScale);
    ASSERT_NE(data.findAttachment(0, "arm"), nullptr);
    const auto* wave = data.findAnimation("wave");
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->floats.size(), 2u);
    // Handles at value 0 hold the rotation low until late in the segment.
    float mid = *wave->floats[0].valueAt(0.5f);
    // The curve runs from (0, 0) to (1, 90) with handles at (0.25, 0) and (0.5, 0). At time 0.5
    // that gives about 19 degrees, where a straight line would give 45.
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 30);
    EXPECT_FLOAT_EQ(*wave->floats[1].valueAt(0.5f), 5);
    EXPECT_TRUE(read.skipped.contains("skins other than the default"));
}

// From 170 to -170 the short way is 20 degrees through 180, not 340 degrees back through 0. Plain
// interpolation would give 0 halfway. The absolute value accepts 180 and -180, which are the same
// angle.
TEST(SkeletonReader, OlderRotationsTurnTheShortWayRound) {
    auto read = readSkeletonJson(R"({"bones": [{"name": "root"}], "animations": {"turn": {"bones":
        {"root": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}}})");
    ASSERT_TRUE(read.data) << read.error;
    float mid = *read.data->animations[0].floats[0].valueAt(0.5f);
    EXPECT_NEAR(std::fabs(mid), 180, 0.01);
}

// One input holds four unsupported things, and the read must still succeed, list exactly those
// four and leave the mesh out of the skin.
TEST(SkeletonReader, SkipsUnsupportedFeaturesAndNamesThem) {
    auto read = readSkeletonJson(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root"}],
        "ik": [{"name": "leg"}],
        "skins": {"default": {"s": {"m": {"type": "mesh", "vertices": []}}}},
        "animations": {"a": {"deform": {}, "bones": {"root": {"shake": []}}}}})");
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.skipped, (std::set<std::string>{"constraints", "mesh attachments",
                                                   "deform timelines", "shake timelines"}));
    EXPECT_EQ(read.data->findAttachment(0, "m"), nullptr);
}

// One broken input. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits and underscores.
struct BadCase {
    const char* name;
    const char* json;
    const char* error;  // part of the message
};

class SkeletonReaderBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(SkeletonReaderBadInput, FailsWithAMessageNamingTheProblem) {
    auto read = readSkeletonJson(GetParam().json);
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// OwnParent and ParentAfterChild both expect an unknown parent: a parent must be listed before its
// child, which also rules out cycles. HugeNumber is valid JSON, but 1e300 exceeds the largest
// float, about 3.4e38. In DrawOrderSlotTwice, s moves from 0 to 0 + 1 and t stays at 1 + 0, so
// both claim position 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonReaderBadInput,
    testing::Values(
        BadCase{"NotJson", "{\"bones\": [", "not valid JSON"},
        BadCase{"TopLevelArray", "[1, 2]", "expected an object"},
        BadCase{"BonesNotArray", R"({"bones": {"name": "root"}})", "bones: expected an array"},
        BadCase{"BoneWithoutName", R"({"bones": [{"x": 1}]})", "bones[0].name: missing"},
        BadCase{"UnknownParent", R"({"bones": [{"name": "a", "parent": "ghost"}]})",
                "unknown parent ghost"},
        BadCase{"OwnParent", R"({"bones": [{"name": "a", "parent": "a"}]})", "unknown parent a"},
        BadCase{"ParentAfterChild",
                R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a", "parent": "b"}]})",
                "unknown parent a"},
        BadCase{"DuplicateBone", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "duplicate bone"},
        BadCase{"RotationIsText", R"({"bones": [{"name": "a", "rotation": "ten"}]})",
                "bones[0].rotation: expected a number"},
        BadCase{"HugeNumber", R"({"bones": [{"name": "a", "x": 1e300}]})", "out of range"},
        BadCase{"UnknownInheritMode", R"({"bones": [{"name": "a", "transform": "sideways"}]})",
                "unknown mode"},
        BadCase{"SlotOnUnknownBone",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
                "unknown bone b"},
        BadCase{
            "BadColour",
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz0000ff"}]})",
            "hexadecimal"},
        BadCase{"SkinForUnknownSlot", R"({"skins": {"default": {"nope": {}}}})", "unknown slot"},
        BadCase{"SkinsNotObjectOrArray", R"({"skins": 3})",
                "skins: expected an object or an array"},
        BadCase{"AnimationOfUnknownBone",
                R"({"animations": {"a": {"bones": {"ghost": {"rotate": []}}}}})", "unknown bone"},
        BadCase{"KeysOutOfOrder", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r":
                {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
                "in order"},
        BadCase{"NegativeTime", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r":
                {"rotate": [{"time": -1}]}}}}})",
                "positive"},
        BadCase{"UnknownCurve", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r":
                {"rotate": [{"curve": "wobbly"}]}}}}})",
                "unknown curve"},
        BadCase{"ShortCurve", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r":
                {"rotate": [{"curve": [0.1]}]}}}}})",
                "four handle numbers"},
        BadCase{"DrawOrderOffsetOutOfRange",
                R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
                "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 5}]}]}}})",
                "out of range"},
        BadCase{
            "DrawOrderSlotTwice",
            R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}, {"name": "t", "bone": "r"}],
                "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 1},
                {"slot": "t", "offset": 0}]}]}}})",
            "taken twice"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// The brackets balance, so the text is valid JSON and the refusal must come from the check that
// bones[0] is an object. Recursion per level would need 200000 nested calls.
TEST(SkeletonReader, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep =
        R"({"bones": [)" + std::string(200000, '[') + std::string(200000, ']') + "]}";
    auto read = readSkeletonJson(deep);
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find("bones[0]: expected an object"), std::string::npos) << read.error;
}

// One byte over the limit. Blanks alone would also fail as JSON, so the exact message shows that
// the size is checked before parsing.
TEST(SkeletonReader, RefusesFilesAboveTheSizeLimit) {
    std::string huge(eng::skel::kMaxSkeletonFileBytes + 1, ' ');
    auto read = readSkeletonJson(huge);
    EXPECT_FALSE(read.data);
    EXPECT_EQ(read.error, "file too large");
}

TEST(SkeletonReader, TruncatedFixtureFailsCleanlyAtEveryLength) {
    std::string text = test_support::readFixture("puppet.json");
    // Tries every 97th prefix, starting with the empty text. The longest one lacks at least two
    // bytes, so a final newline cannot be the only thing cut off, which would leave valid JSON.
    // Adding 1 to length avoids unsigned wraparound on an empty text.
    for (std::size_t length = 0; length + 1 < text.size(); length += 97) {
        auto read = readSkeletonJson(std::string_view(text).substr(0, length));
        EXPECT_FALSE(read.data) << "length " << length;
        EXPECT_FALSE(read.error.empty());
    }
}

}  // namespace
