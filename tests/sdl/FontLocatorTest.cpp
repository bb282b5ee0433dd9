/*
 * Asks locateFont for fonts by name and checks the file it answers with: Arial in several
 * spellings, a font lying in the assets, and names that match nothing. The assets root is shared
 * by the whole program, so the test that moves it also sets it back.
 */
#include "engine/core/Assets.h"
#include "engine/sdl/FontLocator.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

TEST(FontLocator, ArialIsLiberationSansWhateverItsSpelling) {
    for (const char* name : {"arial", "Arial", "ARIAL", "arial.ttf", "Arial.ttf"}) {
        EXPECT_EQ(locateFont(name).filename(), "LiberationSans-Regular.ttf") << name;
    }
}

TEST(FontLocator, AFontFileInTheAssetsWins) {
    eng::testing::TempFolder folder;
    eng::testing::writeText(folder / "arial.ttf", "the pack's own font");
    assets::setRoot(folder.path());
    std::filesystem::path found = locateFont("arial.ttf");
    // Set back before the check, so the root no longer points into the temporary folder when that
    // goes away.
    assets::setRoot(".");
    EXPECT_EQ(found, folder / "arial.ttf");
}

TEST(FontLocator, UnknownAndOddNamesFallBackToAFontThatExists) {
    for (const char* name : {"No Such Family Xyz", "it's; rm -rf ~", "", "../../etc/passwd"}) {
        std::filesystem::path found = locateFont(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(found)) << name << " -> " << found;
        EXPECT_NE(found.extension(), "") << name;
    }
}

}  // namespace
}  // namespace eng::sdl
