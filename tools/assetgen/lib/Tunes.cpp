/*
 * Plays small note tables into a mono 16-bit WAV held in memory. A tune's melody and bass are
 * repeated, added as two voices into one buffer of doubles, and only then clamped and written as
 * samples behind a 44-byte header. The buffer's length comes from the melody alone, so the bass
 * has to span the same number of beats.
 */
#include "tools/assetgen/lib/Tunes.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace assetgen {

namespace {

const int kRate = 22050;

struct Note {
    int midi;  // 0 is a rest
    double beats;
};

struct Tune {
    double bpm;
    int repeats;  // the whole song is played this many times
    std::vector<Note> melody;
    std::vector<Note> bass;
};

// Melody and bass must have equal beats per verse, or they drift apart with each repeat: both
// parts of "title" have 32 and both of "lullaby" 48. The lullaby lasts 3 * 48 * 60 / 75 = 115.2 s
// plus the 0.5 s tail.
const std::map<std::string, Tune>& tunes() {
    static const std::map<std::string, Tune> t = {
        {"title",
         {132,
          1,
          {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {77, 1}, {81, 1}, {79, 2}, {76, 1}, {74, 1},
           {72, 1}, {74, 1}, {76, 2}, {72, 2}, {72, 1}, {76, 1}, {79, 1}, {84, 1}, {81, 1},
           {79, 1}, {77, 1}, {76, 1}, {74, 1}, {76, 1}, {74, 1}, {71, 1}, {72, 4}},
          {{48, 4}, {53, 4}, {55, 4}, {48, 4}, {48, 4}, {53, 4}, {55, 4}, {48, 4}}}},
        // Three verses fill the 116 s the bedtime story is read for.
        {"lullaby",
         {75,
          3,
          {{65, 2}, {69, 1}, {72, 3}, {70, 2}, {69, 1}, {67, 3}, {65, 2}, {67, 1},
           {69, 2}, {67, 1}, {65, 3}, {0, 3},  {65, 2}, {69, 1}, {72, 3}, {74, 2},
           {72, 1}, {70, 3}, {69, 2}, {67, 1}, {65, 2}, {64, 1}, {65, 6}},
          {{41, 6}, {46, 6}, {41, 6}, {48, 6}, {41, 6}, {46, 6}, {48, 6}, {41, 6}}}},
    };
    return t;
}

// Adds one voice to the mix: a soft sine with a quick attack and a gentle decay.
void addVoice(std::vector<double>& mix, const std::vector<Note>& notes, double bpm, double level) {
    size_t at = 0;
    for (const Note& n : notes) {
        // Whole samples only: one beat at 132 bpm is 10022 samples, the fraction being dropped.
        size_t len = static_cast<size_t>(n.beats * 60.0 / bpm * kRate);
        if (n.midi > 0) {
            // Note 69 is 440 Hz and every 12 steps double it, so 72 is about 523 Hz.
            double f = 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
            for (size_t i = 0; i < len && at + i < mix.size(); ++i) {
                double t = double(i) / kRate;
                // Rises over 10 ms, decays, and falls to nearly zero over the last 20 ms; without
                // the two ramps a note would start or stop with a click.
                double env = std::min(1.0, t / 0.01) * std::exp(-2.5 * t) *
                             std::min(1.0, double(len - i) / (0.02 * kRate));
                double s = std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t);
                mix[at + i] += level * env * s;
            }
        }
        // Rests move the position on too, which keeps the later notes in time.
        at += len;
    }
}

void put16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

// Low half first, as WAV is little-endian: 0x12345678 is stored as 78 56 34 12.
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

bool renderTune(const std::string& name, std::string& wav) {
    auto it = tunes().find(name);
    if (it == tunes().end()) return false;
    const Tune& tune = it->second;
    double beats = 0;
    for (const Note& n : tune.melody) beats += n.beats;
    std::vector<Note> melody, bass;
    for (int r = 0; r < tune.repeats; ++r) {
        melody.insert(melody.end(), tune.melody.begin(), tune.melody.end());
        bass.insert(bass.end(), tune.bass.begin(), tune.bass.end());
    }
    // The extra half second is silence after the last note.
    double seconds = tune.repeats * beats * 60.0 / tune.bpm + 0.5;
    std::vector<double> mix(static_cast<size_t>(seconds * kRate), 0.0);
    addVoice(mix, melody, tune.bpm, 0.45);
    addVoice(mix, bass, tune.bpm, 0.3);
    uint32_t bytes = static_cast<uint32_t>(mix.size() * 2);
    wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus the samples.
    put32(wav, 36 + bytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, kRate);
    put32(wav, kRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, bytes);
    for (double s : mix) {
        // With these levels the sum stays within (0.45 + 0.3) * 1.3 = 0.975, so the clamp only
        // acts if a level or the overtone is raised.
        double c = std::max(-1.0, std::min(1.0, s));
        put16(wav, static_cast<uint16_t>(static_cast<int16_t>(c * 30000)));
    }
    return true;
}

}  // namespace assetgen
