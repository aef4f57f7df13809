#pragma once
// The in-game menu Escape opens: Resume, Leave, Options, Exit over a curtained facade.
#include "kit/of.h"

namespace PauseButton {
enum Value : int { Resume = 0, Leave = 1, Options = 3, Exit = 4 };
}

class PauseMenu {
public:
    bool visible = false;         // opacity above 0.99: the scene underneath is paused
    bool disabled = false;        // written by the shell every frame; forbids and closes the menu
    bool leaveRequested = false;  // read and cleared by the scene machine
    int height = 0;
    int width = 0;

    float fade = 0;               // 0 closed, 1 fully shown; it may overshoot while opening
    bool open = false;            // opened by Escape and not yet closed: the menu fades in while set
    bool optionsOpen = false;     // the options panel shows in the buttons' place
    bool clickTaken = false;      // the current press has already fired a button
    bool prevLeftDown = false;    // the left button as the last draw saw it
    bool prevEscapeDown = false;  // Escape as the last handleEscape saw it
    ofImage buttonImages[5];      // by PauseButton; index 2 unused

    void setup();
    void draw();
    bool drawButton(float x, float y, int image);
    void handleEscape();
};

PauseMenu& getPauseMenu();
