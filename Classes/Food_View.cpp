#include "Classes/Food_View.h"

int BallonClose = 0;
int WhichBallon = 0;
int MilkShakeDone = 0;

void restoreFeedingGlobals() {
    BallonClose = WhichBallon = MilkShakeDone = 0;
}
