#pragma once
// A generated skeleton loaded with the engine's readers, and the screen
// placements the levels give it, for checks of what the player sees.
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

#include <filesystem>
#include <memory>
#include <string>

namespace skelgen::test {

struct Vec {
    double x = 0, y = 0;
};

struct Box {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;

    void add(Vec p);
    bool contains(Vec p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    bool intersects(const Box& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    static Box around(Vec centre, double width, double height);
};

// Where a level puts the skeleton node: with no anchor effect a point p of the
// skeleton shows at (x + scaleX p.x, y + scaleY p.y).
struct Placement {
    double x, y, scaleX, scaleY;

    Vec toScreen(Vec p) const { return {x + scaleX * p.x, y + scaleY * p.y}; }
    Box toScreen(const Box& b) const;
};

std::string readFile(const std::filesystem::path& file);

// A test parameter name made of the letters and digits of `text`.
std::string testName(const std::string& text);

// The per-process folder the skeletons are generated into (removed at exit).
const std::filesystem::path& outputFolder();

struct GeneratedBaby {
    std::shared_ptr<const eng::skel::SkeletonData> data;
    eng::skel::Atlas atlas;
    std::filesystem::path folder;
};

// Generates the skeleton once per test process and reads it back; a read
// failure fails the calling test.
const GeneratedBaby& generatedBaby(const std::string& name);

// One pose of a generated baby.
class BabyPose {
public:
    explicit BabyPose(const GeneratedBaby& baby);

    void setupPose();
    // The setup pose with `animation` applied at `time` (held at its end).
    void at(const std::string& animation, double time);

    Vec bone(const std::string& name) const;
    double boneRotation(const std::string& name) const;  // the bone's own, in degrees
    // The attachment the slot shows now; empty for none.
    std::string attachment(const std::string& slot) const;
    // A point of the slot's attachment as fractions of its size from its centre.
    Vec attachmentPoint(const std::string& slot, double u, double v) const;
    Box slotBox(const std::string& slot) const;
    Box bounds() const;  // all attachments shown

private:
    const eng::skel::Slot& slot(const std::string& name) const;

    const GeneratedBaby& baby_;
    eng::skel::Skeleton skeleton_;
};

}  // namespace skelgen::test
