// The level's art against its layout, straight from the asset manifest: every
// thumbnail can be scrolled into the band that takes taps, the strips sit clear
// of the category buttons, and each thumbnail shows the item it carries.
#include "Classes/room_decoration.h"
#include "tools/assetgen/lib/Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Loads the manifest afresh for each test and looks art up by file name, so the tests compare the
// level's layout constants with the listed sizes without loading an image.
class RoomArt : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(PB_ROOM_SOURCE_DIR) + "/tools/assetgen/manifest.txt");
        std::stringstream text;
        text << in.rdbuf();
        std::vector<assetgen::Entry> entries;
        std::string error;
        ASSERT_TRUE(assetgen::parseManifest(text.str(), entries, error)) << error;
        // std::move is only a cast, so e.name is still intact when it is used as the key. If a
        // name is listed twice, the later entry wins.
        for (assetgen::Entry& e : entries) byName_[e.name] = std::move(e);
    }

    const assetgen::Entry& entry(const std::string& name) const {
        auto it = byName_.find(name);
        // Throwing makes a misspelt or missing name fail the test with that name in the message,
        // where byName_[name] would quietly add an empty entry.
        if (it == byName_.end()) throw std::runtime_error("not in the manifest: " + name);
        return it->second;
    }

    // The format comes from the category table and must take exactly one int. A name longer than
    // 63 characters would be cut to fit the buffer.
    static std::string numbered(const char* format, int n) {
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        return name;
    }

    const assetgen::Entry& thumbnail(const RoomCategory& cat, int k) const {
        return entry(numbered(cat.thumbnail, k));
    }

private:
    std::map<std::string, assetgen::Entry> byName_;
};

TEST_F(RoomArt, EveryThumbnailScrollsIntoTheTapBand) {
    const assetgen::Entry& panel = entry("phase8_up_penal.png");
    // The panel's position is its centre, so half its width leads to the left edge, from which the
    // scroll view is placed.
    const float panelLeft = kUpperPanelAt.x - panel.width / 2.0f;
    for (int c = 1; c <= kRoomCategories; ++c) {
        const RoomCategory& cat = roomCategory(c);
        // Starting one padding below zero leaves gaps only between thumbnails: three of width 100
        // with padding 10 give -10 + 330 = 320, which is 300 plus two gaps.
        float row = -kStripPadding;
        for (int k = 1; k <= cat.thumbnailCount(); ++k)
            row += thumbnail(cat, k).width + kStripPadding;
        // The scroll view moves the row between these offsets.
        const float furthest = std::min(0.0f, kStripViewSize.width - cat.contentWidth);
        // The row is centred on menuEndX, so its first thumbnail starts half a row to the left of
        // that.
        float left = cat.menuEndX - row / 2;
        for (int k = 1; k <= cat.thumbnailCount(); ++k) {
            const float width = static_cast<float>(thumbnail(cat, k).width);
            const float centre = panelLeft + cat.viewAt.x + left + width / 2;
            // Over the offsets [furthest, 0] the centre sweeps [centre + furthest, centre].
            EXPECT_TRUE(centre > kThumbnailBandLeft && centre + furthest < kThumbnailBandRight)
                << "category " << c << ", thumbnail " << k << " never reaches the band";
            // Must come after the check, since left is the current thumbnail's left edge until
            // then.
            left += width + kStripPadding;
        }
    }
}

TEST_F(RoomArt, ThumbnailsSitClearOfTheCategoryButtons) {
    const assetgen::Entry& panel = entry("phase8_up_penal.png");
    const float panelBottom = kUpperPanelAt.y - panel.height / 2.0f;
    // The button has two pictures, and the taller one decides how far up it can reach.
    const int buttonHeight =
        std::max(entry("phase8_shape.png").height, entry("phase8_shape 1.png").height);
    const float buttonTop = kCategoryButtonY + buttonHeight / 2.0f;
    for (int c = 1; c <= kRoomCategories; ++c) {
        const RoomCategory& cat = roomCategory(c);
        // Thumbnails in a strip share this centre line, so the tallest one comes closest to the
        // buttons.
        const float centre = panelBottom + cat.viewAt.y + kStripMenuY;
        for (int k = 1; k <= cat.thumbnailCount(); ++k) {
            EXPECT_GT(centre - thumbnail(cat, k).height / 2.0f, buttonTop)
                << "category " << c << ", thumbnail " << k << " overlaps the buttons";
        }
    }
}

TEST_F(RoomArt, EachThumbnailShowsTheItemItCarries) {
    for (int c = 1; c <= kRoomCategories; ++c) {
        const RoomCategory& cat = roomCategory(c);
        for (int k = 1; k <= cat.thumbnailCount(); ++k) {
            // The item comes from the tag and not from k, so a strip may show its items in another
            // order. With a base of 200, tag 202 means item 2.
            const int item = cat.tagOf(k) - cat.base;
            const assetgen::Entry& thumb = thumbnail(cat, k);
            const assetgen::Entry& shown = entry(numbered(cat.itemImage, item));
            // Only the parameters that decide how the picture looks are compared; a thumbnail may
            // differ from its item in size.
            for (const char* look : {"e", "tint", "c", "pattern", "shape", "scene"}) {
                EXPECT_EQ(thumb.param(look), shown.param(look))
                    << thumb.name << " against " << shown.name << ": " << look;
            }
        }
    }
}

}  // namespace
