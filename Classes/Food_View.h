#pragma once
// Level 5, feeding. The balloon and milkshake popups hand their results back
// to the level through these globals (all start at 0).
extern int BallonClose;
extern int WhichBallon;
extern int MilkShakeDone;

// Puts the three back to their start values.
void restoreFeedingGlobals();
