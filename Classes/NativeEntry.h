#pragma once
// What the phone's native entry points do, kept beside the game so it is
// built and tested with it; jni/ only converts the arguments.
#include "Classes/GameApplication.h"
#include "engine/director/Runtime.h"

#include <span>

namespace native_entry {

// The drawing surface is ready. The first time: the window takes the surface
// size, the one GameApplication is created and launched. After that the
// surface was re-created behind a return to the foreground: the engine keeps
// no graphics state to rebuild, so only "event_come_to_foreground" is posted.
void drawingSurfaceReady(int width, int height, GameApplication::SceneFactory firstScene);

// The running game's frame loop; nullptr before the first surface.
eng::Runtime* runtime();

// A finger as the host's view reports it: origin top-left, y down.
struct ViewTouch {
    int id;
    float x, y;
};

// Touches and the back key, queued for the next frame (in GL points). Before
// the first surface there is no game to take them and they are dropped.
void touchesBegan(std::span<const ViewTouch> touches);
void touchesMoved(std::span<const ViewTouch> touches);
void touchesEnded(std::span<const ViewTouch> touches);
void touchesCancelled(std::span<const ViewTouch> touches);
void backKey();

// Ends the session (tests).
void reset();

}  // namespace native_entry
