#pragma once
// Whole-file replacement that a crash or power cut cannot tear: the new
// content goes to a temporary file in the same folder, is synced, renamed over
// the old file, and the folder is synced so the rename itself is durable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Returns the reason on failure; the old file is then left as it was.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path,
                                                 std::string_view content);

// Removes the temporary files a save of `path` left when it was killed before
// its rename (path.tmp-XXXXXX, as replaceFileAtomically names them) and
// returns how many went.
int removeLeftoverTemporaries(const std::filesystem::path& path);

// Renames `path` to the first free name of path.corrupt, path.corrupt-2, ...
// and returns it, or nullopt when the rename failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);

}  // namespace eng
