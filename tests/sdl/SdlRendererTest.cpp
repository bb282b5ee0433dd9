/*
 * Draws through SdlRenderer into a surface in memory and reads single pixels back, to check where
 * shapes, textures and text land and in what colour. The fixture begins a frame on black, a test
 * issues its draw calls, and at presents the frame before it reads the pixel under a GL point.
 * Textures are made from pixel lists, with a plain colour per area, so that a wrong corner, clip
 * or source rectangle shows as a wrong colour. The large quad at the end gets a surface of its
 * own.
 */
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/ImageDecoding.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTexture.h"
#include "tests/sdl/TestMedia.h"
#include "tests/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

using namespace eng::testing;  // colours and test media

// The corners go round from the bottom left: bottom right, top right, top left. drawTexture puts
// the lower edge of the image on the first two.
QuadCorners box(float x, float y, float w, float h) {
    return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
}

// Packs the pixels into a PNG and decodes it with the engine's own decoder, so a test texture
// takes the way of an image file. The first row is the top one.
TexturePtr textureOf(int width, int height, const std::vector<Color4B>& pixels) {
    std::string error;
    return std::make_shared<SdlTexture>(
        "test", decodeImage(eng::testing::pngBytes(width, height, pixels), error));
}

// A 100 x 100 pixel surface; the renderer's window is `points` in size.
class SdlRendererTest : public ::testing::Test {
protected:
    // points sets only the size that drawing coordinates refer to. The surface stays 100 x 100
    // pixels, so {50, 50} makes a point two pixels wide.
    explicit SdlRendererTest(Size points = {100, 100})
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface_.get()), points) {
        log::setQuiet(true);
        renderer.beginFrame(kBlack);
    }

    // The pixel under a GL point (one pixel per point).
    Color4B at(int x, int y) {
        // SDL may hold draw calls back until the frame is presented, so this must come before the
        // read. It does not clear the surface, which lets a test read, draw more and read again.
        renderer.present();
        return pixelOf(surface_.get(), x, surface_->h - 1 - y);
    }

    // Has to stay ahead of renderer: members are built in this order and destroyed in reverse, so
    // the surface exists for as long as the renderer draws into it.
    SurfacePtr surface_;
    SdlRenderer renderer;
};

TEST_F(SdlRendererTest, CornersAreGlPointsWithTheOriginBottomLeft) {
    // Covers x 10 to 30 and y 10 to 40. With y counted from the top it would fill 60 to 90
    // instead, and (15, 15) would be black.
    renderer.drawSolid(box(10, 10, 20, 30), kRed);
    EXPECT_EQ(at(15, 15), kRed);
    EXPECT_EQ(at(29, 39), kRed);
    EXPECT_EQ(at(15, 45), kBlack);
    EXPECT_EQ(at(35, 15), kBlack);
    EXPECT_EQ(at(5, 5), kBlack);
}

// 4 x 4 pixels, a colour per 2 x 2 quarter. (SDL's software renderer samples
// a 2 x 2 texture as one colour, so the quarters are bigger than a pixel.)
TexturePtr quarters(Color4B topLeft, Color4B topRight, Color4B bottomLeft, Color4B bottomRight) {
    std::vector<Color4B> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels.push_back(y < 2 ? (x < 2 ? topLeft : topRight)
                                   : (x < 2 ? bottomLeft : bottomRight));
        }
    }
    return textureOf(4, 4, pixels);
}

