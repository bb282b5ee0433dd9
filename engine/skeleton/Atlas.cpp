/*
 * Reads a text atlas line by line into pages and regions. A line without a colon is a name that
 * opens a page or a region, and a line with one sets a property of whichever is open. A region is
 * gathered in the parser and stored only when the next name, a blank line or the end of the text
 * closes it. Malformed input throws inside the parser, and readAtlas turns that into an error
 * string, so its callers get a result with either an atlas or a message.
 */
#include "engine/skeleton/Atlas.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace eng::skel {
namespace {

// Larger than any texture a device can load; keeps the arithmetic on
// coordinates far from overflow.
constexpr int kMaxCoordinate = 1 << 16;

// The one exception type readAtlas catches; others, such as a failed allocation, pass through to
// its caller.
class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The carriage return is included so that files with Windows line endings read the same. All-blank
// text gives an empty view.
std::string_view trim(std::string_view text) {
    const char* space = " \t\r";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Reads N comma-separated numbers, with blanks allowed around each. Too few is an error: for N =
// 2, "5" leaves an empty second part, which from_chars rejects.
template <std::size_t N>
std::array<int, N> integers(std::string_view values, int line) {
    std::array<int, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t comma = values.find(',');
        std::string_view part = trim(values.substr(0, comma));
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        // from_chars stops at the first character it cannot use, so the end check is what rejects
        // "12.5" or "12px".
        if (error != std::errc() || end != part.data() + part.size() || out[i] < -kMaxCoordinate ||
            out[i] > kMaxCoordinate) {
            throw AtlasError("line " + std::to_string(line) + ": expected " + std::to_string(N) +
                             " whole numbers");
        }
        values = comma == std::string_view::npos ? std::string_view{} : values.substr(comma + 1);
    }
    return out;
}

int degreesOf(std::string_view value, int line) {
    // The property comes either as a flag, where true means a quarter turn, or as a number of
    // degrees.
    if (value == "true") return 90;
    if (value == "false") return 0;
    int degrees = integers<1>(value, line)[0];
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270) {
        throw AtlasError("line " + std::to_string(line) + ": rotation must be 0, 90, 180 or 270");
    }
    return degrees;
}

// Used for sizes only; positions and offsets may be negative.
void requireNonNegative(std::initializer_list<int> values, int line) {
    for (int value : values) {
        if (value < 0) throw AtlasError("line " + std::to_string(line) + ": negative size");
    }
}

void setPageProperty(AtlasPage& page, std::string_view key, std::string_view value, int line) {
    if (key == "size") {
        auto [w, h] = integers<2>(value, line);
        requireNonNegative({w, h}, line);
        page.width = w;
        page.height = h;
    }
    // format, filter, repeat and pma only matter to a GPU loader.
}

// What has been seen of the open region. A size of 0 is accepted, so the numbers alone cannot tell
// whether one was given.
struct RegionFlags {
    bool hasSize = false, hasOriginal = false;
    int line = 0;
};

// One of the older layout's two-number properties: xy, size, orig or offset.
void setPair(AtlasRegion& region, RegionFlags& flags, std::string_view key, int a, int b,
             int line) {
    if (key == "size" || key == "orig") requireNonNegative({a, b}, line);
    if (key == "xy") {
        region.x = a;
        region.y = b;
    } else if (key == "size") {
        region.width = a;
        region.height = b;
        flags.hasSize = true;
    } else if (key == "orig") {
        region.originalWidth = a;
        region.originalHeight = b;
        flags.hasOriginal = true;
    } else if (key == "offset") {
        region.offsetX = a;
        region.offsetY = b;
    }
}

void setRegionProperty(AtlasRegion& region, RegionFlags& flags, std::string_view key,
                       std::string_view value, int line) {
    if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
        auto [a, b] = integers<2>(value, line);
        setPair(region, flags, key, a, b, line);
    } else if (key == "bounds" || key == "offsets") {
        // The newer layout joins two older properties in one line.
        auto [x, y, w, h] = integers<4>(value, line);
        // "bounds: 2, 4, 30, 40" acts as xy 2, 4 and size 30, 40; offsets splits the same way into
        // offset and orig.
        bool bounds = key == "bounds";
        setPair(region, flags, bounds ? "xy" : "offset", x, y, line);
        setPair(region, flags, bounds ? "size" : "orig", w, h, line);
    } else if (key == "rotate") {
        region.degrees = degreesOf(value, line);
    } else if (key == "index") {
        region.index = integers<1>(value, line)[0];
    }
    // split and pad describe nine-patches, which skeletons do not use.
}

