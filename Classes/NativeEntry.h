#pragma once
// What the phone's native entry points do, kept beside the game so it is
// built and tested with it; jni/ only converts the arguments.
#include "Classes/GameApplication.h"
#include "engine/director/Runtime.h"

namespace native_entry {

// The drawing surface is ready. The first time: the window takes the surface
// size, the one GameApplication is created and launched. After that the
// surface was re-created behind a return to the foreground: the engine keeps
// no graphics state to rebuild, so only "event_come_to_foreground" is posted.
void drawingSurfaceReady(int width, int height, GameApplication::SceneFactory firstScene);

// The running game's frame loop; nullptr before the first surface.
eng::Runtime* runtime();

// Ends the session (tests).
void reset();

}  // namespace native_entry
