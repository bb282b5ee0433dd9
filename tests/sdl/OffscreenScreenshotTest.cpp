/*
 * Draws a scene into an Offscreen picture, saves it as a PNG, loads the file again and compares
 * single pixels with the colours the nodes should show. The fixture sets the asset root, texture
 * cache and text measurer before a test creates its nodes, so that sprites and labels find them.
 * takeScreenshot has to run after the nodes are placed and before a pixel is read. Probes are GL
 * points with y upwards, one pixel to a point.
 */
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlTextureCache.h"
#include "tests/sdl/TestMedia.h"
#include "tests/storage/TempFolder.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

using namespace eng::testing;  // colours and test media

// A PNG of w x h pixels, its left half `left` and its right half `right`.
std::string halves(int w, int h, Color4B left, Color4B right) {
    // Rows are pushed from the top down. For a width of 40, columns 0 to 19 are left and 20 to 39
    // right; an odd width gives its middle column to the right.
    std::vector<Color4B> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pixels.push_back(x < w / 2 ? left : right);
    }
    return eng::testing::pngBytes(w, h, pixels);
}

// The test scene on a 768 x 1024 window, every sprite placed by its points.
class OffscreenScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setQuiet(true);
        Director::instance().reset();
        assets::setRoot(folder.path());
        writeText(folder / "red.png", eng::testing::solidPng(40, 40, kRed));
        writeText(folder / "white.png", eng::testing::solidPng(20, 20, kWhite));
        writeText(folder / "bar.png", halves(40, 20, kGreen, kBlue));
        setTextureCache(std::make_shared<SdlTextureCache>());
        installTextMeasurer();

        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    // Clears the process-wide state from SetUp, so that a later test inherits no scene, cache,
    // measurer or root folder.
    void TearDown() override {
        Director::instance().reset();
        setTextureCache(nullptr);
        Label::setMeasurer(nullptr);
        assets::setRoot(".");
    }

    Sprite* add(Node* parent, const std::string& image, Vec2 at, int z = 0) {
        auto sprite = Sprite::create(image);
        sprite->setPosition(at);
        parent->addChild(sprite, z);
        // The parent holds the sprite from addChild on, so the plain pointer stays valid while the
        // sprite is in the tree.
        return sprite.get();
    }

    // The screenshot, read back from its PNG file, at a GL point.
    Color4B shot(Vec2 at) const {
        const SDL_Surface* s = image.get();
        // Picture rows run down from the top: y 100 is row 1024 - 1 - 100 = 923. The - 1 keeps y 0
        // on the last row, 1023.
        return eng::testing::pixelOf(s, static_cast<int>(at.x), s->h - 1 - static_cast<int>(at.y));
    }
    void takeScreenshot() {
        offscreen = std::make_unique<Offscreen>(Size{768, 1024});
        auto path = folder / "shot.png";
        ASSERT_TRUE(offscreen->screenshot(path));
        image.reset(IMG_Load(path.c_str()));
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->w, 768);
        ASSERT_EQ(image->h, 1024);
    }

    eng::testing::TempFolder folder;
    Ptr<Scene> scene;
    std::unique_ptr<Offscreen> offscreen;
    SurfacePtr image;
};