// Good for one text only: parse moves the atlas out and does not reset the other state.
class AtlasParser {
public:
    Atlas parse(std::string_view text) {
        int line = 0;
        while (!text.empty()) {
            std::size_t end = text.find('\n');
            std::string_view raw = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            // Blank lines are counted too, so the numbers in error messages match the file.
            readLine(trim(raw), ++line);
        }
        // The last region has no following name to close it, so it is stored here.
        finishRegion();
        return std::move(atlas_);
    }

private:
    void readLine(std::string_view content, int line) {
        if (content.empty()) {
            finishRegion();
            expectPage_ = true;  // a blank line ends a page
            return;
        }
        // Only the first colon splits the line; later ones stay in the value.
        std::size_t colon = content.find(':');
        if (colon == std::string_view::npos) {
            startEntry(content, line);
            return;
        }
        std::string_view key = trim(content.substr(0, colon));
        std::string_view value = trim(content.substr(colon + 1));
        if (inRegion_) {
            setRegionProperty(region_, flags_, key, value, line);
        } else if (!atlas_.pages.empty()) {
            setPageProperty(atlas_.pages.back(), key, value, line);
        } else {
            throw AtlasError("line " + std::to_string(line) + ": property before any page");
        }
    }

    void startEntry(std::string_view name, int line) {
        finishRegion();
        // The first name after a blank line, or in the text, is a page; further names are its
        // regions until the next blank line.
        if (expectPage_ || atlas_.pages.empty()) {
            atlas_.pages.push_back({std::string(name)});
            expectPage_ = false;
            return;
        }
        region_ = AtlasRegion{};
        region_.name = std::string(name);
        region_.page = static_cast<int>(atlas_.pages.size()) - 1;
        inRegion_ = true;
        // Keeps the line of the name, because a missing size is noticed only when the region
        // closes.
        flags_ = RegionFlags{false, false, line};
    }

    void finishRegion() {
        // Callers need not know whether a region is open; after a page name or repeated blank
        // lines there is none.
        if (!inRegion_) return;
        // Without a size nothing can be cut out of the page: not an atlas.
        if (!flags_.hasSize) {
            throw AtlasError("line " + std::to_string(flags_.line) + ": region " + region_.name +
                             " has no size");
        }
        if (!flags_.hasOriginal) {
            // Without an original size nothing was stripped, so the packed size is the original
            // one.
            region_.originalWidth = region_.width;
            region_.originalHeight = region_.height;
        }
        // Must come before the push: the current count is the index the region is about to get,
        // and its name is still intact. emplace leaves an existing entry alone, so the first of
        // several equal names wins.
        atlas_.regionIndex.emplace(region_.name, static_cast<int>(atlas_.regions.size()));
        atlas_.regions.push_back(std::move(region_));
        inRegion_ = false;
    }

    Atlas atlas_;
    AtlasRegion region_;
    RegionFlags flags_;
    bool inRegion_ = false, expectPage_ = true;
};

}  // namespace

// The pointer goes into the regions vector, so it lasts only while that vector is neither changed
// nor destroyed. Later regions with a repeated name can be reached only through the vector.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    auto found = regionIndex.find(name);
    return found == regionIndex.end() ? nullptr : &regions[found->second];
}

AtlasReadResult readAtlas(std::string_view text) {
    AtlasReadResult result;
    if (text.size() > kMaxAtlasFileBytes) {
        result.error = "file too large";
        return result;
    }
    try {
        result.atlas = AtlasParser().parse(text);
        if (result.atlas->pages.empty()) {
            // Empty or blank text parses without an error, so the pageless atlas is dropped here
            // to leave only the message.
            result.atlas.reset();
            result.error = "no pages";
        }
    } catch (const AtlasError& error) {
        // The throw came before the assignment, so the atlas is still unset.
        result.error = error.what();
    }
    return result;
}

}  // namespace eng::skel
