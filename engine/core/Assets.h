#pragma once
// The asset root and the one way to report an asset that cannot be used.
// Every loader (images, sounds, skeletons, particles) resolves names here, so a
// name can never reach outside the root and a failure is reported the same way.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::assets {

void setRoot(std::filesystem::path root);
const std::filesystem::path& root();

// The file for an asset name, or nullopt when the name is empty, absolute or
// climbs out of the root. Existence is not checked.
std::optional<std::filesystem::path> resolve(std::string_view name);

// Reads a whole asset. On failure reports it (op "missing" when it does not
// exist, "bad" when it cannot be read) and returns nullopt.
std::optional<std::string> read(std::string_view name);

// Traces {"ev":"asset","op":op,"file":name,"why":why} and logs it once per file.
void report(std::string_view op, std::string_view name, std::string_view why);
inline void reportMissing(std::string_view name, std::string_view why = "not found") {
    report("missing", name, why);
}
inline void reportBad(std::string_view name, std::string_view why) {
    report("bad", name, why);
}

}  // namespace eng::assets
