#pragma once
// The puppet fixture (fixtures/puppet.json): root > body > arm > hand, body >
// head (scaled 2 x 1.5) and body > badge (takes only its parent's
// translation); animations "wave", "nod", "spin", "blink" and "grow".
#include "SceneHarness.h"
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace test_support {

inline std::string readFixture(const std::string& name) {
    std::ifstream in(sourceDir() / "tests/skeleton/fixtures" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::shared_ptr<const eng::skel::SkeletonData> puppetData() {
    auto read = eng::skel::readSkeletonJson(readFixture("puppet.json"));
    EXPECT_TRUE(read.data) << read.error;
    return std::make_shared<const eng::skel::SkeletonData>(read.data ? std::move(*read.data)
                                                                     : eng::skel::SkeletonData{});
}

}  // namespace test_support
