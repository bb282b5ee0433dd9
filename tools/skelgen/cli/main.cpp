// skelgen-cli <name> <outdir>: writes one skeleton's files, for manual runs.
#include "tools/skelgen/SkeletonGenerator.h"

#include <iostream>

// Passes the two arguments to generateSkeleton and turns the outcome into an exit code: 2 for a
// wrong argument count, 1 with the reported error on failure, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skelgen-cli <name> <outdir>\nnames:";
        for (const std::string& name : skelgen::skeletonNames()) std::cerr << " \"" << name << "\"";
        std::cerr << "\n";
        return 2;
    }
    std::string error;
    if (!skelgen::generateSkeleton(argv[1], argv[2], error)) {
        std::cerr << "skelgen-cli: " << error << "\n";
        return 1;
    }
    return 0;
}
