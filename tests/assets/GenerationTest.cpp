/*
 * Runs the pack generator on small manifests written inline and inspects the files it leaves in
 * scratch folders. Most tests follow one path: parse() turns text into entries, freshDir()
 * supplies an empty folder, generate() writes the pack there, and the test reads the results back
 * as bytes, through cairo or from the report's warnings. A few call the sound, voice and particle
 * functions directly. The scratch folders share a prefix with the process id in it, by which a
 * global environment finds and removes them at the end.
 */
#include "tests/assets/ManifestFixture.h"
#include "tools/assetgen/lib/ContactSheet.h"
#include "tools/assetgen/lib/Generator.h"
#include "tools/assetgen/lib/Particles.h"
#include "tools/assetgen/lib/Sounds.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// The closing underscore matters: without it, process 12 would also match and delete the folders
// of process 123.
std::string scratchPrefix() {
    return "pb_assetgen_" + std::to_string(getpid()) + "_";
}

// Removes this process's scratch folders when the tests are done.
class ScratchCleanup : public ::testing::Environment {
public:
    // googletest calls this once after the last test has run, so the folders can still be looked
    // at while tests are in progress.
    void TearDown() override {
        for (auto& entry : fs::directory_iterator(fs::temp_directory_path()))
            if (entry.path().filename().string().rfind(scratchPrefix(), 0) == 0)
                fs::remove_all(entry.path());
    }
};
// Registered during static initialisation, before the tests start. googletest takes ownership of
// the environment and deletes it, so nothing here may.
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

