#pragma once
// The game's entry: the window rule and the hand-over to the kit's loop.
#include "kit/harness.h"

struct WindowSize { int width; int height; };

// The window the game asks for on a desktop H0 pixels high: 70% of its height, 16:9.
WindowSize startupWindowSize(int desktopHeight);

// The body of main: open the window, hand the kit a new ofApp, run the loop.
int runGame();

// The harness set up for this game: the text files its working folder needs, and the warning
// for a frame time the game's timing was not made for. The replay tool and the tests start
// from these.
kit::harness::Options gameHarnessOptions();

// Direct entry into a scene (and a level, for play scenes), as the normal road into it would.
// Used by the replay tool and by tests.
void enterSceneForTest(int scene, int level);

// Whether enterSceneForTest accepts this pair: a known scene and, for a play scene, a level of
// its chapter.
bool isValidDirectEntry(int scene, int level);

// The current scene, and the level of the current play screen (-1 on any other scene).
int currentScene();
int currentPlayLevel();
