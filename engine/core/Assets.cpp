#include "engine/core/Assets.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace eng::assets {
namespace {
std::filesystem::path g_root = ".";

// Closed on every way out of read().
struct File {
    explicit File(int opened) : fd(opened) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

// Some bytes, 0 at the end, or -1 on an error (an interrupted read is retried).
long readSome(int fd, char* into, std::size_t most) {
    for (;;) {
        ssize_t got = ::read(fd, into, most);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}
}  // namespace

void setRoot(std::filesystem::path root) {
    g_root = std::move(root);
}
const std::filesystem::path& root() {
    return g_root;
}

std::optional<std::filesystem::path> resolve(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative.lexically_normal()) {
        if (part == "..") return std::nullopt;
    }
    return g_root / relative;
}

std::optional<std::string> read(std::string_view name) {
    auto path = resolve(name);
    if (!path) {
        reportBad(name, "name outside the asset root");
        return std::nullopt;
    }
    // One look-up of the path, then reads straight into a buffer of the file's
    // size: a level reads its images on the way in, and a stream with separate
    // status and size queries walks the path three times. Not blocking: a FIFO
    // under the name must not stall the game.
    File file(::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.fd < 0) {
        std::error_code error;
        if (std::filesystem::is_regular_file(*path, error))
            reportBad(name, "cannot be read");
        else
            reportMissing(name);
        return std::nullopt;
    }
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reportMissing(name);
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    long got = 0;
    while (filled < content.size() &&
           (got = readSome(file.fd, content.data() + filled, content.size() - filled)) > 0)
        filled += static_cast<std::size_t>(got);
    content.resize(filled);
    // Whatever the size did not cover: a file that grew meanwhile.
    char more[4096];
    while (got >= 0 && (got = readSome(file.fd, more, sizeof more)) > 0)
        content.append(more, static_cast<std::size_t>(got));
    if (got < 0) {
        reportBad(name, "cannot be read");
        return std::nullopt;
    }
    return content;
}

void report(std::string_view op, std::string_view name, std::string_view why) {
    trace::emit(
        "asset",
        Json{{"op", std::string(op)}, {"file", std::string(name)}, {"why", std::string(why)}});
    std::string text = "asset ";
    text.append(op).append(": ").append(name).append(" (").append(why).append(")");
    log::engineOnce(std::string("asset:").append(name), text);
}

}  // namespace eng::assets
