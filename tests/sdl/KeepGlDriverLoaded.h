#pragma once
// LeakSanitizer scans loaded libraries for pointers. When the last window
// closes, the GL library unloads its software driver (what runs under Xvfb),
// and blocks the driver still pointed to would be reported as leaks of an
// unknown module. Loading the driver once more, never to be unloaded, keeps it
// mapped and scanned. Test programs that open windows include this once.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace eng::testing {

class KeepGlDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* folder :
             {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"}) {
            for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
                std::string path = std::string(folder) + "/" + driver;
                dlopen(path.c_str(), RTLD_LAZY | RTLD_NODELETE);
            }
        }
    }
};

[[maybe_unused]] inline auto* const keepGlDriverLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

}  // namespace eng::testing
