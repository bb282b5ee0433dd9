/*
 * Turns the manifest text into a flat list of entries, one for each asset to make. A line is split
 * at '|', checked against its kind and then expanded, so one line with ranges can give many
 * entries. The order matters: ranges must leave the name before its %d fields are counted, and the
 * search for duplicates needs the expanded names. A group heading stays in force until the next
 * one. Parsing stops at the first bad line.
 */
#include "tools/assetgen/lib/Manifest.h"

#include "tools/assetgen/lib/Kinds.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

namespace assetgen {

std::string Entry::param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

double Entry::number(const std::string& key, double fallback) const {
    auto it = params.find(key);
    if (it == params.end()) return fallback;
    // "a/b" lets a numbered series give a fraction such as "$1/39".
    double a = 0, b = 0;
    char slash = 0;
    // The count of converted parts picks the case: "7/39" gives 3 and returns about 0.179, "12"
    // gives 1 and returns 12, and text with no leading number returns the fallback. A zero after
    // the slash skips the division and returns the first number.
    int n = std::sscanf(it->second.c_str(), "%lf%c%lf", &a, &slash, &b);
    if (n == 3 && slash == '/' && b != 0) return a / b;
    return n >= 1 ? a : fallback;
}

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Empty fields are kept and the text after the last '|' is always added, so the result has at
// least one field. Quotes are not looked at: a '|' inside a quoted value still splits.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '|') {
            fields.push_back(trim(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(trim(field));
    return fields;
}

struct Range {
    int first;
    int last;
};

// Takes trailing " [a-b]" tokens off the name field, outermost field last.
std::vector<Range> takeRanges(std::string& name) {
    std::vector<Range> ranges;
    // Tokens come off from the right and go in at the front, so "a%d_%d.png [1-2] [0-9]" gives 1-2
    // first and 0-9 second, matching the fields from left to right. Anything that is not a
    // well-formed token ends the loop and stays in the name.
    while (!name.empty() && name.back() == ']') {
        size_t open = name.rfind('[');
        if (open == std::string::npos || open == 0 || name[open - 1] != ' ') break;
        int a = 0, b = 0;
        char tail = 0;
        if (std::sscanf(name.c_str() + open, "[%d-%d%c", &a, &b, &tail) != 3 || tail != ']') break;
        ranges.insert(ranges.begin(), Range{a, b});
        name = trim(name.substr(0, open));
    }
    return ranges;
}

// Must accept the same field syntax as formatName, a '%', optional digits and a 'd', or the counts
// of ranges and fields would disagree.
int countFields(const std::string& pattern) {
    int n = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        size_t j = i + 1;
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
        if (j < pattern.size() && pattern[j] == 'd') ++n;
    }
    return n;
}

bool parseSize(const std::string& text, int& w, int& h) {
    char x = 0, tail = 0;
    // Exactly three conversions are wanted; a fourth means text after the height, so "64x32px" is
    // refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || x != 'x') return false;
    return w >= 1 && h >= 1 && w <= 4096 && h <= 4096;
}

bool parseParams(const std::string& text, std::map<std::string, std::string>& params) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        size_t eq = text.find('=', i);
        if (eq == std::string::npos) return false;
        std::string key = text.substr(i, eq - i);
        // A space here means a word without '=' came before the key, as in "red c=blue".
        if (key.empty() || key.find(' ') != std::string::npos) return false;
        i = eq + 1;
        std::string value;
        // Quotes let a value hold spaces; without them it ends at the next space.
        if (i < text.size() && text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = text.find(' ', i);
            if (end == std::string::npos) end = text.size();
            value = text.substr(i, end - i);
            i = end;
        }
        params[key] = value;
    }
    return true;
}

