#pragma once
// Numbers for script lines that read back exactly: a wait that the runner turns into the same
// whole frames, a design coordinate that converts back to the same screen coordinate. The
// shortest such spelling is chosen, so recordings stay readable.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// "wait S" lines that together step exactly `frames` frames (none for 0). Very long waits are
// split, so float seconds never lose a frame.
std::vector<std::string> waitLines(std::uint64_t frames);

// The spelling of `design` whose float, times `factor`, is design * factor.
std::string coordinateText(float design, float factor);

}  // namespace app
