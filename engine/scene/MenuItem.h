#pragma once
// Buttons of a menu. A menu item fires its callback when a touch that began on
// it ends on it; code can also select it (a category button keeping its
// pressed look) with setSelected.
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    MenuItem();
    const char* typeName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The pressed look while a finger is on it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    void setSelected(bool selected) { selected ? this->selected() : unselected(); }
    bool isSelected() const { return selected_; }
    // Fires the callback (when enabled).
    virtual void activate();

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows the normal image, the selected one while pressed, the disabled one
// while disabled (each falls back to the normal image when not given).
class MenuItemImage : public MenuItem {
public:
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     Callback callback = {});
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback = {});

    std::string imageName() const override;
    void setNormalImage(const std::string& image);
    void setSelectedImage(const std::string& image);
    void setDisabledImage(const std::string& image);

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    const TexturePtr& shown() const;

    TexturePtr normalImage_, selectedImage_, disabledImage_;
};

}  // namespace eng
