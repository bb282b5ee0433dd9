#pragma once
// The fair baseline for the engine's drawing: one frame of the running scene,
// recorded as the SDL calls the engine's renderer would choose (a rectangle
// copy for each right-angled quad, geometry only for skewed ones, the same clip
// rectangles, nothing under an empty clip), issued again by a plain loop into a
// software renderer of the window's size. What is left
// between the two is the engine's own cost: the scene walk and its bookkeeping.
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/ClipStack.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/Surface.h"

#include <SDL.h>

#include <vector>

namespace eng::sdl {
class Offscreen;
}

namespace bench {

class PlainSdlFrame : private eng::Renderer {
public:
    explicit PlainSdlFrame(eng::Size window);
    ~PlainSdlFrame() override;
    PlainSdlFrame(const PlainSdlFrame&) = delete;
    PlainSdlFrame& operator=(const PlainSdlFrame&) = delete;

    // Records what the running scene draws now (Director::drawScene).
    void record();
    // Clears, issues the recorded calls, presents.
    void draw();

    // Pixels of the last draw() unlike the engine's last render of the same
    // scene: 0 shows the baseline drew the same picture.
    int pixelsUnlike(const eng::sdl::Offscreen& engine) const;

    int copies() const { return copies_; }
    int geometries() const { return static_cast<int>(calls_.size()) - copies_ - clipCalls_; }

private:
    enum class Kind { Geometry, Copy, Clip };
    struct Call {
        SDL_Texture* texture;  // null: a solid quad
        SDL_BlendMode blend;
        SDL_Color tint;
        Kind kind;
        SDL_Rect from;
        SDL_FRect to;
        double degrees;
        SDL_RendererFlip flip;
        SDL_Vertex vertices[4];
        bool clipOn = false;  // a Clip call: clip to `from`, else none
    };

    void drawTexture(const eng::Texture& texture, const eng::Rect& source,
                     const eng::QuadCorners& corners, eng::Color4B tint,
                     eng::BlendMode blend) override;
    void drawSolid(const eng::QuadCorners& corners, eng::Color4B color) override;
    eng::TexturePtr renderText(const std::string& text, const std::string& font,
                               float size) override;
    void pushClip(const eng::Rect& rect) override;
    void popClip() override;
    void recordClip();
    SDL_FPoint toPixels(eng::Vec2 point) const;

    eng::Size window_;
    eng::sdl::SurfacePtr surface_;
    SDL_Renderer* renderer_;
    eng::sdl::RendererToken token_;
    std::vector<Call> calls_;
    std::vector<eng::TexturePtr> texts_;
    eng::sdl::ClipStack clips_;  // the clips open while recording
    int copies_ = 0;
    int clipCalls_ = 0;
};

}  // namespace bench
