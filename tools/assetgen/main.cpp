// assetgen: writes the default asset pack from its manifest.
//   assetgen MANIFEST OUTDIR [--jobs N] [--contact-sheets DIR] [--only NAME]
#include "tools/assetgen/lib/ContactSheet.h"
#include "tools/assetgen/lib/Generator.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

// Exit code 2 marks a wrong command line; failures while working return 1.
int usage() {
    std::cerr
        << "usage: assetgen MANIFEST OUTDIR [--jobs N] [--contact-sheets DIR] [--only NAME]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    assetgen::Options options;
    options.outDir = argv[2];
    // hardware_concurrency may return 0 when the count is unknown, so at least two jobs are used
    // unless --jobs says otherwise.
    options.jobs = std::max(2u, std::thread::hardware_concurrency());
    std::string sheets, only;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so a last argument standing alone is wrong whatever it is.
        if (i + 1 >= argc) return usage();
        if (arg == "--jobs")
            options.jobs = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (arg == "--contact-sheets")
            sheets = argv[++i];
        else if (arg == "--only")
            only = argv[++i];
        else
            return usage();
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "assetgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<assetgen::Entry> entries;
    std::string error;
    if (!assetgen::parseManifest(text.str(), entries, error)) {
        std::cerr << "assetgen: " << error << "\n";
        return 1;
    }
    // References are checked on the full list, before --only narrows it; afterwards an entry's
    // references could point at entries that were removed.
    if (!assetgen::checkReferences(entries, error)) {
        std::cerr << "assetgen: " << error << "\n";
        return 1;
    }
    if (!only.empty()) {
        // Names must match exactly. The narrowed list is also what the contact sheets receive.
        std::erase_if(entries, [&](const assetgen::Entry& e) { return e.name != only; });
        if (entries.empty()) {
            std::cerr << "assetgen: \"" << only << "\" is not in the manifest\n";
            return 1;
        }
    }
    std::cerr << "assetgen: " << entries.size() << " assets into " << options.outDir.string()
              << " with " << options.jobs << " jobs\n";
    assetgen::Report report;
    // Warnings gathered in the report are counted below but do not change the exit code.
    if (!assetgen::generatePack(entries, options, report, error)) {
        std::cerr << "assetgen: " << error << "\n";
        return 1;
    }
    std::cerr << "assetgen: done, " << report.made << " assets, " << report.warnings.size()
              << " warnings\n";
    // Sheets come last because they are given the output directory that generatePack has just
    // filled.
    if (!sheets.empty()) {
        int n = assetgen::writeContactSheets(entries, options.outDir, sheets, error);
        // A negative count signals failure, so zero sheets is still a success.
        if (n < 0) {
            std::cerr << "assetgen: " << error << "\n";
            return 1;
        }
        std::cerr << "assetgen: " << n << " contact sheets in " << sheets << "\n";
    }
    return 0;
}
