/*
 * Checks that skeleton data read from the same name, text and scale is shared between its holders,
 * and only for as long as one of them keeps it.
 */
#include "engine/skeleton/SharedSkeletonData.h"

#include <gtest/gtest.h>

using eng::skel::readSharedSkeleton;

namespace {

constexpr const char* kBone = R"({"bones": [{"name": "root", "length": 2}], "events": {}})";

TEST(SharedSkeletonData, OneReadServesEveryHolderOfTheSameFile) {
    auto first = readSharedSkeleton("a.json", kBone, 1);
    auto second = readSharedSkeleton("a.json", kBone, 1);
    ASSERT_TRUE(first.data);
    // Compares the pointers: both results must hold the very same object, not equal copies.
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(second.skipped, first.skipped);
    EXPECT_EQ(second.skipped.count("events"), 1u);
}

TEST(SharedSkeletonData, ADifferentScaleTextOrNameIsReadAfresh) {
    auto held = readSharedSkeleton("b.json", kBone, 1);
    ASSERT_TRUE(held.data);
    // held is still alive here, so sharing by name alone would return length 2 instead of 2 * 2 =
    // 4.
    auto scaled = readSharedSkeleton("b.json", kBone, 2);
    ASSERT_TRUE(scaled.data);
    EXPECT_FLOAT_EQ(scaled.data->bones[0].length, 4);
    auto changed = readSharedSkeleton("b.json", R"({"bones": [{"name": "hip"}]})", 2);
    ASSERT_TRUE(changed.data);
    EXPECT_EQ(changed.data->bones[0].name, "hip");
    auto other = readSharedSkeleton("c.json", kBone, 1);
    EXPECT_NE(other.data, held.data);
    EXPECT_FLOAT_EQ(held.data->bones[0].length, 2);
}

TEST(SharedSkeletonData, NothingIsKeptOnceTheLastHolderLetsGo) {
    std::weak_ptr<const eng::skel::SkeletonData> watched =
        readSharedSkeleton("d.json", kBone, 1).data;
    // The returned result died with the statement above, so expiry proves that no owning reference
    // is kept elsewhere.
    EXPECT_TRUE(watched.expired());
    auto again = readSharedSkeleton("d.json", kBone, 1);
    EXPECT_TRUE(again.data);
}

TEST(SharedSkeletonData, AFileThatDoesNotReadGivesItsErrorEachTime) {
    // The second round makes sure a failed read is not remembered as a success or stripped of its
    // error.
    for (int i = 0; i < 2; ++i) {
        auto read = readSharedSkeleton("e.json", R"({"bones": 3})", 1);
        EXPECT_FALSE(read.data);
        EXPECT_NE(read.error.find("bones: expected an array"), std::string::npos) << read.error;
    }
}

}  // namespace
