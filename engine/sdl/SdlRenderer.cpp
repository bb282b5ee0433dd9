/*
 * Draws texture quads, solid quads and clip regions through an SDL_Renderer, and renders text into
 * cached textures. beginFrame measures the scale that toPixels uses, so it comes before a frame's
 * draws; present ends the frame and ages the text cache. A texture quad is first offered to
 * copyPlacement, and when that gives no placement its four vertices go to SDL_RenderGeometry.
 * Textures find their upload by the renderer's token, which is released before the SDL renderer is
 * destroyed.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/sdl/CopyPlacement.h"
#include "engine/sdl/Fonts.h"

#include <cmath>

namespace eng::sdl {
namespace {

// The triangles 0-1-2 and 0-2-3 share the diagonal from corner 0 to corner 2, so corners must run
// in order around the quad.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Text not drawn for this many frames is rendered again when next needed.
constexpr std::uint64_t kTextFrames = 120;

SDL_Color colorOf(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size points)
    : renderer_(renderer), token_(std::make_shared<SDL_Renderer*>(renderer)), points_(points) {
    beginFrame();
}

SdlRenderer::~SdlRenderer() {
    // Cached text goes while the token still lives, so textures held by the cache alone destroy
    // their uploads on a live renderer.
    texts_.clear();
    token_.reset();  // textures still alive learn their uploads are gone
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::beginFrame(Color4B background) {
    int width = 0, height = 0;
    // If the query fails or a side is zero, the last scale stays in use. An output 1920 pixels
    // wide for 960 points gives 2.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && points_.width > 0 &&
        points_.height > 0) {
        pixelsPerPointX_ = static_cast<float>(width) / points_.width;
        pixelsPerPointY_ = static_cast<float>(height) / points_.height;
    }
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
    ++frame_;
    // Text last asked for in frame 10 is kept up to frame 130 and dropped at 131.
    std::erase_if(texts_,
                  [&](const auto& entry) { return frame_ - entry.second.lastFrame > kTextFrames; });
}

SDL_FPoint SdlRenderer::toPixels(Vec2 point) const {
    // Points count y upwards, SDL downwards: with height 640 and 2 pixels a point, y = 100 lands
    // at (640 - 100) * 2 = 1080.
    return {point.x * pixelsPerPointX_, (points_.height - point.y) * pixelsPerPointY_};
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex (&vertices)[4]) {
    if (clips_.clippedAway()) return;
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source,
                              const QuadCorners& corners, Color4B tint, BlendMode blend) {
    const auto* image = dynamic_cast<const SdlTexture*>(&texture);
    if (!image) {
        // Not decoded by SDL (a size-only texture): still show where it is.
        drawSolid(corners, {255, 0, 255, tint.a});
        return;
    }
    SDL_Texture* uploaded = image->uploadTo(token_);
    if (!uploaded || texture.width() == 0 || texture.height() == 0) return;
    SDL_SetTextureBlendMode(uploaded,
                            blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

    // Texture coordinates are fractions of the image: source x from 64 to 128 in an image 256 wide
    // gives 0.25 to 0.5.
    float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    float left = source.minX() / w, right = source.maxX() / w;
    float top = source.minY() / h, bottom = source.maxY() / h;
    SDL_Color color = colorOf(tint);
    const SDL_Vertex vertices[4] = {{toPixels(corners[0]), color, {left, bottom}},
                                    {toPixels(corners[1]), color, {right, bottom}},
                                    {toPixels(corners[2]), color, {right, top}},
                                    {toPixels(corners[3]), color, {left, top}}};
    // Copies do not pass through drawGeometry, so the clip is tested here too.
    if (clips_.clippedAway()) return;
    if (auto placement = copyPlacement(vertices)) {
        SDL_Rect from{static_cast<int>(std::lround(source.minX())),
                      static_cast<int>(std::lround(source.minY())),
                      static_cast<int>(std::lround(source.size.width)),
                      static_cast<int>(std::lround(source.size.height))};
        // The tint is state of the upload, which later draws share, so it goes back to full white
        // after the copy.
        SDL_SetTextureColorMod(uploaded, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(uploaded, tint.a);
        SDL_RenderCopyExF(renderer_, uploaded, &from, &placement->destination, placement->degrees,
                          nullptr, placement->flip);
        SDL_SetTextureColorMod(uploaded, 255, 255, 255);
        SDL_SetTextureAlphaMod(uploaded, 255);
        return;
    }
    drawGeometry(uploaded, vertices);
}

void SdlRenderer::drawSolid(const QuadCorners& corners, Color4B color) {
    SDL_Color c = colorOf(color);
    const SDL_Vertex vertices[4] = {{toPixels(corners[0]), c, {0, 0}},
                                    {toPixels(corners[1]), c, {0, 0}},
                                    {toPixels(corners[2]), c, {0, 0}},
                                    {toPixels(corners[3]), c, {0, 0}}};
    drawGeometry(nullptr, vertices);
}

TexturePtr SdlRenderer::renderText(const std::string& text, const std::string& font, float size) {
    auto key = std::tuple{text, font, size};
    // A hit renews lastFrame, so text in steady use outlives the clean-up in present. The match is
    // exact: changed text is rendered anew.
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    auto texture = std::make_shared<SdlTexture>(font, fonts().render(text, font, size));
    texts_[key] = {texture, frame_};
    return texture;
}

void SdlRenderer::pushClip(const Rect& rect) {
    // The y flip makes maxY the smaller pixel y, so these are the top left and bottom right
    // corners.
    clips_.push(toPixels({rect.minX(), rect.maxY()}), toPixels({rect.maxX(), rect.minY()}));
    applyClip();
}

void SdlRenderer::popClip() {
    clips_.pop();
    applyClip();
}

void SdlRenderer::applyClip() {
    SDL_RenderSetClipRect(renderer_, clips_.innermost());
}

}  // namespace eng::sdl
