/*
 * Scans C++ source as plain text, with regular expressions and no parser, for the asset files and
 * animations it names. The literals helper feeds both searches: one keeps the strings with an
 * asset extension, the other reads the arguments of animation calls and, through initialisers, the
 * declarations behind a named argument. Format matching stands apart and compares a finished name
 * with a printf pattern.
 */
#include "tools/assetgen/lib/CodeNames.h"

#include <cctype>
#include <regex>

namespace assetgen {

namespace {

std::vector<std::string> literals(const std::string& text) {
    // An escaped character is taken as a pair, so \" does not end the literal. Escapes stay as
    // written in the result, and quoted text inside comments is found too.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

// The text of the statement that initialises `identifier`, up to its ';'.
std::vector<std::string> initialisers(const std::string& source, const std::string& identifier) {
    std::regex declaration("\\b" + identifier + R"(\s*(\[[^\]]*\])?\s*(=|\{))");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        size_t start = it->position(0);
        // With no ';' left, end is npos and substr stops at the end of the source.
        size_t end = source.find(';', start);
        for (auto& s : literals(source.substr(start, end - start))) out.push_back(s);
    }
    return out;
}

}  // namespace

std::set<std::string> quotedAssetNames(const std::string& source) {
    static const std::regex asset(R"(\.(png|plist|mp3|mo3|mp5|json|atlas)$)");
    std::set<std::string> out;
    for (auto& s : literals(source))
        if (std::regex_search(s, asset)) out.insert(s);
    return out;
}

bool isFormat(const std::string& name) {
    static const std::regex conversion(R"(%[0-9]*l?[dis])");
    return std::regex_search(name, conversion);
}

bool matchesFormat(const std::string& format, const std::string& name) {
    std::string pattern;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '%') {
            size_t j = i + 1;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
            if (j < format.size() && format[j] == 'l') ++j;
            if (j < format.size() && (format[j] == 'd' || format[j] == 'i')) {
                // Flags and width were skipped, so "step_%02d.png" becomes step_-?[0-9]+\.png and
                // accepts both step_07.png and step_7.png.
                pattern += "-?[0-9]+";
                i = j;
                continue;
            }
            if (j < format.size() && format[j] == 's') {
                pattern += ".*";
                i = j;
                continue;
            }
        }
        // Characters special to a regex are escaped so that they match only themselves; a '%' that
        // starts no known conversion also ends up here as plain text.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return std::regex_match(name, std::regex(pattern));
}

std::set<std::string> drivenAnimations(const std::string& source) {
    // The track comes first; the animation is the second argument.
    static const std::regex call(R"((setAnimation|addAnimation)\s*\(\s*[^,()]+,\s*([^,]+),)");
    static const std::regex identifier(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)(\s*\[.*\])?\s*$)");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call);
         it != std::sregex_iterator(); ++it) {
        std::string argument = (*it)[2].str();
        auto quoted = literals(argument);
        std::smatch name;
        // A name is looked up only when the argument holds no literal. A subscript is ignored, so
        // kMoves[i] yields every string in the initialiser of kMoves.
        if (quoted.empty() && std::regex_match(argument, name, identifier))
            quoted = initialisers(source, name[1].str());
        out.insert(quoted.begin(), quoted.end());
    }
    return out;
}

}  // namespace assetgen
