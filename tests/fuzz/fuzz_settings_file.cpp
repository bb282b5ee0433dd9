// Reads any bytes as the settings file. The store either takes the file or
// moves it aside unchanged and starts empty; whatever it took, a flush writes a
// file that reads back to the same values.
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// In memory where the system has a memory file system: each run writes, moves
// aside, replaces and syncs the file, and on a disk the syncs set the pace.
struct Folder {
    std::filesystem::path path;
    Folder() {
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        path = base / ("fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

const std::filesystem::path& folder() {
    static const Folder dir;
    return dir.path;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// The keys the game reads, each as the type it reads them.
void readAll(eng::SettingsStore& store, int& level, bool& first, float& scale) {
    level = store.getInt("levelNoSeq");
    first = store.getBool("IsFirstTime");
    scale = store.getFloat("AdScaleRatio");
}

}  // namespace

// Most inputs are broken files, and each would print its warning line.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::filesystem::path file = folder() / "settings.json";
    const std::filesystem::path aside = folder() / "settings.json.corrupt";
    std::filesystem::remove(aside);
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::ofstream(file, std::ios::binary) << text;

    eng::SettingsStore store(file);
    if (std::filesystem::exists(aside) && contents(aside) != text) std::abort();
    int level = 0;
    bool first = false;
    float scale = 0;
    readAll(store, level, first, scale);
    if (!store.flush()) std::abort();

    eng::SettingsStore again(file);
    if (std::filesystem::exists(folder() / "settings.json.corrupt-2")) std::abort();
    int level2 = 0;
    bool first2 = false;
    float scale2 = 0;
    readAll(again, level2, first2, scale2);
    // NaN never equals itself; compare its bits' meaning instead.
    const bool sameScale = scale2 == scale || (scale2 != scale2 && scale != scale);
    if (level2 != level || first2 != first || !sameScale) std::abort();
    return 0;
}
