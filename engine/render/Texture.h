#pragma once
// An image the renderer can draw. The engine core only needs its size and
// name; the SDL layer adds the pixels.
#include <memory>
#include <string>

namespace eng {

class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The asset name it was loaded from (what a dump shows as "image").
    virtual const std::string& name() const = 0;
    // True when the file was missing or unreadable and this is the checker placeholder.
    virtual bool isPlaceholder() const { return false; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
