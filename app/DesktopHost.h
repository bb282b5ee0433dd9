#pragma once
// The desktop stand-in for the phone's host activity. It answers every host
// call the game makes: language, promotion button, home-screen popup and
// interstitial calls are accepted and do nothing visible (the host trace
// records them); the exit request ends the run.

// Registers the host methods with eng::host().
void installDesktopHost();

// Native message boxes appear as SDL's simple message box (window runs only;
// headless runs just trace them).
void installWindowMessageBox();
