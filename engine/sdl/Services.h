#pragma once
// The SDL services a run installs before it starts: the texture cache that
// decodes images, labels measured with real fonts, and the sound back end.
namespace eng::sdl {

// `audioDevice` false (headless runs) plays silence without opening a device;
// missing sound files are still reported.
void installServices(bool audioDevice);

}  // namespace eng::sdl
