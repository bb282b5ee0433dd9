/*
 * Finds a file for a font name by trying sources in order: the asset root, fixed Liberation Sans
 * paths for Arial, fontconfig's match for the name, its sans-serif match, and a fixed DejaVu path.
 * An empty path from one step means "try the next", and candidates pass isFile before they are
 * returned.
 */
#include "engine/sdl/FontLocator.h"

#include "engine/core/Assets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

// The error_code overload returns false for a path that cannot be examined, where the other one
// would throw.
bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only plain family names reach the shell: letters, digits, spaces, '-', '_'.
bool isPlainFamily(const std::string& family) {
    return !family.empty() && std::all_of(family.begin(), family.end(), [](unsigned char c) {
        return std::isalnum(c) || c == ' ' || c == '-' || c == '_';
    });
}

fs::path fontconfigMatch(const std::string& family) {
    // The family is pasted between single quotes in a shell command. A name such as "Sans (Bold)"
    // is refused here, and locateFont goes on to sans-serif.
    if (!isPlainFamily(family)) return {};
    std::string command = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    std::array<char, 512> buffer;
    while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), count);
    }
    pclose(pipe);
    return isFile(output) ? fs::path(output) : fs::path();
}

fs::path firstFile(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        if (isFile(path)) return path;
    }
    return {};
}

}  // namespace

fs::path locateFont(const std::string& name) {
    if (auto asset = assets::resolve(name); asset && isFile(*asset)) return *asset;
    // Drops directory and extension: "fonts/Arial.ttf" becomes "Arial".
    std::string family = fs::path(name).stem().string();
    if (lowercase(family) == "arial") {
        fs::path known =
            firstFile({"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                       "/usr/share/fonts/liberation/LiberationSans-Regular.ttf"});
        if (!known.empty()) return known;
        family = "Liberation Sans";
    }
    if (fs::path matched = fontconfigMatch(family); !matched.empty()) return matched;
    if (fs::path matched = fontconfigMatch("sans-serif"); !matched.empty()) return matched;
    return firstFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

}  // namespace eng::sdl
