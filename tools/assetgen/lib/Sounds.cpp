/*
 * Turns one manifest entry into an MP3 in two steps. The entry's kind decides how a temporary WAV
 * is made, by espeak-ng, by sox or by the built-in tune renderer; lame then encodes that WAV,
 * which is deleted afterwards. A missing or failing tool does not fail the entry: a short silent
 * MP3 takes the sound's place and a warning is recorded. An effect or tune name that is not known
 * does fail it, with an error text.
 */
#include "tools/assetgen/lib/Sounds.h"

#include "tools/assetgen/lib/Process.h"
#include "tools/assetgen/lib/Tunes.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// sox effect chains after "synth"; each a short, recognisable sound.
const std::map<std::string, std::string>& effectChains() {
    // Each chain is split at spaces into separate sox arguments, so no argument may contain a
    // space itself. The fade numbers are fade-in length, end and fade-out length: "tap" ends at
    // 0.08 s and dies away over its last 0.07 s. "clap" pads a 0.04 s burst with 0.14 s of silence
    // and repeats it five more times, 1.08 s in all.
    static const std::map<std::string, std::string> chains = {
        {"tap", "synth 0.08 sine 1200 fade 0 0.08 0.07"},
        {"click", "synth 0.05 square 900 fade 0 0.05 0.045 vol 0.4"},
        {"pop", "synth 0.12 sine 300-900 fade 0 0.12 0.1"},
        {"sparkle", "synth 0.5 sine 1500-2600 tremolo 18 80 fade 0 0.5 0.4 vol 0.6"},
        {"chime", "synth 0.9 pluck C6 fade 0 0.9 0.8"},
        {"pour", "synth 1.2 pinknoise bandpass 800 400 tremolo 5 40 fade 0.1 1.2 0.3"},
        {"splash", "synth 0.6 whitenoise lowpass 3000 fade 0 0.6 0.55 vol 0.6"},
        {"shower", "synth 1.5 whitenoise highpass 2000 fade 0.1 1.5 0.3 vol 0.4"},
        {"spray", "synth 0.4 whitenoise highpass 3000 fade 0.02 0.4 0.2 vol 0.5"},
        {"clap",
         "synth 0.04 whitenoise bandpass 1500 800 fade 0 0.04 0.035 pad 0 0.14 repeat 5 vol 0.7"},
        {"cry", "synth 1.4 sine 420-640 tremolo 7 70 fade 0.05 1.4 0.3 vol 0.5"},
        {"whimper", "synth 0.8 sine 520-380 tremolo 5 50 fade 0.05 0.8 0.3 vol 0.5"},
        {"giggle", "synth 0.6 sine 700-900 tremolo 9 90 fade 0 0.6 0.2 vol 0.5"},
        {"snore", "synth 2 brownnoise lowpass 400 tremolo 0.6 90 vol 0.8"},
        {"page", "synth 0.35 pinknoise highpass 1200 fade 0.05 0.35 0.25 vol 0.5"},
        {"scroll", "synth 0.2 pinknoise bandpass 2000 500 fade 0 0.2 0.15 vol 0.5"},
        {"rub", "synth 0.8 pinknoise bandpass 1200 600 tremolo 10 80 vol 0.5"},
        {"whoosh", "synth 0.5 pinknoise lowpass 2000 fade 0.2 0.5 0.25 vol 0.6"},
        {"step", "synth 0.12 brownnoise lowpass 600 fade 0 0.12 0.1"},
        {"kiss", "synth 0.15 sine 1800-600 fade 0 0.15 0.1 vol 0.6"},
        {"slurp", "synth 0.5 pinknoise bandpass 900 300 tremolo 14 90 fade 0 0.5 0.2 vol 0.6"},
        {"boing", "synth 0.5 sine 200-800 tremolo 12 50 fade 0 0.5 0.3 vol 0.6"},
        {"rise", "synth 0.6 sine 600-2000 fade 0 0.6 0.4 vol 0.5"},
        {"thud", "synth 0.2 sine 120-60 fade 0 0.2 0.15 vol 0.8"},
        {"dig", "synth 0.3 brownnoise highpass 500 fade 0 0.3 0.25 vol 0.8"},
    };
    return chains;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Dots count as well as digits, so "1." and "2.5" are numbers while "2nd" is not.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    // The cast matters for bytes above 127: isdigit is undefined for negative values.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, mono: 417-byte frames whose empty side
// information decodes to silence.
const int kFrameBytes = 417;

void writeFile(const fs::path& path, const std::string& data) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before lame is started on it.
    std::ofstream(path, std::ios::binary) << data;
}

