/*
 * Checks how particle plist text becomes a config and how an embedded image becomes bytes again.
 * Both readers answer bad input with an empty result and an error text, which the tests match in
 * whole or in part. Inputs are mostly built in place: plist() wraps the body of a dict, while
 * compressed() and then base64() apply the two encodings that decodeEmbeddedImage undoes in
 * reverse order.
 */
#include "BurstFixture.h"
#include "engine/particles/EmbeddedImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using eng::particles::readParticlePlist;

// The body goes in unescaped and unchecked, so a test can also pass markup that is broken or left
// open.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

TEST(PlistReader, ReadsTheFixture) {
    auto c = test_support::burstConfig();
    EXPECT_EQ(c.maxParticles, 8);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.life, 1);
    // This equals maxParticles over life: 8 / 1 s = 8 a second.
    EXPECT_FLOAT_EQ(c.emissionRate, 8);  // enough to keep the emitter full
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.speed, 100);
    EXPECT_EQ(c.mode, eng::particles::EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(c.finishSize, 40);
    EXPECT_FLOAT_EQ(c.rotationEnd, 180);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0);
    EXPECT_TRUE(c.additive());
    EXPECT_EQ(c.positionType, eng::particles::PositionType::Free);
    EXPECT_EQ(c.textureFileName, "spark.png");
    EXPECT_TRUE(c.textureImageData.empty());
}

