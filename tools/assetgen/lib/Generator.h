#pragma once
// Makes the whole pack from the manifest entries, in parallel.
#include "tools/assetgen/lib/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Options {
    std::filesystem::path outDir;
    unsigned jobs = 2;
    bool progress = true;
};

struct Report {
    int made = 0;
    std::vector<std::string> warnings;
};

// Checks what one entry needs from the others (particle textures, skeleton atlases);
// run it on the whole manifest before generating any part of it.
bool checkReferences(const std::vector<Entry>& entries, std::string& error);

// Writes one entry's file(s) into `outDir`; `scratchWav` is its private work file.
bool generateEntry(const Entry& e, const std::filesystem::path& outDir,
                   const std::filesystem::path& scratchWav, std::vector<std::string>& warnings,
                   std::string& error);

// Writes every entry and the CREDITS file. Stops with the first failing entry's error.
bool generatePack(const std::vector<Entry>& entries, const Options& options, Report& report,
                  std::string& error);

}  // namespace assetgen