TEST_F(SdlRendererTest, TheSourceRectangleIsInTexturePixelsFromTheTopLeft) {
    TexturePtr texture = quarters(kRed, kGreen, kBlue, kWhite);
    renderer.drawTexture(*texture, Rect(0, 0, 4, 4), box(0, 0, 40, 40), kWhite, BlendMode::Normal);
    EXPECT_EQ(at(5, 35), kRed);
    EXPECT_EQ(at(35, 35), kGreen);
    EXPECT_EQ(at(5, 5), kBlue);
    EXPECT_EQ(at(35, 5), kWhite);

    // Mirrored by swapping the corners left for right.
    QuadCorners mirrored = box(50, 50, 40, 40);
    // Trades left for right on the lower edge and then on the upper one. Swapping only one pair
    // would twist the quad.
    std::swap(mirrored[0], mirrored[1]);
    std::swap(mirrored[2], mirrored[3]);
    renderer.drawTexture(*texture, Rect(0, 0, 4, 4), mirrored, kWhite, BlendMode::Normal);
    EXPECT_EQ(at(55, 85), kGreen);
    EXPECT_EQ(at(85, 85), kRed);
    EXPECT_EQ(at(55, 55), kWhite);

    // Only the bottom half of the texture.
    renderer.drawTexture(*texture, Rect(0, 2, 4, 2), box(50, 0, 40, 40), kWhite, BlendMode::Normal);
    // The source starts at row 2, below the red and green rows, so blue and white fill the full
    // height. Counted from the bottom, the same rectangle would show red and green.
    EXPECT_EQ(at(55, 35), kBlue);
    EXPECT_EQ(at(55, 5), kBlue);
    EXPECT_EQ(at(85, 35), kWhite);
}

TEST_F(SdlRendererTest, ARotatedQuadCoversItsCornersOnly) {
    // A diamond: the square's corners on the axes around (50, 50).
    QuadCorners diamond = {Vec2{50, 20}, Vec2{80, 50}, Vec2{50, 80}, Vec2{20, 50}};
    renderer.drawTexture(*textureOf(1, 1, {kGreen}), Rect(0, 0, 1, 1), diamond, kWhite,
                         BlendMode::Normal);
    // A point lies inside while its distances from (50, 50) across and up add up to less than 30:
    // 25 for (50, 75), but 50 for (25, 25).
    EXPECT_EQ(at(50, 50), kGreen);
    EXPECT_EQ(at(50, 75), kGreen);
    EXPECT_EQ(at(25, 25), kBlack) << "a square's corner would be here, the diamond's is not";
    EXPECT_EQ(at(75, 75), kBlack);
}

TEST_F(SdlRendererTest, TintAndOpacityModulateTheTexture) {
    TexturePtr white = textureOf(1, 1, {kWhite});
    renderer.drawTexture(*white, Rect(0, 0, 1, 1), box(0, 0, 50, 50), {255, 128, 0, 255},
                         BlendMode::Normal);
    renderer.drawTexture(*white, Rect(0, 0, 1, 1), box(50, 0, 50, 50), {255, 255, 255, 128},
                         BlendMode::Normal);
    // The tint multiplies each channel, so white turns into the tint itself. Opacity 128 over the
    // black frame gives 255 * 128 / 255 = 128, and the tolerance of 2 takes up rounding.
    Color4B tinted = at(25, 25), translucent = at(75, 25);
    EXPECT_EQ(tinted.r, 255);
    EXPECT_NEAR(tinted.g, 128, 2);
    EXPECT_EQ(tinted.b, 0);
    for (int channel : {translucent.r, translucent.g, translucent.b}) EXPECT_NEAR(channel, 128, 2);
}

// Each mode draws the same dim red twice in one place. The opaque normal copy replaces the first
// and stays at 100, while the additive one gives 100 + 100 = 200, still below the limit of 255.
TEST_F(SdlRendererTest, AdditiveBlendingAddsNormalBlendingCovers) {
    TexturePtr dim = textureOf(1, 1, {{100, 0, 0, 255}});
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive}) {
        float x = mode == BlendMode::Normal ? 0 : 50;
        renderer.drawTexture(*dim, Rect(0, 0, 1, 1), box(x, 0, 50, 50), kWhite, mode);
        renderer.drawTexture(*dim, Rect(0, 0, 1, 1), box(x, 0, 50, 50), kWhite, mode);
    }
    EXPECT_NEAR(at(25, 25).r, 100, 1);
    EXPECT_NEAR(at(75, 25).r, 200, 1);
}

