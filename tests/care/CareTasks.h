#pragma once
// The six care tasks as a child would do them, each from the moment the level
// takes touches to the moment it takes them again.
#include "tests/care/CareRun.h"

#include <string>
#include <vector>

namespace care_test {

// Moves a carried tissue over the nose `times` times.
void rubNose(CareRun& run, int times);
void wipeNose(CareRun& run);
void creamAllSpots(CareRun& run);
void powderSpotA(CareRun& run);
void powderSpotB(CareRun& run);
void foldDiaper(CareRun& run);
void giveMilk(CareRun& run);
void giveToy(CareRun& run, eng::Vec2 toy = at::kPuppy);

enum class Task { Nose, Cream, Powder, Diaper, Milk, Toy };
void doTask(CareRun& run, Task task);
std::string taskName(Task task);

// The bubble's opacity (the bone sprite on the baby).
int bubbleOpacity(const CareRun& run);

}  // namespace care_test
