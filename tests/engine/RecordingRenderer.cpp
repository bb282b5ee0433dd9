/*
 * Turns a text request into a texture named after the string, ignoring font and size.
 */
#include "RecordingRenderer.h"

#include "engine/render/TextureCache.h"

namespace enginetest {

eng::TexturePtr RecordingRenderer::renderText(const std::string& text, const std::string&, float) {
    return eng::textureCache().addImage("text:" + text);
}

}  // namespace enginetest