// Returns a folder that exists and is empty. Asking twice for the same name wipes what the first
// call held, so a test that needs two folders must use two names. The name has to begin with
// scratchPrefix(), or the clean-up will not find it.
fs::path freshDir(const std::string& name) {
    // The process id keeps runs from several build folders at once apart.
    fs::path dir =
        fs::temp_directory_path() / ("pb_assetgen_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A parse failure is recorded but does not stop the calling test, which goes on with whatever
// entries were read.
std::vector<Entry> parse(const std::string& text) {
    std::vector<Entry> entries;
    std::string error;
    EXPECT_TRUE(parseManifest(text, entries, error)) << error;
    return entries;
}

// Gives the tests one common set of options; the result, the report and the error text pass
// through untouched for the caller to judge.
bool generate(const std::vector<Entry>& entries, const fs::path& dir, Report& report,
              std::string& error) {
    Options options;
    options.outDir = dir;
    options.jobs = 2;
    options.progress = false;
    return generatePack(entries, options, report, error);
}

// A sample of every output kind the pack writes.
const char* const kSample =
    "[sample]\n"
    "English.png | title | 230x100 | text=\"Cubby Nestling\"\n"
    "Hindi.png | title | 230x100 | text=\"नन्हा घोंसला\" font=\"Noto Sans Devanagari\"\n"
    "bathview_sponge.png | emoji | 60x50 | e=🧽 tint=pink\n"
    "phase2_backgrounds_ipad.png | scene | 96x128 | scene=bathroom\n"
    "Hidden_Swing_Img.png | hidden | 20x30\n"
    "level mate level_%d.png [1-2] | tile | 60x58 | n=$1 e=👣\n"
    "particle_star.png | shape | 16x16 | shape=star c=yellow\n"
    "tool_Completion.plist | particle | - | effect=burst texture=particle_star.png\n"
    "tap button.mp3 | effect | - | fx=tap\n"
    "wow .mp3 | voice | -\n"
    "crying ani.mo3 | effect | - | fx=cry\n";

// Generates the same entries into two folders and compares them file by file, so a time stamp or a
// random seed that got into an output would show up here.
TEST(Generation, TwoRunsWriteIdenticalBytes) {
    auto entries = parse(kSample);
    fs::path a = freshDir("run_a"), b = freshDir("run_b");
    Report ra, rb;
    std::string error;
    ASSERT_TRUE(generate(entries, a, ra, error)) << error;
    ASSERT_TRUE(generate(entries, b, rb, error)) << error;
    for (const Entry& e : entries) {
        std::string first = testing::readText(a / e.name);
        // readText gives an empty string for a file that is not there, so without this check two
        // missing files would count as identical.
        EXPECT_FALSE(first.empty()) << e.name;
        EXPECT_EQ(first, testing::readText(b / e.name)) << e.name;
    }
    EXPECT_NE(testing::readText(a / "CREDITS").find("Noto Color Emoji"), std::string::npos);
    EXPECT_NE(testing::readText(a / "CREDITS").find("Open Font License"), std::string::npos);
}

TEST(Generation, ImagesHaveTheirManifestSizeAndContent) {
    auto entries = parse(kSample);
    fs::path dir = freshDir("images");
    Report report;
    std::string error;
    ASSERT_TRUE(generate(entries, dir, report, error)) << error;
    for (const Entry& e : entries) {
        // Sounds and particle lists have "-" for a size and are no pictures, so they are skipped.
        if (e.width == 0) continue;
        cairo_surface_t* img = cairo_image_surface_create_from_png((dir / e.name).c_str());
        ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << e.name;
        EXPECT_EQ(cairo_image_surface_get_width(img), e.width) << e.name;
        EXPECT_EQ(cairo_image_surface_get_height(img), e.height) << e.name;
        // Count pixels with any coverage: markers are see-through, art is not.
        cairo_surface_flush(img);
        // Reads the alpha byte, the last of a pixel's four on a little-endian machine, and steps
        // by stride because rows may be padded.
        const unsigned char* data = cairo_image_surface_get_data(img);
        int stride = cairo_image_surface_get_stride(img), covered = 0;
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x) covered += data[y * stride + x * 4 + 3] > 0;
        // A hidden entry must draw nothing at all. Other pictures must cover more than a tenth of
        // their area: over 300 pixels for the 60x50 sponge.
        if (e.kind == "hidden")
            EXPECT_EQ(covered, 0) << e.name;
        else
            EXPECT_GT(covered, e.width * e.height / 10) << e.name;
        cairo_surface_destroy(img);
    }
}

TEST(Generation, AFailingEntryStopsTheRunNamingIt) {
    // The manifest text to generate, and the part of the error message that names the entry and
    // the reason.
    struct Case {
        const char* line;
        const char* named;
    };
    // The fizz case also lists dot.png, so the texture it names does exist and the unknown effect
    // is what the error has to be about.
    const Case cases[] = {
        {"blob.png | shape | 10x10 | shape=wobbly", "blob.png: unknown shape 'wobbly'"},
        {"fizz.plist | particle | - | effect=fizz texture=dot.png\ndot.png | shape | 8x8 | "
         "shape=dot",
         "fizz.plist: unknown particle effect 'fizz'"},
        {"boom.mp3 | effect | - | fx=boom", "boom.mp3: unknown effect 'boom'"},
        {"song.mp3 | music | - | tune=opera", "song.mp3: unknown tune 'opera'"},
    };
    for (const Case& c : cases) {
        Report report;
        std::string error;
        // The lines must still parse: parse() records a failure of its own if they do not, so the
        // refusal has to come from generating.
        EXPECT_FALSE(generate(parse(c.line), freshDir("fail"), report, error)) << c.line;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// Runs `body` with PATH pointing at an empty folder, so no external tool is found.
template <typename F>
void withoutTools(F body) {
    // The value is copied into a string first, because the pointer from getenv may no longer be
    // valid once setenv has changed the variable.
    std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", freshDir("no_tools").c_str(), 1);
    // PATH belongs to the whole process, so it must be put back before other tests need their
    // tools. A failed ASSERT in a lambda passed as body returns from that lambda only, and the
    // line below still runs.
    body();
    setenv("PATH", saved.c_str(), 1);
}

TEST(Generation, MissingToolsAndFontsFallBackWithAWarning) {
    auto entries = parse(
        "a.mp3 | effect | - | fx=tap\nb.mp3 | voice | -\nc.mp3 | music | - | tune=title\n"
        "t.png | title | 100x50 | text=Hi font=\"No Such Family\"\n");
    fs::path dir = freshDir("fallback");
    Report report;
    std::string error;
    withoutTools([&] { ASSERT_TRUE(generate(entries, dir, report, error)) << error; });
    // One warning for each entry: three sounds made without their tools and one title whose font
    // family does not exist.
    EXPECT_EQ(report.warnings.size(), 4u);
    std::string silence = silentMp3(20);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        EXPECT_EQ(testing::readText(dir / name), silence) << name;
    bool fontWarned = false;
    // Comparing with 0 asks for the warning to start with this text. The loop looks through the
    // whole list, so the order of the warnings does not matter.
    for (auto& w : report.warnings) fontWarned |= w.find("t.png: font 'No Such Family'") == 0;
    EXPECT_TRUE(fontWarned);
    EXPECT_TRUE(fs::exists(dir / "t.png"));
}

TEST(Generation, AGlyphTheEmojiFontLacksBecomesADiscWithAWarning) {
    // A private-use code point has no emoji glyph anywhere.
    auto entries =
        parse("odd.png | emoji | 40x40 | e=\xee\x80\x80\nok.png | emoji | 40x40 | e=🧸\n");
    fs::path dir = freshDir("glyphs");
    Report report;
    std::string error;
    ASSERT_TRUE(generate(entries, dir, report, error)) << error;
    // An ASSERT, because the next line reads the first warning and must not run on an empty list.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].find("odd.png: no emoji glyph"), 0u) << report.warnings[0];
    EXPECT_TRUE(fs::exists(dir / "odd.png"));
}

TEST(Generation, SilenceIsMpegFrames) {
    std::string mp3 = silentMp3(3);
    // Each frame takes 417 bytes, so the frames start at 0, 417 and 834, the offsets the loop
    // looks at.
    ASSERT_EQ(mp3.size(), 3u * 417u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(static_cast<unsigned char>(mp3[f * 417]), 0xFF);
        // An MPEG frame opens with eleven set bits: the whole first byte and the top three bits of
        // the second, which the mask 0xE0 keeps. The casts are needed because char may be signed,
        // and 0xFF would then read as -1.
        EXPECT_EQ(static_cast<unsigned char>(mp3[f * 417 + 1]) & 0xE0, 0xE0);
    }
}

TEST(Generation, RealSoundsAreMp3WhatEverTheExtension) {
    auto entries = parse("crying ani.mo3 | effect | - | fx=cry\nhi.mp5 | voice | - | say=hello\n");
    fs::path dir = freshDir("sounds");
    Report report;
    std::string error;
    ASSERT_TRUE(generate(entries, dir, report, error)) << error;
    // A warning here would mean that a tool was missing and a fallback was written. The front() in
    // the message is evaluated only when the check fails, so it is not called on an empty list.
    ASSERT_TRUE(report.warnings.empty()) << report.warnings.front();
    for (const char* name : {"crying ani.mo3", "hi.mp5"}) {
        std::string data = testing::readText(dir / name);
        ASSERT_GT(data.size(), 1000u) << name;
        // An MP3 file may begin with an ID3 tag or directly with a frame, whose first byte is
        // 0xFF.
        bool id3 = data.compare(0, 3, "ID3") == 0;
        bool frame = static_cast<unsigned char>(data[0]) == 0xFF;
        EXPECT_TRUE(id3 || frame) << name;
        // The silent fallback is made of MPEG frames too and would pass the check above, so it is
        // ruled out by comparison.
        EXPECT_NE(data, silentMp3(20)) << name;
    }
}

TEST(Generation, VoiceCuesSayTheWordsOfTheirFileName) {
    // The extension, a screen prefix up to the underscore, a leading "1. " and a trailing number
    // are dropped, along with spaces left at the end. Apostrophes stay, since they belong to the
    // spoken words.
    const std::pair<const char*, const char*> cases[] = {
        {"BathView_fill the tub with water .mp3", "fill the tub with water"},
        {"careview_wipe the nose.mp3", "wipe the nose"},
        {"phase11_take it easy .mp3", "take it easy"},
        {"cute 1 .mp3", "cute"},
        {"1. sparkle for cap.mp3", "sparkle for cap"},
        {"ui_cubby nestling.mp3", "cubby nestling"},
        {"its time to decorate the room for baby.mp5", "its time to decorate the room for baby"},
        {"let's stich baby to walk.mp3", "let's stich baby to walk"},
    };
    for (auto& [file, words] : cases) EXPECT_EQ(voiceWords(file), words) << file;
}

TEST(Generation, ParticleListsCarryTheFullKeySet) {
    auto entries = parse(
        "burst.plist | particle | - | effect=burst c=pink texture=star.png\n"
        "jet.plist | particle | - | effect=stream\n"
        "ring.plist | particle | - | effect=stars\n");
    std::string plist, error;
    ASSERT_TRUE(particlePlist(entries[0], plist, error)) << error;
    for (const char* key :
         {"maxParticles", "duration", "particleLifespan", "angle", "speed", "gravityx", "gravityy",
          "emitterType", "startParticleSize", "finishParticleSize", "startColorRed",
          "startColorVarianceAlpha", "sourcePositionVariancex", "blendFuncSource",
          "blendFuncDestination", "textureFileName"})
        EXPECT_NE(plist.find("<key>" + std::string(key) + "</key>"), std::string::npos) << key;
    // The searches below that span a key and its value include the line break and four spaces
    // between them, so they also fix the layout of the file. A change of indentation breaks them.
    EXPECT_NE(plist.find("<string>star.png</string>"), std::string::npos);
    // A burst ends; a stream runs until it is stopped; the ring turns round its emitter.
    EXPECT_NE(plist.find("<key>duration</key>\n    <real>0.4</real>"), std::string::npos);
    ASSERT_TRUE(particlePlist(entries[1], plist, error));
    // In cocos2d's particle lists a duration of -1 means without end.
    EXPECT_NE(plist.find("<key>duration</key>\n    <real>-1</real>"), std::string::npos);
    ASSERT_TRUE(particlePlist(entries[2], plist, error));
    // Type 1 is cocos2d's radius mode, where particles circle the emitter; type 0 moves them by
    // speed and gravity.
    EXPECT_NE(plist.find("<key>emitterType</key>\n    <integer>1</integer>"), std::string::npos);
}

TEST(Generation, ContactSheetsShowEachGroup) {
    // Adds a second group with a space in its name to the sample, giving two groups and so two
    // sheets.
    auto entries = parse(kSample + std::string("[other group]\nx.png | shape | 8x8 | shape=dot\n"));
    fs::path dir = freshDir("sheet_pack"), sheets = freshDir("sheets");
    Report report;
    std::string error;
    ASSERT_TRUE(generate(entries, dir, report, error)) << error;
    EXPECT_EQ(writeContactSheets(entries, dir, sheets, error), 2) << error;
    EXPECT_TRUE(fs::exists(sheets / "sample.png"));
    // The space in the group name becomes an underscore in the file name.
    EXPECT_TRUE(fs::exists(sheets / "other_group.png"));
}

}  // namespace
}  // namespace assetgen
