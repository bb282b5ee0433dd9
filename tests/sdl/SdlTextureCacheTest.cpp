/*
 * Checks how the texture cache turns image files and encoded bytes into textures, what it hands
 * out when they can't be used, and how long a texture lives. Tests write small images into a temp
 * folder that serves as the asset root, ask the cache for them by name, and compare the result
 * with the "asset" events caught by a trace sink. Canvas draws a texture with a software renderer,
 * so a test can read back real pixels. The asset root, trace sink and global texture cache are
 * shared by the whole process, so they are put back after use.
 */
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/SdlTextureCache.h"
#include "tests/sdl/TestMedia.h"
#include "tests/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

using namespace eng::testing;  // colours and test media

class SdlTextureCacheTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the folder exists when it becomes the asset root
    // and the sink exists when trace gets its address.
    SdlTextureCacheTest() {
        log::setQuiet(true);
        assets::setRoot(folder.path());
        trace::setSink(&sink);
    }
    // This body runs before the members are destroyed, so trace lets go of the sink while it is
    // still alive.
    ~SdlTextureCacheTest() override {
        trace::setSink(nullptr);
        assets::setRoot(".");
    }

    // Joins each event's op and file, such as "missing gone.png", in the order they were recorded.
    // One matcher can then check the kind, file, order and number of events.
    std::vector<std::string> assetEvents() const {
        std::vector<std::string> out;
        for (const Json& e : sink.events("asset")) {
            out.push_back(e["op"].get<std::string>() + " " + e["file"].get<std::string>());
        }
        return out;
    }

    eng::testing::TempFolder folder;
    MemoryTraceSink sink;
    SdlTextureCache cache;
};

// A software renderer over a small surface, to see what a texture draws.
struct Canvas {
    // The pixel format has no alpha, so pixelOf reports alpha 255 and results compare equal to the
    // opaque test colours.
    explicit Canvas(int size)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(std::make_unique<SdlRenderer>(
              SDL_CreateSoftwareRenderer(surface.get()),
              Size(static_cast<float>(size), static_cast<float>(size)))) {}

    // Draws the whole texture over the whole canvas.
    void fill(const Texture& texture) {
        // The canvas is square, so one side length gives all four corners.
        float s = static_cast<float>(surface->w);
        renderer->beginFrame();
        renderer->drawTexture(
            texture,
            Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())),
            {Vec2{0, 0}, Vec2{s, 0}, Vec2{s, s}, Vec2{0, s}}, kWhite, BlendMode::Normal);
        // Pixels are read after this call, because SDL may batch draw calls until the frame is
        // presented.
        renderer->present();
    }
    Color4B centre() const { return pixelOf(surface.get(), surface->w / 2, surface->h / 2); }

    // Declared before the renderer that draws into it: built first, destroyed last.
    SurfacePtr surface;
    std::unique_ptr<SdlRenderer> renderer;
};

// Pixels are given row by row, so in this image of width 3 the pixel (0, 1) is entry 1 * 3 + 0 =
// 3, white, and (1, 0) is entry 1, green.
TEST_F(SdlTextureCacheTest, LoadsAPngWithItsSizeAndPixels) {
    writeText(folder / "tiles.png",
              eng::testing::pngBytes(3, 2, {kRed, kGreen, kBlue, kWhite, kRed, kGreen}));
    TexturePtr texture = cache.addImage("tiles.png");
    auto* image = dynamic_cast<SdlTexture*>(texture.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->name(), "tiles.png");
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(pixelOf(image->pixels(), 1, 0), kGreen);
    EXPECT_EQ(pixelOf(image->pixels(), 0, 1), kWhite);
    EXPECT_EQ(cache.addImage("tiles.png"), texture) << "a second add must come from the cache";
    EXPECT_THAT(assetEvents(), ::testing::IsEmpty());
}

// The placeholder is cached under the name that failed, so the second add returns the same object
// and reports nothing more.
TEST_F(SdlTextureCacheTest, MissingAndCorruptImagesGiveOnePlaceholderAndOneEventEach) {
    std::string png = solidPng(4, 4, kRed);
    // The PNG signature is intact here, so checking the first eight bytes is not enough to reject
    // the file.
    writeText(folder / "corrupt.png", "\x89PNG\r\n\x1a\n but then nothing an image has");
    writeText(folder / "truncated.png", png.substr(0, png.size() / 2));
    struct Case {
        const char* name;
        const char* event;
    };
    const Case cases[] = {{"gone.png", "missing gone.png"},
                          {"corrupt.png", "bad corrupt.png"},
                          {"truncated.png", "bad truncated.png"}};
    for (const Case& c : cases) {
        // Without this, the events of earlier cases would still be in the sink and ElementsAre
        // would see more than one.
        sink.clear();
        TexturePtr first = cache.addImage(c.name);
        TexturePtr second = cache.addImage(c.name);
        EXPECT_TRUE(first->isPlaceholder()) << c.name;
        EXPECT_EQ(first->width(), 64) << c.name;
        EXPECT_EQ(first->height(), 64) << c.name;
        EXPECT_EQ(first->name(), c.name);
        EXPECT_EQ(second, first) << c.name;
        EXPECT_THAT(assetEvents(), ::testing::ElementsAre(c.event));
    }
}

