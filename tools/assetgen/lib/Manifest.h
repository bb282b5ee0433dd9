#pragma once
// The asset manifest: one line per asset (or per numbered series of assets),
//   file name [first-last]... | kind | WxH or - | key=value ...
// Lines starting with '#' are comments; a line "[group]" names the group
// (screen or level) of the entries below it, used by the contact sheets.
// A name with printf-style %d fields takes one [first-last] range per field;
// "$1", "$2" in parameter values stand for the field values.
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Entry {
    std::string name;
    std::string kind;
    int width = 0;
    int height = 0;
    std::map<std::string, std::string> params;
    std::string group;
    int line = 0;

    // The parameter, or `fallback` when the entry does not set it.
    std::string param(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback) const;
};

// Parses and validates the whole manifest. On the first bad line returns false with
// `error` naming the line number and the entry.
bool parseManifest(const std::string& text, std::vector<Entry>& entries, std::string& error);

// Expands one printf-style name ("a%d_%02d.png") with the given field values.
std::string formatName(const std::string& pattern, const std::vector<int>& values);

}  // namespace assetgen