TEST(PlistReader, ReadsRadiusModeAndAnExplicitRate) {
    auto read = readParticlePlist(
        plist("<key>maxParticles</key><integer>50</integer><key>emitterType</key><real>1</real>"
              "<key>maxRadius</key><real>120</real><key>minRadius</key><real>10</real>"
              "<key>rotatePerSecond</key><real>-90</real><key>emissionRate</key><real>7.5</real>"
              "<key>positionType</key><integer>2</integer><key>blendFuncDestination</key>"
              "<integer>771</integer>"));
    ASSERT_TRUE(read.config) << read.error;
    EXPECT_EQ(read.config->mode, eng::particles::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(read.config->maxRadius, 120);
    EXPECT_FLOAT_EQ(read.config->minRadius, 10);
    EXPECT_FLOAT_EQ(read.config->rotatePerSecond, -90);
    // A rate given in the plist is kept and not replaced by one worked out from the 50 particles.
    EXPECT_FLOAT_EQ(read.config->emissionRate, 7.5f);
    EXPECT_FLOAT_EQ(read.config->duration, -1);  // no duration: forever
    EXPECT_EQ(read.config->positionType, eng::particles::PositionType::Grouped);
    EXPECT_FALSE(read.config->additive());
}

// Too large a count is not an error: the config still comes back, holding the limit, and a note
// reports the change.
TEST(PlistReader, ClampsAHugeParticleCountAndSaysSo) {
    auto read = readParticlePlist(plist("<key>maxParticles</key><real>1e9</real>"));
    ASSERT_TRUE(read.config) << read.error;
    EXPECT_EQ(read.config->maxParticles, eng::particles::kMaxParticles);
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_NE(read.notes[0].find("clamped"), std::string::npos);
}

struct BadPlist {
    const char* name;
    // Owns its text, because plist() returns a temporary string that a plain pointer would
    // outlive.
    std::string text;
    const char* error;
};

class PlistReaderBadInput : public testing::TestWithParam<BadPlist> {};

TEST_P(PlistReaderBadInput, FailsWithAMessage) {
    auto read = readParticlePlist(GetParam().text);
    EXPECT_FALSE(read.config);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// Cases about speed, angle or the texture name also give a valid maxParticles, so that a missing
// count cannot be what fails. 1e999 is too large for a double, so it must be refused just as nan
// is.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlistReaderBadInput,
    testing::Values(
        BadPlist{"NotXml", "{\"maxParticles\": 3}", "not a valid property list"},
        BadPlist{"Truncated", "<plist><dict><key>maxParticles</key><real>5</real>",
                 "not a valid property list"},
        BadPlist{"NoDict", "<plist><array/></plist>", "no <plist><dict>"},
        BadPlist{"MissingCount", plist("<key>duration</key><real>1</real>"),
                 "maxParticles: missing"},
        BadPlist{"NegativeCount", plist("<key>maxParticles</key><real>-3</real>"), "negative"},
        BadPlist{
            "NumberAsText",
            plist("<key>maxParticles</key><real>5</real><key>speed</key><string>fast</string>"),
            "speed: expected a number"},
        BadPlist{"NotANumber",
                 plist("<key>maxParticles</key><real>5</real><key>angle</key><real>nan</real>"),
                 "angle: expected a finite number"},
        BadPlist{"Infinite",
                 plist("<key>maxParticles</key><real>5</real><key>speed</key><real>1e999</real>"),
                 "speed: expected a finite number"},
        BadPlist{"Garbage", plist("<key>maxParticles</key><real>5x</real>"), "maxParticles"},
        BadPlist{"KeyWithoutValue", plist("<key>maxParticles</key>"), "maxParticles: no value"},
        BadPlist{
            "TextureNameAsNumber",
            plist("<key>maxParticles</key><real>5</real><key>textureFileName</key><real>1</real>"),
            "textureFileName: expected a string"}),
    [](const testing::TestParamInfo<BadPlist>& info) { return info.param.name; });

TEST(PlistReader, DeepNestingIsRefused) {
    std::string deep;
    // A parser that recursed for each of 5000 open dicts could run out of stack; the reader must
    // return its ordinary error instead.
    for (int i = 0; i < 5000; ++i) deep += "<dict>";
    auto read = readParticlePlist(plist("<key>maxParticles</key><real>5</real>" + deep));
    EXPECT_FALSE(read.config);
    EXPECT_NE(read.error.find("not a valid property list"), std::string::npos) << read.error;
}

// Compresses as the designer does (gzip) or with a zlib header.
std::string compressed(const std::string& bytes, bool gzip) {
    // Zeroed fields make zlib use its default allocators; deflateInit2 reads them, so they must be
    // set before it.
    z_stream stream{};
    // 15 window bits select a zlib header, and adding 16 selects a gzip wrapper instead.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8,
                 Z_DEFAULT_STRATEGY);
    // Sized by deflateBound, which needs the initialised stream, so that one deflate call with
    // Z_FINISH can take the whole input.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the unused tail, which would otherwise be encoded as part of the data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Collects 8 bits a byte and emits a digit for each 6. The single byte 255 gives 63, '/', and
// leaves 2 bits; padded to 110000 they give 48, 'w', and two '=' fill the group: "/w==".
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    // Unsigned, because a negative char would be sign-extended and overwrite the bits still
    // waiting in the buffer.
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) out.push_back(digits[(buffer >> (bits -= 6)) & 63]);
    }
    if (bits > 0) out.push_back(digits[(buffer << (6 - bits)) & 63]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

TEST(EmbeddedImage, DecodesGzipAndZlibData) {
    std::string image = "\x89PNG\r\n\x1a\n and some pixels";
    // The decoder is not told the format, so it has to accept either header by itself.
    for (bool gzip : {true, false}) {
        std::string error;
        auto decoded = eng::particles::decodeEmbeddedImage(base64(compressed(image, gzip)), error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*decoded, image);
    }
}

TEST(EmbeddedImage, RefusesBrokenOrOversizedData) {
    std::string error;
    EXPECT_FALSE(eng::particles::decodeEmbeddedImage("not*base64", error));
    EXPECT_EQ(error, "embedded image is not base64");
    // Valid base64 this time, so the failure comes from the decompression step.
    EXPECT_FALSE(eng::particles::decodeEmbeddedImage(base64("plain bytes"), error));
    EXPECT_EQ(error, "embedded image is not valid compressed data");
    // 24 digits are whole base64 groups and decode to 18 bytes, so the text is well formed but the
    // gzip stream inside ends early.
    std::string truncated = base64(compressed(std::string(5000, 'x'), true));
    EXPECT_FALSE(eng::particles::decodeEmbeddedImage(truncated.substr(0, 24), error));
    // A few kilobytes that inflate past the limit stop at the limit.
    std::string bomb(eng::particles::kMaxEmbeddedImageBytes + 1024, '\0');
    // The data is intact and only 1024 bytes over the limit, so size is the one ground for
    // refusal.
    EXPECT_FALSE(eng::particles::decodeEmbeddedImage(base64(compressed(bomb, true)), error));
    EXPECT_EQ(error, "embedded image too large");
}

}  // namespace
