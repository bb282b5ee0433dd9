/*
 * Runs the callback of a menu item and draws image buttons. Images are looked up in the shared
 * texture cache when they are set, and drawing and imageName() both ask shown() which one fits the
 * present state. A change of state therefore needs no further step. The normal image alone fixes
 * the content size.
 */
#include "engine/scene/MenuItem.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/TextureQuad.h"

namespace eng {
namespace {
TexturePtr imageOrNone(const std::string& image) {
    // An empty name stands for no image, so setting one clears that slot.
    return image.empty() ? nullptr : textureCache().addImage(image);
}
}  // namespace

MenuItem::MenuItem() {
    // With the anchor in the middle, the align methods of Menu place an item by its centre.
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    // Checked here as well as in the touch search, so code calling activate() on a disabled item
    // fires nothing.
    if (enabled_ && callback_) callback_(this);
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback callback) {
    auto item = std::make_shared<MenuItemImage>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setNormalImage(const std::string& image) {
    normalImage_ = imageOrNone(image);
    // Menu tests touches against this size, so a new normal image also changes the touch area.
    setContentSize(normalImage_ ? Size(static_cast<float>(normalImage_->width()),
                                       static_cast<float>(normalImage_->height()))
                                : Size());
}

void MenuItemImage::setSelectedImage(const std::string& image) {
    selectedImage_ = imageOrNone(image);
}
void MenuItemImage::setDisabledImage(const std::string& image) {
    disabledImage_ = imageOrNone(image);
}

const TexturePtr& MenuItemImage::shown() const {
    // Disabled comes before selected. A disabled item without a disabled image still goes through
    // the selected test below.
    if (!isEnabled() && disabledImage_) return disabledImage_;
    if (isSelected() && selectedImage_) return selectedImage_;
    return normalImage_;
}

std::string MenuItemImage::imageName() const {
    const TexturePtr& texture = shown();
    return texture ? texture->name() : std::string();
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& world) {
    const TexturePtr& texture = shown();
    if (!texture) return;
    Size size = getContentSize();
    // The whole texture is stretched over the content: a 50 by 50 selected image on a 100 by 40
    // button is drawn 100 by 40.
    Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    drawTextureQuad(renderer, *texture, world,
                    {whole, Rect(0, 0, size.width, size.height), tintOf(getColor(), getOpacity())});
}

}  // namespace eng
