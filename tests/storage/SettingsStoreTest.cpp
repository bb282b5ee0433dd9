/*
 * Checks how SettingsStore reads, keeps and writes a JSON settings file, judged by the file's
 * text, by values read back and by trace events. The fixture gives every test its own folder and a
 * memory sink, and log messages are read from that same sink, so reports can be counted. A typical
 * test prepares the file, opens a store, changes it, flushes, and looks at the file or opens a
 * second store on it. The order matters: a store takes its values from the file at opening and
 * does not notice what is written there later.
 */
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/SettingsStore.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace eng {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet logging still sends its events to the trace sink, where logLines finds them.
        log::setQuiet(true);
        trace::setSink(&sink);
    }
    // The sink is a member and dies with the fixture, so the global pointer to it is cleared
    // first.
    void TearDown() override { trace::setSink(nullptr); }

    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const Json& event : sink.events("log")) lines.push_back(event["text"]);
        return lines;
    }

    TempFolder folder;
    // Built from folder, which therefore has to be declared above it: members are initialised in
    // declaration order.
    std::filesystem::path file = folder / "settings.json";
    MemoryTraceSink sink;
};

TEST_F(SettingsStoreTest, MissingKeysReadFalseOrZeroAndNothingIsWrittenBeforeAFlush) {
    SettingsStore store(file);
    EXPECT_FALSE(store.getBool("IsFirstTime"));
    EXPECT_EQ(store.getInt("levelNoSeq"), 0);
    EXPECT_EQ(store.getFloat("AdScaleRatio"), 0.0f);
    store.setInt("levelNoSeq", 1);
    // A set changes memory only; the file first appears with a flush. A missing file is also no
    // cause for a log line.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopeningWithTheirTypesInTheFile) {
    {
        SettingsStore store(file);
        store.setBool("IsFirstTime", true);
        store.setInt("levelNoSeq", 3);
        store.setFloat("AdScaleRatio", 1.0f);
        store.setFloat("Half", 0.1f);
        ASSERT_TRUE(store.flush());
    }
    Json json = Json::parse(readText(file));
    EXPECT_TRUE(json["IsFirstTime"].is_boolean());
    EXPECT_TRUE(json["levelNoSeq"].is_number_integer());
    EXPECT_TRUE(json["AdScaleRatio"].is_number_float());
    // The decimal point is what makes the value come back as a float and not as an integer.
    EXPECT_NE(readText(file).find("1.0"), std::string::npos) << readText(file);
    // 0.1f widened to double would print as 0.10000000149011612, so the writer has to use the
    // float's own short form. The comma is there because "levelNoSeq" follows in key order.
    EXPECT_NE(readText(file).find("\"Half\": 0.1,"), std::string::npos) << readText(file);

    SettingsStore reopened(file);
    EXPECT_TRUE(reopened.getBool("IsFirstTime"));
    EXPECT_EQ(reopened.getInt("levelNoSeq"), 3);
    EXPECT_EQ(reopened.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_EQ(reopened.getFloat("Half"), 0.1f);
}

TEST_F(SettingsStoreTest, KeysTheGameDoesNotKnowAreKeptAcrossAFlush) {
    writeText(file, R"({"levelNoSeq": 3, "SomeoneElses": 2.5, "Flag": false, "Count": -4})");
    SettingsStore store(file);
    // A real change is needed: a flush without one leaves the file alone, and the unknown keys
    // would survive without having been written.
    store.setInt("levelNoSeq", 4);
    ASSERT_TRUE(store.flush());
    // Compared as unordered objects: the file's key order is the store's own.
    EXPECT_EQ(nlohmann::json::parse(readText(file)),
              nlohmann::json::parse(
                  R"({"levelNoSeq": 4, "SomeoneElses": 2.5, "Flag": false, "Count": -4})"));
}

TEST_F(SettingsStoreTest, SetsAndFlushesAreTracedWithValuesTypedAsStored) {
    SettingsStore store(file);
    store.setFloat("AdScaleRatio", 1.0f);
    store.setInt("levelNoSeq", 1);
    store.setBool("Ad_Gravity_Bottom", true);
    store.flush();
    std::vector<std::string> lines;
    for (const std::string& line : sink.lines()) {
        // Comparing from "ev" onwards leaves out whatever stands before it on the line.
        std::size_t ev = line.find(R"("ev":"store")");
        if (ev != std::string::npos) lines.push_back(line.substr(ev));
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"("ev":"store","op":"set","key":"AdScaleRatio","value":1.0})");
    EXPECT_EQ(lines[1], R"("ev":"store","op":"set","key":"levelNoSeq","value":1})");
    EXPECT_EQ(lines[2], R"("ev":"store","op":"set","key":"Ad_Gravity_Bottom","value":true})");
    EXPECT_EQ(lines[3], R"("ev":"store","op":"flush"})");
}

TEST_F(SettingsStoreTest, UnreadableFilesAreMovedAsideUnchangedAndTheStoreStartsEmpty) {
    // Covers an empty file, cut-off JSON, plain text, valid JSON that is not an object, and a
    // complete object with text after it.
    const char* contents[] = {"",
                              "{\"levelNoSeq\": 3",
                              "not json at all",
                              "[1, 2]",
                              "3",
                              "\"levelNoSeq\"",
                              "{\"levelNoSeq\": 3} trailing"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        // A new folder for each content, since a second file moved aside in the same one would get
        // a numbered name.
        TempFolder here;
        std::filesystem::path path = here / "settings.json";
        writeText(path, content);
        // Drops the events of the previous content, so that exactly one log line can be expected
        // below.
        sink.clear();
        SettingsStore store(path);
        EXPECT_EQ(store.getInt("levelNoSeq"), 0);
        EXPECT_FALSE(std::filesystem::exists(path));
        std::filesystem::path aside = here / "settings.json.corrupt";
        EXPECT_EQ(readText(aside), content);
        std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];
    }
}

