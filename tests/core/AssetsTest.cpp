/*
 * Checks how asset names become paths under one root, and what a read gives for good, missing and
 * odd files made in temporary folders. The root and the trace sink are shared by the whole
 * process, so each test sets its own root before its first lookup. A refused name or failed read
 * comes back as an empty optional, and a failed read also leaves a "missing" event in the sink.
 */
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

TEST(Assets, NamesThatLeaveTheRootAreRefused) {
    assets::setRoot("/pack");
    // The last name starts inside the root yet leaves it: "a/.." is the root again, and the second
    // ".." climbs above it.
    for (const char* name : {"", "/etc/passwd", "../secret.png", "a/../../b.png"}) {
        EXPECT_FALSE(assets::resolve(name).has_value()) << name;
    }
    EXPECT_EQ(assets::resolve("home mate Main_sound.png")->string(),
              "/pack/home mate Main_sound.png");
    EXPECT_EQ(assets::resolve("let's stich baby to walk.mp3")->filename(),
              "let's stich baby to walk.mp3");
}

TEST(Assets, ReadReportsMissingFilesAsTraceEvents) {
    auto dir = std::filesystem::temp_directory_path() / "pb_assets_test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the read.
    std::ofstream(dir / "here.txt") << "content";
    assets::setRoot(dir);
    MemoryTraceSink sink;
    trace::setSink(&sink);
    log::setQuiet(true);

    EXPECT_EQ(assets::read("here.txt").value(), "content");
    EXPECT_FALSE(assets::read("gone.png").has_value());
    // The sink lives on this test's stack, so it is detached before it goes; the events it
    // gathered stay readable.
    trace::setSink(nullptr);

    auto events = sink.events("asset");
    // Two reads but one event: the successful read leaves none.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["op"], "missing");
    EXPECT_EQ(events[0]["file"], "gone.png");
}

// Only regular files are read; a FIFO must not block the game waiting for a writer.
TEST(Assets, ReadReportsWhatIsNotARegularFileAsMissing) {
    auto dir = std::filesystem::temp_directory_path() / "pb_assets_kinds_test";
    // A pipe left by an interrupted run would make mkfifo fail, so the folder starts out empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.png");
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    assets::setRoot(dir);
    MemoryTraceSink sink;
    trace::setSink(&sink);
    log::setQuiet(true);
    const char* names[] = {"folder.png", "pipe.png", "folder.png/inside.png"};
    for (const char* name : names) EXPECT_FALSE(assets::read(name).has_value()) << name;
    trace::setSink(nullptr);

    auto events = sink.events("asset");
    ASSERT_EQ(events.size(), std::size(names));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["op"], "missing") << names[i];
        EXPECT_EQ(events[i]["file"], names[i]);
    }
    std::filesystem::remove_all(dir);
}

TEST(Assets, ReadGivesEveryByteOfLargeBinaryAndEmptyFiles) {
    auto dir = std::filesystem::temp_directory_path() / "pb_assets_read_test";
    std::filesystem::create_directories(dir);
    std::string bytes;
    // 3,145,735 bytes, no round buffer size, running through every byte value; the zero bytes
    // among them would cut short a read that treats the data as a C string.
    for (int i = 0; i < (3 << 20) + 7; ++i) bytes += static_cast<char>((i * 131) >> 3);
    std::ofstream(dir / "big.png", std::ios::binary) << bytes;
    std::ofstream(dir / "empty.plist", std::ios::binary).flush();
    assets::setRoot(dir);

    EXPECT_EQ(assets::read("big.png").value(), bytes);
    // An empty file is a success with no bytes, unlike the empty optional of a missing one.
    EXPECT_EQ(assets::read("empty.plist").value(), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
