#pragma once
// Fonts by name and size through SDL_ttf: measuring labels and drawing their
// text. A font name no file can be found for is reported once; its labels are
// empty (they measure 0 x 0 and draw nothing).
#include "engine/core/Geometry.h"
#include "engine/sdl/Surface.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace eng::sdl {

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    Size measure(const std::string& text, const std::string& font, float size);
    // White text on transparent, to be tinted when drawn; null for empty text or no font.
    SurfacePtr render(const std::string& text, const std::string& font, float size);

private:
    TTF_Font* open(const std::string& font, float size);

    bool ready_ = false;
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

// The run's fonts.
Fonts& fonts();

// Makes labels measure their text with the real fonts.
void installTextMeasurer();

}  // namespace eng::sdl