TEST_F(SettingsStoreTest, AFolderNamedAsTheSettingsFileIsNeverMovedAndFlushesFail) {
    // This makes a folder at the settings file's own path; the one inside shows that its contents
    // are left alone too.
    std::filesystem::create_directories(file / "inside");
    SettingsStore store(file);
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside")) << "the folder stays where it is";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
    EXPECT_EQ(store.getInt("levelNoSeq"), 0);
    store.setInt("levelNoSeq", 2);
    EXPECT_FALSE(store.flush()) << "a write that cannot land is reported, not dropped";
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

TEST_F(SettingsStoreTest, ASecondCorruptFileDoesNotOverwriteTheFirstOneMovedAside) {
    // Each opening moves the present file away, which frees the path for the next write. The first
    // free name is taken: the plain suffix, then -2, then -3.
    writeText(file, "first");
    SettingsStore first(file);
    writeText(file, "second");
    SettingsStore second(file);
    writeText(file, "third");
    SettingsStore third(file);
    EXPECT_EQ(readText(folder / "settings.json.corrupt"), "first");
    EXPECT_EQ(readText(folder / "settings.json.corrupt-2"), "second");
    EXPECT_EQ(readText(folder / "settings.json.corrupt-3"), "third");
}

struct WrongTypeCase {
    const char* name;
    const char* file;
};

std::string caseName(const ::testing::TestParamInfo<WrongTypeCase>& info) {
    // GoogleTest builds the test's name from this, so the case names use only letters, digits and
    // underscores.
    return info.param.name;
}

class WrongTypeTest : public SettingsStoreTest,
                      public ::testing::WithParamInterface<WrongTypeCase> {};

// The read of "levelNoSeq" finds a value it cannot use: that key alone reads 0
// and is reported once, and the next write leaves it out; "IsFirstTime" and
// the unknown key stay.
TEST_P(WrongTypeTest, OnlyTheBadKeyIsDroppedAndReported) {
    writeText(file, GetParam().file);
    SettingsStore store(file);
    EXPECT_EQ(store.getInt("levelNoSeq"), 0);
    // The second read shows that the bad value is reported once and not at each read.
    EXPECT_EQ(store.getInt("levelNoSeq"), 0);
    EXPECT_TRUE(store.getBool("IsFirstTime"));
    EXPECT_TRUE(std::filesystem::exists(file));
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"levelNoSeq\""), std::string::npos) << lines[0];
    // The file holds 5 here, so 6 is a change and the flush really writes.
    store.setInt("Other", 6);
    store.flush();
    Json json = Json::parse(readText(file));
    EXPECT_FALSE(json.contains("levelNoSeq"));
    EXPECT_EQ(json["IsFirstTime"], true);
    EXPECT_EQ(json["Other"], 6);
}

// The numbers fail in different ways: 99999999999 and 3e10 are whole but above the int limit of
// 2147483647, and 3.5 is in range but not whole. A bool does not pass as 1 either.
INSTANTIATE_TEST_SUITE_P(
    Files, WrongTypeTest,
    ::testing::Values(
        WrongTypeCase{"string", R"({"levelNoSeq": "3", "IsFirstTime": true, "Other": 5})"},
        WrongTypeCase{"null", R"({"levelNoSeq": null, "IsFirstTime": true, "Other": 5})"},
        WrongTypeCase{"array", R"({"levelNoSeq": [3], "IsFirstTime": true, "Other": 5})"},
        WrongTypeCase{"too_big", R"({"levelNoSeq": 99999999999, "IsFirstTime": true, "Other": 5})"},
        WrongTypeCase{"bool", R"({"levelNoSeq": true, "IsFirstTime": true, "Other": 5})"},
        WrongTypeCase{"fraction", R"({"levelNoSeq": 3.5, "IsFirstTime": true, "Other": 5})"},
        WrongTypeCase{"whole_too_big", R"({"levelNoSeq": 3e10, "IsFirstTime": true, "Other": 5})"}),
    caseName);