// Each file holds the data of a single pixel, so the size quoted in the event can come from
// nowhere but the header. One side over the limit is enough, as 8193 x 1 shows. 0xFFFFFFFF would
// be -1 as a signed 32-bit number, yet must be reported as 4294967295.
TEST_F(SdlTextureCacheTest, ImagesLargerThanTheRendererDrawsAreRefusedFromTheirHeader) {
    struct Case {
        std::uint32_t width, height;
    };
    const Case cases[] = {{30000, 30000}, {8193, 1}, {1, 8193}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        std::string name = "claims " + size + ".png";
        writeText(folder / name, pngClaiming(c.width, c.height));
        sink.clear();
        EXPECT_TRUE(cache.addImage(name)->isPlaceholder()) << size;
        auto events = sink.events("asset");
        ASSERT_EQ(events.size(), 1u) << size;
        EXPECT_EQ(events[0]["op"], "bad") << size;
        EXPECT_EQ(events[0]["why"], size + " pixels, beyond the 8192 a side the renderer draws");
    }
}

// The limit itself is allowed: 8192 loads where 8193 is refused. The second file goes through the
// same header rewrite but claims its true size, which shows that the refusals above are due to the
// size and not to a broken checksum.
TEST_F(SdlTextureCacheTest, AnImageAtTheSizeLimitLoads) {
    writeText(folder / "wide.png", solidPng(8192, 1, kBlue));
    writeText(folder / "checked.png", pngClaiming(1, 1));
    EXPECT_EQ(cache.addImage("wide.png")->width(), 8192);
    EXPECT_FALSE(cache.addImage("checked.png")->isPlaceholder()) << "the checksum is rewritten";
    EXPECT_THAT(assetEvents(), ::testing::IsEmpty());
}

TEST_F(SdlTextureCacheTest, ThePlaceholderIsAVisibleChecker) {
    Canvas canvas(64);
    canvas.fill(*cache.addImage("gone.png"));
    // Placeholder and canvas are both 64 a side, so the texture is drawn one to one and these
    // samples are texels (4, 4) and (12, 4), which must differ.
    Color4B first = pixelOf(canvas.surface.get(), 4, 4);
    Color4B next = pixelOf(canvas.surface.get(), 12, 4);
    EXPECT_EQ(first, (Color4B{255, 0, 255, 255}));
    EXPECT_NE(first, next);
}

TEST_F(SdlTextureCacheTest, RemoveAllKeepsATextureASpriteStillShows) {
    writeText(folder / "bath.png", solidPng(8, 8, kBlue));
    auto shared = std::make_shared<SdlTextureCache>();
    setTextureCache(shared);
    Ptr<Sprite> sprite = Sprite::create("bath.png");  // a sprite of the old scene
    // The global cache lets go of its reference, leaving the test's own pointer to act on the
    // cache.
    setTextureCache(nullptr);
    // A weak pointer watches the texture without keeping it alive, so the checks below tell who
    // still owns it.
    std::weak_ptr<Texture> watch = sprite->getTexture();
    shared->removeAll();  // the new level's build empties the cache
    EXPECT_EQ(shared->cachedCount(), 0u);
    ASSERT_FALSE(watch.expired());

    Canvas canvas(16);
    sprite->setPosition(8, 8);
    // Doubled, the 8-pixel image is 16 across, as wide as the canvas.
    sprite->setScale(2);
    canvas.renderer->beginFrame();
    sprite->visit(*canvas.renderer, AffineTransform::identity());
    canvas.renderer->present();
    EXPECT_EQ(canvas.centre(), kBlue);

    TexturePtr reloaded = shared->addImage("bath.png");
    EXPECT_NE(reloaded, sprite->getTexture()) << "after removeAll the cache loads afresh";
    // The sprite was the last owner. The reloaded texture is a separate object and does not keep
    // the old one alive.
    sprite.reset();
    EXPECT_TRUE(watch.expired()) << "the cache must not keep the old texture";
}

// The key names no file. Asking addImage for it finds the cached texture without going to the
// asset folder, and bytes that fail to decode are reported with the key in place of a file name.
TEST_F(SdlTextureCacheTest, ImageDataDecodesEncodedBytesUnderItsKey) {
    TexturePtr texture = cache.addImageData("spark.plist#texture", solidPng(5, 3, kGreen));
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(cache.addImage("spark.plist#texture"), texture);

    TexturePtr bad = cache.addImageData("smoke.plist#texture", "not a png");
    EXPECT_TRUE(bad->isPlaceholder());
    EXPECT_THAT(assetEvents(), ::testing::ElementsAre("bad smoke.plist#texture"));
}

TEST_F(SdlTextureCacheTest, ATextureOutlivesTheRendererItWasDrawnWith) {
    writeText(folder / "toy.png", solidPng(8, 8, kRed));
    TexturePtr texture = cache.addImage("toy.png");
    {
        // The inner scope destroys this renderer before the second draw. SDL frees a renderer's
        // textures along with it, so the second canvas can't reuse what was uploaded for the
        // first.
        Canvas first(16);
        first.fill(*texture);
        EXPECT_EQ(first.centre(), kRed);
    }
    Canvas second(16);
    second.fill(*texture);
    EXPECT_EQ(second.centre(), kRed);
}

}  // namespace
}  // namespace eng::sdl
