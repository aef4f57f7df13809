#pragma once
// The in-game menu Escape opens: Resume, Leave, Options, Exit over a curtained facade.
#include "kit/of.h"

class PauseMenu {
public:
    bool visible = false;         // opacity above 0.99: the scene underneath is paused
    bool disabled = false;        // written by screens every frame; forbids and closes the menu
    bool leaveRequested = false;  // read and cleared by the scene machine
    int height = 0;
    int width = 0;

    void setup();
    void draw();
    bool drawButton(float x, float y, int image);
    void handleEscape();
};

PauseMenu& getPauseMenu();

// The menu's own file-level state, visible to the shell's tests.
namespace PauseButton {
enum Value : int { Resume = 0, Leave = 1, Options = 3, Exit = 4 };
}
extern float pauseFade;
extern bool pauseMenuOpen;
extern bool pauseOptionsOpen;
extern bool pauseClickTaken;
extern bool pausePrevLeftDown;
extern bool pausePrevEscapeDown;
extern ofImage pauseButtonImages[5];