TEST_F(OffscreenScreenshotTest, SpritesShowWhereTheirPointsSay) {
    add(scene.get(), "red.png", {100, 100});  // 80..120 both ways

    Sprite* turned = add(scene.get(), "bar.png", {300, 200});
    // The bar becomes 80 x 40 and, once turned, stands 40 wide and 80 high: x 280 to 320, y 160 to
    // 240.
    turned->setScale(2);
    turned->setRotation(90);  // clockwise: the bar's left (green) half points up

    Sprite* backdrop = add(scene.get(), "red.png", {100, 400});
    Sprite* glass = add(scene.get(), "white.png", {100, 400}, 1);
    // White at 128 of 255 over red keeps red at 255 and lifts green and blue to about 128. The
    // glass covers only 90 to 110 across, so (115, 415) shows pure backdrop.
    glass->setOpacity(128);
    (void)backdrop;

    Sprite* mirrored = add(scene.get(), "bar.png", {500, 100});
    mirrored->setFlippedX(true);

    // A parent stretched 2 : 1 with a child turned 45 degrees: the child is
    // drawn as a diamond twice as wide as it is tall.
    Sprite* stretched = add(scene.get(), "red.png", {500, 600});
    stretched->setScale(2, 1);
    // The parent is invisible but its child must still show, so opacity must not pass down to
    // children.
    stretched->setOpacity(0);
    Sprite* child = add(stretched, "white.png", {20, 20});  // the parent's content centre
    // Half the diagonal of the 20 x 20 square is 14.1. The parent doubles it sideways only, to
    // 28.3. The probe (517, 607) lies outside, as 17 / 28.3 + 7 / 14.1 is about 1.1, more than 1.
    child->setRotation(45);

    takeScreenshot();

    struct Probe {
        Vec2 at;
        Color4B expected;
        const char* what;
    };
    const Probe probes[] = {
        {{100, 100}, kRed, "plain sprite centre"},
        {{118, 82}, kRed, "plain sprite corner"},
        {{125, 100}, kBlack, "right of the plain sprite"},
        {{300, 230}, kGreen, "turned bar, upper end"},
        {{300, 170}, kBlue, "turned bar, lower end"},
        {{325, 200}, kBlack, "turned bar is 40 wide after turning"},
        {{300, 245}, kBlack, "turned bar ends 40 above its centre"},
        {{490, 100}, kBlue, "mirrored bar shows its right half on the left"},
        {{510, 100}, kGreen, "mirrored bar shows its left half on the right"},
        {{525, 600}, kWhite, "diamond reaches 28 to the side"},
        {{500, 612}, kWhite, "diamond reaches 14 up"},
        {{517, 607}, kBlack, "diamond has no square corners"},
        {{500, 618}, kBlack, "above the diamond"},
    };
    for (const Probe& p : probes) {
        // Checking the loaded file and the Offscreen itself tells a drawing error from one in
        // writing the PNG.
        EXPECT_EQ(shot(p.at), p.expected) << p.what;
        EXPECT_EQ(offscreen->pixelAt(p.at), p.expected) << p.what << " (before writing)";
    }

    Color4B mixed = shot({100, 400});
    EXPECT_EQ(mixed.r, 255) << "half-transparent white over red";
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(shot({115, 415}), kRed) << "the backdrop shows around the glass";
}

TEST_F(OffscreenScreenshotTest, LabelsAndPlaceholdersAreDrawn) {
    auto label = Label::create("Level 1", "arial", 40);
    label->setPosition(384, 800);
    label->setColor({0, 255, 0});
    scene->addChild(label);
    add(scene.get(), "missing.png", {384, 300});

    takeScreenshot();

    Rect box = label->boundingBox();
    ASSERT_GT(box.size.width, 60);
    // How many pixels the glyphs fill depends on the font and its soft edges, so only a rough
    // minimum of clearly green ones is asked for.
    int lit = 0;
    for (float y = box.minY(); y < box.maxY(); ++y) {
        for (float x = box.minX(); x < box.maxX(); ++x) lit += shot({x, y}).g > 200;
    }
    EXPECT_GT(lit, 100) << "the text shows in the label's box";
    EXPECT_EQ(shot({384, 700}), kBlack);

    // The 64 x 64 checker, centred on its point.
    EXPECT_EQ(shot({356, 328}), (Color4B{255, 0, 255, 255}));
    // The checker reaches 32 points from its centre, x 352 to 416, so 420 is just outside.
    EXPECT_EQ(shot({420, 300}), kBlack);
}

TEST(Offscreen, AScreenshotThatCannotBeWrittenFailsWithAMessage) {
    log::setQuiet(true);
    Director::instance().reset();
    // The Director was reset and runs no scene, so screenshot has to cope with that as well as
    // with the missing folder.
    Offscreen offscreen({64, 64});
    EXPECT_FALSE(offscreen.screenshot("/no/such/folder/shot.png"));
}

}  // namespace
}  // namespace eng::sdl
