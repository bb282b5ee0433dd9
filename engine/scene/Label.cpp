/*
 * Draws a line of text as one textured quad and keeps the node's content size in step with its
 * text, font and size. Each setter stores its value and remeasures through a single measurer
 * shared by all labels. The rendered texture is stretched to that content size, so the measurer
 * decides how large the text appears.
 */
#include "engine/scene/Label.h"

#include "engine/render/Renderer.h"
#include "engine/scene/TextureQuad.h"

namespace eng {
namespace {
// Without a font at hand: an average glyph is about half as wide as it is tall.
Size estimate(const std::string& text, const std::string&, float size) {
    // Counts bytes, not characters. Four ASCII letters at size 20 give 0.5 * 20 * 4 = 40 wide and
    // 20 high.
    return {0.5f * size * static_cast<float>(text.size()), size};
}

Label::Measurer& measurer() {
    static Label::Measurer current = estimate;
    return current;
}
}  // namespace

void Label::setMeasurer(Measurer m) {
    // Existing labels keep their old size until one of their setters runs again.
    measurer() = m ? std::move(m) : Measurer(estimate);
}

Ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    auto label = std::make_shared<Label>();
    label->text_ = text;
    label->font_ = font;
    label->size_ = size;
    label->remeasure();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
    text_ = text;
    remeasure();
}

void Label::setFontName(const std::string& font) {
    font_ = font;
    remeasure();
}

void Label::setFontSize(float size) {
    size_ = size;
    remeasure();
}

void Label::remeasure() {
    setContentSize(measurer()(text_, font_, size_));
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (text_.empty()) return;
    TexturePtr texture = renderer.renderText(text_, font_, size_);
    Size size = getContentSize();
    Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    drawTextureQuad(renderer, *texture, world,
                    {whole, Rect(0, 0, size.width, size.height), tintOf(getColor(), getOpacity())});
}

}  // namespace eng
