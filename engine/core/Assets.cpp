#include "engine/core/Assets.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <fstream>
#include <sstream>

namespace eng::assets {
namespace {
std::filesystem::path g_root = ".";
}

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
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) {
        reportMissing(name);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        reportBad(name, "cannot be read");
        return std::nullopt;
    }
    // One read into a buffer of the file's size: a stream copy would grow its
    // buffer step by step and copy the bytes again, and image files are large.
    std::string content;
    std::uintmax_t size = std::filesystem::file_size(*path, error);
    if (!error) content.resize(static_cast<std::size_t>(size));
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (in) {
        // Whatever the size did not cover: a file that grew meanwhile.
        std::ostringstream rest;
        rest << in.rdbuf();
        content += rest.str();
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
