/*
 * Plays the game to the title screen and on to level 1, saves a picture of each through the
 * script's screenshot command, and reads the files back to show that something was drawn. A
 * picture is judged by its size and by the number of different colours in a sample of its pixels.
 */
#include "Classes/Mainscreen.h"
#include "Classes/Phase1_toddle_trail.h"
#include "GameRun.h"

#include <SDL_image.h>

#include <cstdio>
#include <set>

namespace {

using Screenshots = GameRun;

std::filesystem::path shotPath(const std::string& name) {
    // ctest runs the tests in this module's build folder.
    std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
};

Picture read(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // An unreadable file gives a 0 x 0 picture, which then fails the size checks in
    // expectNotBlank.
    if (!loaded) return picture;
    // Four bytes per pixel in the converted surface let the loop read each pixel as one Uint32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    picture.width = rgba->w;
    picture.height = rgba->h;
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 4) {
        // The pitch counts bytes, so the row offset is added to a byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        // Every fourth pixel both ways: 768 x 1024 gives 192 * 256 = 49152 samples.
        for (int x = 0; x < rgba->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(rgba);
    picture.colours = colours.size();
    return picture;
}

void expectNotBlank(const std::filesystem::path& file) {
    std::printf("screenshot: %s\n", file.c_str());
    Picture picture = read(file);
    EXPECT_EQ(picture.width, 768) << file;
    EXPECT_EQ(picture.height, 1024) << file;
    EXPECT_GE(picture.colours, 2u) << file << " is blank";
    // The pack's art has many colours; the placeholders only their checker.
    if (GameRun::hasAssetPack()) {
        EXPECT_GT(picture.colours, 16u) << file;
    }
}

TEST_F(Screenshots, TitleScreenAndLevelOneAreDrawnHeadless) {
    launch();
    std::filesystem::path title = shotPath("title.png"), level = shotPath("level1.png");
    // Pictures left by an earlier run are removed first, or they could pass for new ones.
    std::filesystem::remove(title);
    std::filesystem::remove(level);
    run("wait 6.5\nscreenshot " + title.string());
    ASSERT_NE(running<Mainscreen>(), nullptr);
    expectNotBlank(title);

    run(tapOn(running<Mainscreen>()->playButton()) + "wait 3");
    reachLevelOne();
    run("screenshot " + level.string());
    expectNotBlank(level);
}

}  // namespace
