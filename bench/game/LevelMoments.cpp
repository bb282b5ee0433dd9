/*
 * Holds a table of one scripted moment per level and builds from it the command text that leads
 * there from a launch. toMoment extends the script of toLevelScreen with the tile tap and the
 * level's own play, so every piece but the last must end in a newline.
 */
#include "bench/game/LevelMoments.h"

#include <array>

namespace bench {
namespace {

// Kept in level order, since lookup goes by position and not by the `level` field.
const std::array<LevelMoment, 11> kMoments = {{
    {1, "220 868", "fourth step, strides overlapping",
     "tap 100 200\nwait 0.6\ntap 672 200\nwait 0.6\ntap 100 200\nwait 0.6\ntap 672 200\nwait 0.4"},
    {2, "532 867", "shower held on the body, spray running",
     "down 47 781\nmove 200 600\nmove 300 480\nwait 0.5"},
    {3, "220 616", "tissue held over the nose",
     "down 68 203\nmove 250 350\nmove 440 505\nwait 0.5"},
    {4, "532 617", "cap put on from the open strip, the baby's reaction",
     "tap 100 864\nwait 1.2\ntap 343 156\nwait 0.3"},
    {5, "220 361", "milk bottle held at the mouth, drinking",
     "down 729 364\nmove 550 450\nmove 414 520\nwait 0.5"},
    {6, "532 364", "gift held over the face", "down 620 347\nmove 450 380\nmove 330 400\nwait 0.5"},
    {7, "220 868", "stroke held ten steps up",
     // ten moves of 11 points up from the stroke's start, one a frame, the finger held
     "down 529 205\nmove 529 216\nmove 529 227\nmove 529 238\nmove 529 249\nmove 529 260\n"
     "move 529 271\nmove 529 282\nmove 529 293\nmove 529 304\nmove 529 315\nwait 0.3"},
    {8, "532 867", "bed picked from the strip, the baby's reaction", "tap 644 283\nwait 0.3"},
    {9, "220 616", "sand scoop carried near the pot",
     "down 117 481\nmove 300 600\nmove 530 760\nwait 0.5"},
    {10, "532 617", "lamp switched, lights changing", "tap 80 762\nwait 0.5"},
    {11, "380 361", "stroke held, world scrolling", "down 92 540\nmove 192 540\nwait 2"},
}};

}  // namespace

const LevelMoment& levelMoment(int level) {
    // Level 1 is entry 0. Level 0 wraps to a huge index, so at() throws std::out_of_range for it
    // just as for 12.
    return kMoments.at(static_cast<std::size_t>(level - 1));
}

std::string toLevelScreen(int level) {
    std::string script = "wait 6.5\ntap 308 456\nwait 2.5\n";
    // Tile points repeat between pages (levels 1 and 7 both use 220 868), so without the drag the
    // tap would land on another level's tile.
    if (level >= 7) script += "drag 384 300 384 800 0.5\nwait 2\n";  // the page of levels 7-11
    return script;
}

std::string toMoment(int level) {
    const LevelMoment& m = levelMoment(level);
    return toLevelScreen(level) + "tap " + m.tile + "\nwait 4.1\n" + m.script;
}

}  // namespace bench