// The clips overlap from 40 to 60 both ways, which is all the red may fill. The first pop brings
// back the outer clip, 10 to 60, so the green box from 0 to 30 shows only from 10 on.
TEST_F(SdlRendererTest, ClipsNestByIntersectionAndPopBack) {
    renderer.pushClip(Rect(10, 10, 50, 50));
    renderer.pushClip(Rect(40, 40, 50, 50));
    renderer.drawSolid(box(0, 0, 100, 100), kRed);
    renderer.popClip();
    renderer.drawSolid(box(0, 0, 30, 30), kGreen);
    renderer.popClip();
    renderer.drawSolid(box(90, 0, 10, 10), kBlue);

    EXPECT_EQ(at(50, 50), kRed);
    EXPECT_EQ(at(70, 70), kBlack) << "outside the outer clip";
    EXPECT_EQ(at(20, 50), kBlack) << "outside the inner clip";
    EXPECT_EQ(at(20, 20), kGreen);
    EXPECT_EQ(at(5, 5), kBlack);
    EXPECT_EQ(at(95, 5), kBlue) << "no clip after the last pop";
}

// The two rectangles do not meet. Their empty overlap must not be taken for no clip at all, or
// everything would turn red.
TEST_F(SdlRendererTest, AnEmptyClipShowsNothing) {
    renderer.pushClip(Rect(0, 0, 20, 20));
    renderer.pushClip(Rect(50, 50, 20, 20));
    renderer.drawSolid(box(0, 0, 100, 100), kRed);
    EXPECT_EQ(at(10, 10), kBlack);
    EXPECT_EQ(at(60, 60), kBlack);
}

class ScaledRendererTest : public SdlRendererTest {
protected:
    ScaledRendererTest() : SdlRendererTest({50, 50}) {}
};

// A point is 100 / 50 = 2 pixels here, for shapes and clips alike, and at counts in pixels. The
// green box covers the whole window, so (45, 45) stays black only because of the clip.
TEST_F(ScaledRendererTest, PointsScaleToTheOutputPixels) {
    renderer.drawSolid(box(10, 10, 10, 10), kRed);  // pixels 20..40
    renderer.pushClip(Rect(30, 30, 5, 5));          // pixels 60..70
    renderer.drawSolid(box(0, 0, 50, 50), kGreen);
    EXPECT_EQ(at(21, 21), kRed);
    EXPECT_EQ(at(39, 39), kRed);
    EXPECT_EQ(at(45, 45), kBlack);
    EXPECT_EQ(at(65, 65), kGreen);
    EXPECT_EQ(at(75, 65), kBlack);
}

TEST_F(SdlRendererTest, TextIsRenderedInTheNamedFontAndMeasuredTheSame) {
    TexturePtr text = renderer.renderText("Level 3", "arial", 24);
    // Measuring goes through fonts() and drawing through renderText. If their sizes differed, a
    // label's box would not fit its picture.
    Size measured = fonts().measure("Level 3", "arial", 24);
    ASSERT_GT(text->width(), 40);
    EXPECT_GT(text->height(), 20);
    EXPECT_EQ(measured,
              Size(static_cast<float>(text->width()), static_cast<float>(text->height())));
    // Compares the pointers: the same text, font and size must give back the same texture object.
    EXPECT_EQ(renderer.renderText("Level 3", "arial", 24), text)
        << "unchanged text is not drawn again";

    float w = static_cast<float>(text->width()), h = static_cast<float>(text->height());
    // Drawn at its own size, a texture pixel to a point. A tint can only darken, so bright green
    // appears only where the glyphs are stored as nearly white.
    renderer.drawTexture(*text, Rect(0, 0, w, h), box(0, 0, w, h), kGreen, BlendMode::Normal);
    int lit = 0;
    for (int y = 0; y < static_cast<int>(h); ++y) {
        for (int x = 0; x < static_cast<int>(w); ++x) lit += at(x, y).g > 200;
    }
    EXPECT_GT(lit, 50) << "the glyphs show in the tint";
}

