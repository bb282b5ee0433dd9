#pragma once
// A line of text in a font at a size, drawn through Renderer::renderText. Its
// content size comes from the installed text measurer (the SDL layer installs
// one that asks the font; the default estimates from the character count).
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {

class Label : public Node {
public:
    using Measurer =
        std::function<Size(const std::string& text, const std::string& font, float size)>;

    static Ptr<Label> create(const std::string& text, const std::string& font, float size);
    Label();
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

    // nullptr restores the estimate.
    static void setMeasurer(Measurer measurer);

private:
    void remeasure();

    std::string text_, font_;
    float size_ = 12;
};

}  // namespace eng
