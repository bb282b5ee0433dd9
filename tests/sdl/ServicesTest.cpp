/*
 * Installs the engine's services without a window and checks that images, text measuring and sound
 * can all be used, with missing files reported through trace.
 */
#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/Services.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

TEST(Services, AHeadlessRunDecodesImagesMeasuresTextAndPlaysSilence) {
    log::setQuiet(true);
    MemoryTraceSink sink;
    trace::setSink(&sink);
    installServices(false);

    EXPECT_NE(dynamic_cast<SdlTexture*>(textureCache().addImage("nowhere.png").get()), nullptr);
    auto label = Label::create("Play", "arial", 32);
    EXPECT_EQ(label->getContentSize(), fonts().measure("Play", "arial", 32));
    EXPECT_GT(label->getContentSize().width, 0);
    audio().playEffect("nowhere.mp3");

    // The sink is a local, so trace must drop it before the test returns. The installed services
    // are removed too, so later tests don't inherit them. Events already recorded can still be
    // read.
    trace::setSink(nullptr);
    setTextureCache(nullptr);
    Label::setMeasurer(nullptr);
    setAudioBackend(nullptr);
    int missing = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const Json& e : sink.events("asset")) missing += e["op"] == "missing";
    EXPECT_EQ(missing, 2) << "the image and the sound are both reported";
}

}  // namespace
}  // namespace eng::sdl
