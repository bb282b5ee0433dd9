/*
 * Writes new content under a temporary name and renames it into place; separate helpers clear out
 * temporaries from unfinished saves and move a bad file out of the way. Saving and clearing share
 * one mark and one letter count, so the names one creates are the names the other recognises. In a
 * save, an empty optional means success and a string gives the reason for failure.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eng {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // the XXXXXX mkostemp fills

// Extending the full path keeps the temporary in the target's folder, because rename cannot cross
// file systems: a/s.json gives a/s.json.tmp-XXXXXX.
std::string temporaryPattern(const std::filesystem::path& path) {
    return path.string() + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
}

// True for `name` == base.tmp-XXXXXX, each X one of mkostemp's letters.
bool isTemporaryOf(std::string_view name, std::string_view base) {
    // The exact length keeps the substr calls below in range: for settings.json it is 13 + 5 + 6 =
    // 24.
    if (name.size() != base.size() + kTemporaryMark.size() + kTemporaryLetters) return false;
    if (!name.starts_with(base) ||
        name.substr(base.size(), kTemporaryMark.size()) != kTemporaryMark) {
        return false;
    }
    std::string_view letters = name.substr(name.size() - kTemporaryLetters);
    return std::all_of(letters.begin(), letters.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// A bare file name has an empty parent, which open() would refuse, so it becomes the working
// directory.
std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? "." : path.parent_path();
}

// Reads errno, so call it straight after the failing call, before a close or unlink can overwrite
// the reason.
std::string failure(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may take fewer bytes than offered; the rest goes round again. Empty content skips
        // the loop and succeeds.
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open folder", folder);
    bool synced = ::fsync(fd) == 0;
    std::optional<std::string> error;
    if (!synced) error = failure("cannot sync folder", folder);
    ::close(fd);
    return error;
}

}  // namespace

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path,
                                                 std::string_view content) {
    std::filesystem::path folder = folderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

    std::string temp = temporaryPattern(path);
    // mkostemp writes the chosen letters into temp itself, so from here on temp names the real
    // file.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failure("cannot create a temporary file beside", path);
    std::optional<std::string> error;
    if (!writeAll(fd, content)) {
        error = failure("cannot write", temp);
    } else if (::fsync(fd) != 0) {
        error = failure("cannot sync", temp);
    }
    // close stands first in the condition so that it runs even after an error, while the earlier
    // reason is kept.
    if (::close(fd) != 0 && !error) error = failure("cannot close", temp);
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0)
        error = failure("cannot replace", path);
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    return syncFolder(folder);
}

int removeLeftoverTemporaries(const std::filesystem::path& path) {
    std::filesystem::path folder = folderOf(path);
    std::string base = path.filename().string();
    int removed = 0;
    // Error codes throughout: a folder that cannot be listed leaves its files alone.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entryError;
        // symlink_status does not follow links, so a link with a matching name stays. A failed
        // status query is no regular file either and is skipped.
        if (!isTemporaryOf(it->path().filename().string(), base) ||
            !std::filesystem::is_regular_file(it->symlink_status(entryError))) {
            continue;
        }
        removed += std::filesystem::remove(it->path(), entryError) ? 1 : 0;
    }
    return removed;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    std::filesystem::path target = path.string() + ".corrupt";
    // With .corrupt and .corrupt-2 taken, the loop stops at .corrupt-3, so earlier set-aside files
    // are not overwritten.
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = path.string() + ".corrupt-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
}

}  // namespace eng