// Other tools may write an integer with a decimal point; the store's own
// writer never does.
TEST_F(SettingsStoreTest, AWholeNumberWithADecimalPointReadsAsThatInteger) {
    // 2147483520 is 2^31 - 128, the largest float value that still fits an int.
    writeText(file, R"({"four": 4.0, "minus": -2.0, "zero": 0.0, "big": 2147483520.0})");
    SettingsStore store(file);
    EXPECT_EQ(store.getInt("four"), 4);
    EXPECT_EQ(store.getInt("four"), 4) << "still there after a read";
    EXPECT_EQ(store.getInt("minus"), -2);
    EXPECT_EQ(store.getInt("zero"), 0);
    EXPECT_EQ(store.getInt("big"), 2147483520);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SettingsStoreTest, AFlushWritesTheFileOnlyWhenAValueChangedSinceTheLastWrite) {
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> change;
        bool written;
    };
    const Case cases[] = {
        {"nothing set", [](SettingsStore&) {}, false},
        {"the same int", [](SettingsStore& s) { s.setInt("levelNoSeq", 3); }, false},
        {"the same bool", [](SettingsStore& s) { s.setBool("IsFirstTime", true); }, false},
        {"the same float", [](SettingsStore& s) { s.setFloat("AdScaleRatio", 1.0f); }, false},
        {"another int", [](SettingsStore& s) { s.setInt("levelNoSeq", 2); }, true},
        {"an int where a float was", [](SettingsStore& s) { s.setInt("AdScaleRatio", 1); }, true},
        {"a new key", [](SettingsStore& s) { s.setBool("New", false); }, true},
        {"changed and set back",
         [](SettingsStore& s) {
             // The value ends where it began, yet the flush writes: what counts is that a set
             // changed something, not how the end state compares with the file.
             s.setInt("levelNoSeq", 4);
             s.setInt("levelNoSeq", 3);
         },
         true},
    };
    const std::string stored = R"({"AdScaleRatio": 1.0, "IsFirstTime": true, "levelNoSeq": 3})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(file, stored);
        SettingsStore store(file);
        // Replaced after the store has read its values, so this text is still there afterwards
        // only if the flush did not write.
        writeText(file, "written by someone else");
        sink.clear();
        c.change(store);
        EXPECT_TRUE(store.flush());
        // Holds for the cases without a write as well, since they leave nothing unsaved.
        EXPECT_FALSE(store.isDirty());
        EXPECT_EQ(readText(file) != "written by someone else", c.written);
        EXPECT_EQ(sink.events("store").back()["op"], "flush") << "the call is traced either way";
    }
}

// Two games on one file: B opened it at 3, A saved 4; B's next flush with no
// change of its own leaves A's save in place.
TEST_F(SettingsStoreTest, AStaleStoreFlushingNoChangeLeavesAnotherStoresSave) {
    writeText(file, R"({"IsFirstTime": true, "levelNoSeq": 3})");
    // Both stores open before either saves, so b goes on holding 3 after a has written 4.
    SettingsStore b(file);
    SettingsStore a(file);
    a.setInt("levelNoSeq", a.getInt("levelNoSeq") + 1);
    ASSERT_TRUE(a.flush());
    EXPECT_EQ(b.getInt("levelNoSeq"), 3);
    EXPECT_TRUE(b.flush());
    // A newly opened store reads the file itself, not the memory of a or b.
    EXPECT_EQ(SettingsStore(file).getInt("levelNoSeq"), 4);
}