std::string substitute(std::string value, const std::vector<int>& values) {
    for (size_t k = 0; k < values.size(); ++k) {
        std::string mark = "$";
        mark += std::to_string(k + 1);
        // The search resumes at the same place after a replacement; that ends because the inserted
        // digits hold no '$'.
        for (size_t at = value.find(mark); at != std::string::npos; at = value.find(mark, at))
            value.replace(at, mark.size(), std::to_string(values[k]));
    }
    return value;
}

// Walks the ranges depth first, with the size of `values` as the depth, so the last range turns
// fastest: [1-2] [0-1] gives (1,0), (1,1), (2,0), (2,1). `values` must start empty and is empty
// again at the end. A name without ranges gives one entry.
void expand(const Entry& base, const std::vector<Range>& ranges, std::vector<int>& values,
            std::vector<Entry>& out) {
    if (values.size() == ranges.size()) {
        Entry e = base;
        e.name = formatName(base.name, values);
        for (auto& [key, value] : e.params) value = substitute(value, values);
        out.push_back(std::move(e));
        return;
    }
    const Range& r = ranges[values.size()];
    for (int v = r.first; v <= r.last; ++v) {
        values.push_back(v);
        expand(base, ranges, values, out);
        values.pop_back();
    }
}

}  // namespace

std::string formatName(const std::string& pattern, const std::vector<int>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && next < values.size()) {
            size_t j = i + 1;
            int width = 0;
            bool zero = j < pattern.size() && pattern[j] == '0';
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])))
                width = width * 10 + (pattern[j++] - '0');
            if (j < pattern.size() && pattern[j] == 'd') {
                std::string digits = std::to_string(values[next++]);
                // Only a leading zero pads: 7 gives "07" for %02d but plain "7" for %2d.
                if (zero && static_cast<int>(digits.size()) < width)
                    digits.insert(0, width - digits.size(), '0');
                out += digits;
                i = j;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

bool parseManifest(const std::string& text, std::vector<Entry>& entries, std::string& error) {
    std::istringstream in(text);
    std::string raw, group;
    std::set<std::string> seen;
    int lineNo = 0;
    // Holds lineNo by reference, so each message names the line being read.
    auto fail = [&](const std::string& name, const std::string& why) {
        error = "manifest line " + std::to_string(lineNo) + ": \"" + name + "\": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            group = trim(line.substr(1, line.size() - 2));
            continue;
        }
        auto fields = splitFields(line);
        if (fields.size() < 3 || fields.size() > 4)
            return fail(fields[0], "expected name | kind | size | parameters");
        Entry base;
        base.name = fields[0];
        base.kind = fields[1];
        base.group = group;
        base.line = lineNo;
        auto ranges = takeRanges(base.name);
        if (base.name.empty()) return fail(fields[0], "empty file name");
        if (countFields(base.name) != static_cast<int>(ranges.size()))
            return fail(base.name, "needs one [first-last] range per %d field");
        for (const Range& r : ranges)
            if (r.last < r.first) return fail(base.name, "empty range");
        KindInfo info{};
        if (!lookupKind(base.kind, info))
            return fail(base.name, "unknown kind '" + base.kind + "'");
        if (info.needsSize && !parseSize(fields[2], base.width, base.height))
            return fail(base.name, "bad size '" + fields[2] + "' (want WxH, 1 to 4096)");
        if (!info.needsSize && fields[2] != "-")
            return fail(base.name, "kind '" + base.kind + "' takes no size, write -");
        if (fields.size() == 4 && !parseParams(fields[3], base.params))
            return fail(base.name, "bad parameters '" + fields[3] + "'");
        std::vector<int> values;
        std::vector<Entry> made;
        expand(base, ranges, values, made);
        for (Entry& e : made) {
            // Compares expanded names, so two series that overlap in one name are caught even from
            // different lines. Entries added before a failure stay in `entries`.
            if (!seen.insert(e.name).second) return fail(e.name, "listed twice");
            entries.push_back(std::move(e));
        }
    }
    return true;
}

}  // namespace assetgen