// Voice cues are resampled here to 22.05 kHz, the rate that the effects and tunes already have.
bool encode(const fs::path& wav, const fs::path& out) {
    return runTool({"lame", "--quiet", "-m", "m", "-b", "64", "--resample", "22.05", wav.string(),
                    out.string()});
}

}  // namespace

std::string voiceWords(const std::string& fileName) {
    std::string stem = fileName.substr(0, fileName.rfind('.'));
    // Each prefix is tried once, in this order, so "BathView_ui_wash" loses both prefixes but
    // "ui_BathView_wash" only "ui_".
    for (const char* prefix : {"BathView_", "careview_", "phase11_", "ui_"}) {
        std::string p = prefix;
        if (stem.rfind(p, 0) == 0) stem = stem.substr(p.size());
    }
    for (char& c : stem)
        if (c == '_') c = ' ';
    // Numbers go from the two ends only: "1_splash_time_2" becomes "splash time", while
    // "count_3_ducks" keeps its 3. A name made of numbers alone gives an empty text.
    auto list = words(stem);
    // "1. sparkle", "cute 1": numbering is not spoken.
    while (!list.empty() && isNumber(list.front())) list.erase(list.begin());
    while (!list.empty() && isNumber(list.back())) list.pop_back();
    std::string text;
    for (const std::string& w : list) text += (text.empty() ? "" : " ") + w;
    return text;
}

// The frame length must agree with the header bytes, since a decoder finds the next frame by it:
// 144 * 128000 / 44100 is 417.9, rounded down to 417. A frame lasts 1152 samples, so 20 frames are
// about 0.52 s. Zero or fewer frames give an empty string.
std::string silentMp3(int frames) {
    std::string frame(kFrameBytes, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0xC0);
    std::string data;
    for (int i = 0; i < frames; ++i) data += frame;
    return data;
}

bool makeSound(const Entry& e, const fs::path& out, const fs::path& wav,
               std::vector<std::string>& warnings, std::string& error) {
    // Returns true so that callers can end with it: a replaced sound counts as made, and only the
    // warning tells the difference.
    auto silent = [&](const std::string& why) {
        warnings.push_back(e.name + ": " + why + ", written as silence");
        writeFile(out, silentMp3(20));
        return true;
    };
    bool made = false;
    if (e.kind == "voice") {
        std::string text = e.param("say", voiceWords(e.name));
        if (!toolAvailable("espeak-ng")) return silent("espeak-ng is not installed");
        made = runTool({"espeak-ng", "-v", "en-us+f5", "-p", "78", "-s", "135", "-a", "160", "-w",
                        wav.string(), text});
    } else if (e.kind == "effect") {
        // The name is looked up before sox is, so a misspelt effect is an error even on a machine
        // without sox.
        auto chain = effectChains().find(e.param("fx"));
        if (chain == effectChains().end()) {
            error = e.name + ": unknown effect '" + e.param("fx") + "'";
            return false;
        }
        if (!toolAvailable("sox")) return silent("sox is not installed");
        // Argument order matters to sox: the null input, the output format, the output file, then
        // the effects. -R fixes the random seed, so the noise effects come out the same on each
        // run.
        std::vector<std::string> argv = {"sox", "-R", "-n", "-r", "22050",
                                         "-c",  "1",  "-b", "16", wav.string()};
        for (const std::string& w : words(chain->second)) argv.push_back(w);
        made = runTool(argv);
    } else {
        // Any kind other than "voice" and "effect" is handled as a tune, and needs no outside tool
        // until the encoding.
        std::string pcm;
        if (!renderTune(e.param("tune"), pcm)) {
            error = e.name + ": unknown tune '" + e.param("tune") + "'";
            return false;
        }
        writeFile(wav, pcm);
        made = true;
    }
    if (!made) return silent("the sound tool failed");
    if (!toolAvailable("lame")) {
        fs::remove(wav);
        return silent("lame is not installed");
    }
    bool encoded = encode(wav, out);
    fs::remove(wav);
    // Opening the output again truncates it, so silence replaces whatever a failed lame run left
    // there.
    return encoded ? true : silent("lame failed");
}

}  // namespace assetgen