TEST_F(SettingsStoreTest, LeftoverTemporariesOfAnInterruptedSaveAreRemovedAtOpen) {
    // The pattern removed is the settings file's full name, ".tmp-" and exactly six letters or
    // digits.
    const std::vector<std::string> leftovers = {
        "settings.json.tmp-Ab12Cd", "settings.json.tmp-zzzzzz", "settings.json.tmp-000000"};
    // Near misses of that pattern: five characters, seven, a dot among the six, another file's
    // name, or an X where the dot belongs, which a loose match would let through.
    const std::vector<std::string> kept = {"settings.json.tmp-Ab12C",   "settings.json.tmp-Ab12Cd7",
                                           "settings.json.tmp-Ab.2Cd",  "other.json.tmp-Ab12Cd",
                                           "settings.json.corrupt",     "settings.jsonXtmp-Ab12Cd",
                                           "settings.json.tmp-Ab12Cd~", "notes.txt"};
    for (bool withSettingsFile : {true, false}) {
        SCOPED_TRACE(withSettingsFile ? "beside a settings file" : "with no settings file");
        TempFolder here;
        std::filesystem::path path = here / "settings.json";
        if (withSettingsFile) writeText(path, R"({"levelNoSeq": 2})");
        // Cut-off JSON, as a save stopped halfway would leave it.
        for (const std::string& name : leftovers) writeText(here / name, "{\"levelNoSeq\": ");
        for (const std::string& name : kept) writeText(here / name, "keep");
        // "Folder" has six letters, so the name fits the pattern; it is kept because it is a
        // directory.
        std::filesystem::create_directory(here / "settings.json.tmp-Folder");

        SettingsStore store(path);
        EXPECT_EQ(store.getInt("levelNoSeq"), withSettingsFile ? 2 : 0);
        for (const std::string& name : leftovers)
            EXPECT_FALSE(std::filesystem::exists(here / name)) << name;
        for (const std::string& name : kept) EXPECT_EQ(readText(here / name), "keep") << name;
        EXPECT_TRUE(std::filesystem::is_directory(here / "settings.json.tmp-Folder"));
    }
}

TEST_F(SettingsStoreTest, TheFileHoldsOneKeyALineInKeyOrder) {
    // The keys are out of order here, so the sorted output cannot simply be the input's order.
    writeText(file,
              R"({"levelNoSeq": 3, "Half": 0.1, "AdScaleRatio": 1.0, "Ad_Gravity_Bottom": true})");
    SettingsStore store(file);
    store.setInt("Count", -4);
    ASSERT_TRUE(store.flush());
    // The order is by character code: "AdScaleRatio" precedes "Ad_Gravity_Bottom" because 'S' is
    // lower than '_'. Each key is indented by one tab, and the file ends in a newline.
    EXPECT_EQ(readText(file),
              "{\n\t\"AdScaleRatio\": 1.0,\n\t\"Ad_Gravity_Bottom\": true,\n\t\"Count\": -4,\n"
              "\t\"Half\": 0.1,\n\t\"levelNoSeq\": 3\n}\n");
}

TEST_F(SettingsStoreTest, AFailingWriteIsReportedOnceKeepsTheValuesAndRecovers) {
    // A regular file where the folder should be: no one, root included, can write there.
    writeText(folder / "blocked", "");
    std::filesystem::path blocked = folder / "blocked" / "settings.json";
    SettingsStore store(blocked);
    store.setInt("levelNoSeq", 5);
    EXPECT_FALSE(store.flush());
    // The second attempt fails too but adds no log line, so a flush repeated during play does not
    // flood the log.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.getInt("levelNoSeq"), 5);
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not saved"), std::string::npos) << lines[0];
    auto flushes = sink.events("store");
    // One set and two flushes; index 1 is the first failed flush.
    ASSERT_EQ(flushes.size(), 3u);
    EXPECT_TRUE(flushes[1].contains("error"));

    // With the plain file gone the folder can be created, and the value kept in memory is saved
    // without being set again.
    std::filesystem::remove(folder / "blocked");
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(SettingsStore(blocked).getInt("levelNoSeq"), 5);
}

TEST_F(SettingsStoreTest, FlushIfDirtyWritesOnlyWhatWasNotFlushed) {
    SettingsStore store(file);
    // Nothing to save counts as success, and no file is created for it.
    EXPECT_TRUE(store.flushIfDirty());
    EXPECT_FALSE(std::filesystem::exists(file));
    store.setInt("levelNoSeq", 9);
    EXPECT_TRUE(store.flushIfDirty());
    EXPECT_EQ(SettingsStore(file).getInt("levelNoSeq"), 9);
    // The first flushIfDirty leaves no event, whereas a plain flush is traced even when it writes
    // nothing.
    EXPECT_EQ(sink.events("store").size(), 2u);  // one set, one flush
}

TEST_F(SettingsStoreTest, AFlushLeavesOnlyTheSettingsFileInItsFolder) {
    SettingsStore store(file);
    for (int i = 0; i < 5; ++i) {
        // A different value each time makes all five flushes write, so each has a chance to leave
        // a temporary file behind.
        store.setInt("levelNoSeq", i);
        store.flush();
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, AMissingFolderIsCreatedAtTheFirstFlush) {
    // Two levels are missing, so creating only the last folder would not be enough.
    std::filesystem::path nested = folder / "a" / "b" / "settings.json";
    SettingsStore store(nested);
    store.setBool("IsFirstTime", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(SettingsStore(nested).getBool("IsFirstTime"));
}

}  // namespace
}  // namespace eng
