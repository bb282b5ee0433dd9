#pragma once
// Skeleton files read once while anything still uses what they read: a level
// that shows one character in two poses parses its file once. The cached data
// lives exactly as long as the last holder, so nothing stays behind after a
// scene; a file whose bytes changed is read again.
#include "engine/skeleton/SkeletonJson.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace eng::skel {

struct SharedSkeletonRead {
    std::shared_ptr<const SkeletonData> data;  // null when the file did not read
    std::string error;
    std::set<std::string> skipped;
};

// `name` identifies the file; `text` is its content, kept while the data lives
// (taken by value so a caller's buffer can move in without a copy).
SharedSkeletonRead readSharedSkeleton(const std::string& name, std::string text, float scale);

}  // namespace eng::skel
