/*
 * Opens SDL_ttf faces on demand and measures or renders text with them. Both paths go through
 * open, which remembers the file found for a name and the face opened for a name and point size,
 * failures included, so a failed lookup is not repeated. Labels reach the shared instance through
 * the callback that installTextMeasurer sets.
 */
#include "engine/sdl/Fonts.h"

#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/sdl/FontLocator.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

Fonts::Fonts() {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        log::engine(std::string("no text rendering (") + TTF_GetError() + "): labels are empty");
}

Fonts::~Fonts() {
    // Faces must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* Fonts::open(const std::string& font, float size) {
    if (!ready_) return nullptr;
    // Faces are cached by whole point size: 17.6 and 18.2 both use the one at 18, and sizes below
    // 1 become 1.
    int points = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::pair{font, points};
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    auto file = files_.find(font);
    if (file == files_.end()) file = files_.emplace(font, locateFont(font)).first;
    if (file->second.empty()) {
        log::engineOnce("font:" + font, "no font file for \"" + font + "\": its labels are empty");
        // The stored null makes later calls return from the cache lookup above.
        return open_[key] = nullptr;
    }
    TTF_Font* opened = TTF_OpenFont(file->second.c_str(), points);
    if (!opened) {
        log::engineOnce("font:" + font, "cannot open font " + file->second.string() + " for \"" +
                                            font + "\" (" + TTF_GetError() +
                                            "): its labels are empty");
    }
    return open_[key] = opened;
}

Size Fonts::measure(const std::string& text, const std::string& font, float size) {
    TTF_Font* face = open(font, size);
    int width = 0, height = 0;
    if (!face || text.empty() || TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) return {};
    return {static_cast<float>(width), static_cast<float>(height)};
}

SurfacePtr Fonts::render(const std::string& text, const std::string& font, float size) {
    TTF_Font* face = open(font, size);
    if (!face || text.empty()) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface)
        log::engineOnce("text:" + font, std::string("cannot draw text: ") + TTF_GetError());
    return surface;
}

Fonts& fonts() {
    static Fonts instance;
    return instance;
}

void installTextMeasurer() {
    // fonts() is called when a label is measured, so installing the callback does not itself start
    // SDL_ttf.
    Label::setMeasurer([](const std::string& text, const std::string& font, float size) {
        return fonts().measure(text, font, size);
    });
}

}  // namespace eng::sdl
