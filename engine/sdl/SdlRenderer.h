#pragma once
// eng::Renderer on SDL's 2-D renderer. A quad with right-angled corners is
// copied (moved, scaled, turned, mirrored); any other goes through
// SDL_RenderGeometry with all four corners, so skew from a parent's scale and
// rotation is drawn as the scene graph computed it. Points map to
// output pixels once here: y flips and the window's scale applies.
#include "engine/render/Renderer.h"
#include "engine/sdl/ClipStack.h"
#include "engine/sdl/SdlTexture.h"

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace eng::sdl {

class SdlRenderer : public Renderer {
public:
    // Takes `renderer` (destroyed with this); `points` is the window size in points.
    SdlRenderer(SDL_Renderer* renderer, Size points);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void drawTexture(const Texture& texture, const Rect& source, const QuadCorners& corners,
                     Color4B tint, BlendMode blend) override;
    void drawSolid(const QuadCorners& corners, Color4B color) override;
    TexturePtr renderText(const std::string& text, const std::string& font, float size) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

    // Starts a frame: clears to `background`, no clipping.
    void beginFrame(Color4B background = {0, 0, 0, 255});
    // Shows the frame (windows) and forgets text not drawn for a while.
    void present();

    SDL_Renderer* sdl() const { return renderer_; }

private:
    SDL_FPoint toPixels(Vec2 point) const;
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex (&vertices)[4]);
    void applyClip();

    SDL_Renderer* renderer_;
    RendererToken token_;
    Size points_;
    float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
    ClipStack clips_;

    struct CachedText {
        TexturePtr texture;
        std::uint64_t lastFrame;
    };
    std::map<std::tuple<std::string, std::string, float>, CachedText> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace eng::sdl
