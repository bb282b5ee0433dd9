/*
 * Lets drawing tests check output without a screen: textured quads are appended in call order, so
 * the list order is the drawing order. Clip rectangles are kept and pops counted, while solid
 * quads leave no trace. Nothing clears the lists, so comparing two visits takes two recorders.
 */
#pragma once
// A renderer that writes down what it is asked to draw.
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace enginetest {

// The image name is a copy, so it outlives the texture.
struct DrawCall {
    std::string image;
    eng::Rect source;
    eng::QuadCorners corners;
    eng::Color4B tint;
};

class RecordingRenderer : public eng::Renderer {
public:
    void drawTexture(const eng::Texture& texture, const eng::Rect& source,
                     const eng::QuadCorners& corners, eng::Color4B tint, eng::BlendMode) override {
        draws.push_back({texture.name(), source, corners, tint});
    }
    void drawSolid(const eng::QuadCorners&, eng::Color4B) override {}
    eng::TexturePtr renderText(const std::string& text, const std::string&, float) override;
    void pushClip(const eng::Rect& rect) override { clips.push_back(rect); }
    void popClip() override { ++pops; }

    std::vector<std::string> images() const {
        std::vector<std::string> out;
        for (const auto& d : draws) out.push_back(d.image);
        return out;
    }

    std::vector<DrawCall> draws;
    std::vector<eng::Rect> clips;
    int pops = 0;
};

}  // namespace enginetest
