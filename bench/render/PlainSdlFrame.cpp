/*
 * Captures one frame of the running scene as a flat list of SDL calls and replays it into a
 * software surface. record() hands this object to the director as a renderer, so the scene's
 * drawing arrives through the overridden draw and clip methods, which append to calls_. draw()
 * then replays that list without walking the scene, and pixelsUnlike() compares what the last
 * draw() left on the surface. The calls hold raw texture pointers, so the texts made while
 * recording stay in texts_ until the next record().
 */
#include "bench/render/PlainSdlFrame.h"

#include "engine/director/Director.h"
#include "engine/sdl/CopyPlacement.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Offscreen.h"

#include <cmath>
#include <memory>

namespace bench {
namespace {

// Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2, so the corners
// must follow each other around the quad.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_Color colorOf(eng::Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

PlainSdlFrame::PlainSdlFrame(eng::Size window)
    : window_(window),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(window.width),
                                              static_cast<int>(window.height), 32,
                                              SDL_PIXELFORMAT_RGB888)),
      renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
      token_(std::make_shared<SDL_Renderer*>(renderer_)) {}

// Textures and token go while the renderer still exists. surface_, which the renderer draws into,
// is a member and so outlives this body.
PlainSdlFrame::~PlainSdlFrame() {
    texts_.clear();
    token_.reset();  // textures still alive learn their uploads are gone
    SDL_DestroyRenderer(renderer_);
}

void PlainSdlFrame::record() {
    calls_.clear();
    texts_.clear();
    clips_.clear();
    copies_ = 0;
    clipCalls_ = 0;
    eng::Director::instance().drawScene(*this);
}

void PlainSdlFrame::draw() {
    // Takes off a clip left by the previous replay, which would cut the quads drawn before this
    // frame's first Clip call.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Solid quads have no texture to carry a blend mode, so they blend with the renderer's own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Call& c : calls_) {
        if (c.kind == Kind::Clip) {
            SDL_RenderSetClipRect(renderer_, c.clipOn ? &c.from : nullptr);
            continue;
        }
        if (c.kind == Kind::Copy) {
            // Blend mode, tint and alpha are state of the texture, and several calls may share one
            // texture, so they are set again before each copy.
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(c.texture, c.tint.a);
            SDL_RenderCopyExF(renderer_, c.texture, &c.from, &c.to, c.degrees, nullptr, c.flip);
            continue;
        }
        // Geometry takes its tint from the vertex colours, so only the blend mode is set here.
        if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_RenderGeometry(renderer_, c.texture, c.vertices, 4, kQuadIndices, 6);
    }
    SDL_RenderPresent(renderer_);
}

int PlainSdlFrame::pixelsUnlike(const eng::sdl::Offscreen& engine) const {
    int unlike = 0;
    for (int y = 0; y < surface_->h; ++y) {
        // pitch counts bytes and may include padding, so the row is found through a byte pointer
        // before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        for (int x = 0; x < surface_->w; ++x) {
            eng::Color4B mine;
            SDL_GetRGBA(row[x], surface_->format, &mine.r, &mine.g, &mine.b, &mine.a);
            // Samples the pixel's centre with y pointing up: on a surface 1024 high, row 0 is read
            // at y = 1023.5 and row 1023 at y = 0.5.
            eng::Vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(surface_->h - y) - 0.5f};
            if (!(engine.pixelAt(at) == mine)) ++unlike;
        }
    }
    return unlike;
}

// Turns the engine's upward y into SDL's downward y: in a window 1024 high, y = 1000 becomes 24.
SDL_FPoint PlainSdlFrame::toPixels(eng::Vec2 point) const {
    return {point.x, window_.height - point.y};
}

void PlainSdlFrame::drawTexture(const eng::Texture& texture, const eng::Rect& source,
                                const eng::QuadCorners& corners, eng::Color4B tint,
                                eng::BlendMode blend) {
    if (clips_.clippedAway()) return;
    const auto* image = dynamic_cast<const eng::sdl::SdlTexture*>(&texture);
    SDL_Texture* uploaded = image ? image->uploadTo(token_) : nullptr;
    // A texture of another type, or one that yields no upload, shows as a magenta quad that keeps
    // the tint's alpha.
    if (!uploaded) return drawSolid(corners, {255, 0, 255, tint.a});
    float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    // Vertices need texture coordinates as fractions: a source from x = 16 to 48 in a texture 64
    // wide gives 0.25 to 0.75.
    float left = source.minX() / w, right = source.maxX() / w;
    float top = source.minY() / h, bottom = source.maxY() / h;
    Call call{uploaded,
              blend == eng::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
              colorOf(tint),
              Kind::Geometry,
              {},
              {},
              0,
              SDL_FLIP_NONE,
              {{toPixels(corners[0]), colorOf(tint), {left, bottom}},
               {toPixels(corners[1]), colorOf(tint), {right, bottom}},
               {toPixels(corners[2]), colorOf(tint), {right, top}},
               {toPixels(corners[3]), colorOf(tint), {left, top}}}};
    // The vertices are filled in first because they decide the kind: with a placement the call
    // becomes a copy, otherwise it stays geometry.
    if (auto placement = eng::sdl::copyPlacement(call.vertices)) {
        call.kind = Kind::Copy;
        call.from = {static_cast<int>(std::lround(source.minX())),
                     static_cast<int>(std::lround(source.minY())),
                     static_cast<int>(std::lround(source.size.width)),
                     static_cast<int>(std::lround(source.size.height))};
        call.to = placement->destination;
        call.degrees = placement->degrees;
        call.flip = placement->flip;
        ++copies_;
    }
    calls_.push_back(call);
}

void PlainSdlFrame::drawSolid(const eng::QuadCorners& corners, eng::Color4B color) {
    if (clips_.clippedAway()) return;
    SDL_Color c = colorOf(color);
    Call call{nullptr, SDL_BLENDMODE_BLEND, c, Kind::Geometry, {}, {}, 0, SDL_FLIP_NONE, {}};
    for (std::size_t i = 0; i < 4; ++i) call.vertices[i] = {toPixels(corners[i]), c, {0, 0}};
    calls_.push_back(call);
}

eng::TexturePtr PlainSdlFrame::renderText(const std::string& text, const std::string& font,
                                          float size) {
    texts_.push_back(
        std::make_shared<eng::sdl::SdlTexture>(font, eng::sdl::fonts().render(text, font, size)));
    return texts_.back();
}

void PlainSdlFrame::pushClip(const eng::Rect& rect) {
    // The flip swaps top and bottom, so maxY gives the upper pixel edge: with a height of 1024, y
    // from 100 to 300 covers pixel rows 724 to 924.
    clips_.push(toPixels({rect.minX(), rect.maxY()}), toPixels({rect.maxX(), rect.minY()}));
    recordClip();
}

void PlainSdlFrame::popClip() {
    clips_.pop();
    // Replay keeps no stack, so the clip that is innermost after the pop, or none, has to be
    // recorded again.
    recordClip();
}

// A Clip call sets the innermost open clip, as the engine's renderer does.
void PlainSdlFrame::recordClip() {
    Call call{nullptr, SDL_BLENDMODE_NONE, {}, Kind::Clip, {}, {}, 0, SDL_FLIP_NONE, {}};
    if (const SDL_Rect* clip = clips_.innermost()) {
        call.from = *clip;
        call.clipOn = true;
    }
    calls_.push_back(call);
    ++clipCalls_;
}

}  // namespace bench
