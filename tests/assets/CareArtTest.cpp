// The care level's pictures from the repository manifest, checked for what a
// parent must see: a nose bubble that stands out, flaps that show where they
// fold and which way, all at the sizes the level hit-tests.
#include "tests/assets/ManifestFixture.h"
#include "tools/assetgen/lib/Generator.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <map>
#include <memory>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b, a;  // straight (not premultiplied) colour
};

// Owns one decoded PNG for as long as the object lives. cairo reports a missing or unreadable file
// through the surface's status and not through a null pointer, so check ok() before calling at():
// an error surface has no pixel data.
class Image {
public:
    explicit Image(const fs::path& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {
        // cairo asks for a flush before its pixel memory is read directly, as at() does.
        cairo_surface_flush(surface_.get());
    }
    bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }
    Pixel at(int x, int y) const {
        // The stride, not width * 4, leads from one row to the next, because cairo may pad rows.
        // On a little-endian machine the four bytes of a pixel are blue, green, red, alpha. The
        // caller keeps x and y inside the picture; nothing here checks them.
        const unsigned char* p = cairo_image_surface_get_data(surface_.get()) +
                                 y * cairo_image_surface_get_stride(surface_.get()) + x * 4;
        int a = p[3];
        // cairo stores colour multiplied by alpha, so it is divided back out: a stored 64 at alpha
        // 128 gives 64 * 255 / 128 = 127. Alpha 0 would divide by zero and has no colour to
        // recover, hence the 0.
        auto straight = [a](int v) { return a == 0 ? 0 : std::min(255, v * 255 / a); };
        return {straight(p[2]), straight(p[1]), straight(p[0]), a};
    }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

// Matches by prefix so that numbered pictures such as careview_unfoldedPart3.png are taken along
// with the plain names.
bool isCarePicture(const std::string& name) {
    for (const char* prefix :
         {"careview_nosebubble", "careview_unfoldedPart", "careview_foldedPart",
          "careview_baseDiaper", "careview_powderOnPanel", "careview_babyPowder"})
        if (name.starts_with(prefix)) return true;
    return false;
}

class CareArt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one generated folder and
    // must only read from it. Just the care entries are generated, not the whole manifest. The
    // process id in the folder name keeps test runs going on at the same time apart.
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("pb_care_art_" + std::to_string(getpid()));
        // A folder left behind by an earlier process with the same id would otherwise mix old
        // pictures with new ones.
        fs::remove_all(dir_);
        std::vector<Entry> care;
        for (const Entry& e : testing::repositoryManifest())
            if (isCarePicture(e.name)) care.push_back(e);
        Options options;
        options.outDir = dir_;
        options.progress = false;
        Report report;
        std::string error;
        ASSERT_TRUE(generatePack(care, options, report, error)) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static Image image(const std::string& name) { return Image(dir_ / name); }

    static fs::path dir_;
};
fs::path CareArt::dir_;

TEST_F(CareArt, PiecesTheLevelHitTestsKeepTheirSizes) {
    // Width first, then height, in pixels.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"careview_baseDiaper.png", {260, 420}},    {"careview_unfoldedPart1.png", {190, 150}},
        {"careview_unfoldedPart2.png", {190, 150}}, {"careview_unfoldedPart3.png", {190, 150}},
        {"careview_unfoldedPart4.png", {190, 150}}, {"careview_foldedPart1.png", {110, 140}},
        {"careview_foldedPart4.png", {110, 140}},   {"careview_powderOnPanel.png", {120, 120}},
        {"careview_babyPowder1.png", {90, 90}},
    };
    for (const auto& [name, size] : sizes) {
        Image img = image(name);
        ASSERT_TRUE(img.ok()) << name;
        EXPECT_EQ(std::pair(img.width(), img.height()), size) << name;
    }
}

TEST_F(CareArt, TheNoseBubbleIsLargeAndNearlyOpaque) {
    Image bubble = image("careview_nosebubble2.png");
    ASSERT_TRUE(bubble.ok());
    int solid = 0;
    long alphaSum = 0, covered = 0;
    for (int y = 0; y < bubble.height(); ++y)
        for (int x = 0; x < bubble.width(); ++x) {
            int a = bubble.at(x, y).a;
            // Two measures are taken: solid counts pixels of alpha 200 or more, while alphaSum and
            // covered give the mean over whatever is drawn at all, faint edges included.
            solid += a >= 200;
            if (a > 0) alphaSum += a, ++covered;
        }
    // A full disc 90 pixels across covers about 6360 pixels, so the limit leaves room for edges
    // and highlights that are less opaque.
    EXPECT_GT(solid, 4000) << "a disc about 90 pixels across, before the level's scale";
    ASSERT_GT(covered, 0);
    EXPECT_GT(alphaSum / covered, 200) << "mean opacity of what is drawn";
}

// Along the fold column a dashed line alternates dark and light; the arrow is rose.
TEST_F(CareArt, EachOpenFlapShowsAFoldLineAtThePadAndAnArrowTowardsIt) {
    for (int flap = 1; flap <= 4; ++flap) {
        std::string name = "careview_unfoldedPart" + std::to_string(flap) + ".png";
        Image img = image(name);
        ASSERT_TRUE(img.ok()) << name;
        // Odd flaps have the pad on their right, even flaps on their left.
        bool padOnTheRight = flap % 2 == 1;
        // For a flap 190 pixels wide the column is 140 when the pad is on the right and 49 when it
        // is on the left.
        int foldX = static_cast<int>(img.width() * (padOnTheRight ? 0.74 : 0.26));
        int changes = 0;
        bool wasDark = false;
        // Only the middle three fifths are scanned, rows 30 to 119 of a 150 pixel flap, which
        // keeps the outline at top and bottom out of the count.
        for (int y = img.height() / 5; y < img.height() * 4 / 5; ++y) {
            Pixel p = img.at(foldX, y);
            // Dark means nearly opaque with a mean channel value below 170.
            bool dark = p.a > 200 && p.r + p.g + p.b < 3 * 170;
            changes += dark != wasDark;
            wasDark = dark;
        }
        // The scan starts out as not dark, so six changes mean three dark dashes, entered and left
        // again.
        EXPECT_GE(changes, 6) << name << ": no dashed fold line at x " << foldX;
        int rose = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Pixel p = img.at(x, y);
                bool outerSide = padOnTheRight ? x < foldX : x > foldX;
                // Only rose on the side away from the pad counts, so the same colour at or beyond
                // the fold cannot stand in for the arrow.
                rose += outerSide && p.a > 200 && p.r > 220 && p.g < 170 && p.b > 130;
            }
        EXPECT_GT(rose, 150) << name << ": no arrow on the flap's outer side";
    }
}

}  // namespace
}  // namespace assetgen