// The broken font is asked for at two sizes and once for measuring, yet only one log line may
// appear, so the message must not repeat for each size or caller.
TEST_F(SdlRendererTest, AFontThatCannotOpenGivesEmptyLabelsAndOneMessage) {
    eng::testing::TempFolder folder;
    eng::testing::writeText(folder / "broken.ttf", "no glyphs in here");
    assets::setRoot(folder.path());
    MemoryTraceSink sink;
    trace::setSink(&sink);
    TexturePtr first = renderer.renderText("Hello", "broken.ttf", 20);
    TexturePtr second = renderer.renderText("Again", "broken.ttf", 30);
    Size measured = fonts().measure("Hello", "broken.ttf", 20);
    // The sink and the folder are locals, so the global settings let go of them before the checks.
    trace::setSink(nullptr);
    assets::setRoot(".");

    EXPECT_EQ(first->width(), 0);
    EXPECT_EQ(second->height(), 0);
    EXPECT_EQ(measured, Size());
    // The source rectangle reaches beyond this empty texture, and drawing it must leave the frame
    // black.
    renderer.drawTexture(*first, Rect(0, 0, 1, 1), box(0, 0, 100, 100), kWhite, BlendMode::Normal);
    EXPECT_EQ(at(50, 50), kBlack);
    auto lines = sink.events("log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0]["text"].get<std::string>(), ::testing::HasSubstr("broken.ttf"));
}

// SDL's software triangle filler shifts the texture across a large upscaled
// quad's second triangle; a full-screen background is exactly such a quad.
TEST(SdlRendererLargeQuadTest, AFullScreenTextureLandsEveryQuarterWhereItBelongs) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888));
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()), {720, 1280});
    renderer.beginFrame(kBlack);
    std::vector<Color4B> pixels;
    for (int y = 0; y < 1024; ++y) {
        // Every quarter is 384 x 512 pixels in a plain colour, so a shifted texture shows up along
        // the middle lines.
        for (int x = 0; x < 768; ++x)
            pixels.push_back(y < 512 ? (x < 384 ? kRed : kGreen) : (x < 384 ? kBlue : kWhite));
    }
    TexturePtr texture = textureOf(768, 1024, pixels);
    // A background scaled (0.9375, 1.25) around the window centre, as the game places one.
    renderer.drawTexture(*texture, Rect(0, 0, 768, 1024), box(0.3f, -0.4f, 720.2f, 1280.6f), kWhite,
                         BlendMode::Normal);
    renderer.present();
    // Does not present, unlike the fixture's at, as nothing is drawn after the call above. For y
    // 1200 it reads row 1279 - 1200 = 79.
    auto at = [&](int x, int y) { return pixelOf(surface.get(), x, 1279 - y); };
    struct Probe {
        int x, y;
        Color4B expected;
    };
    // The quad's middle is near (360, 640): 0.3 + 720.2 / 2 = 360.4 across and -0.4 + 1280.6 / 2 =
    // 639.9 up. The probes at x 340 and 380 lie about 20 to either side, and those at (700, 700)
    // and (20, 600) sit near the outer edges, so a shift inside one triangle can be seen.
    for (Probe p : {Probe{100, 1200, kRed}, Probe{620, 1200, kGreen}, Probe{100, 80, kBlue},
                    Probe{620, 80, kWhite}, Probe{340, 660, kRed}, Probe{380, 660, kGreen},
                    Probe{700, 700, kGreen}, Probe{20, 600, kBlue}}) {
        EXPECT_EQ(at(p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace
}  // namespace eng::sdl
