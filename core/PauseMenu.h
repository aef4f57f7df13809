#pragma once
// The in-game menu Escape opens: Resume, Leave, Options, Exit over a curtained facade.
#include "core/FrameChange.h"
#include "core/OptionsPanel.h"
#include "core/StillPicture.h"
#include "kit/of.h"

namespace PauseButton {
enum Value : int { Resume = 0, Leave = 1, Options = 3, Exit = 4 };
}

class PauseMenu {
public:
    // What the menu shows in the buttons' place.
    enum class Part : int { Nothing, Buttons, Options };

    bool visible = false;  // opacity above 0.99: the scene underneath is paused
    // `visible` as it stood when the frame began: the scene beneath is not drawn in this frame.
    bool coversScene = false;
    bool disabled = false;        // written by the shell every frame; forbids and closes the menu
    bool leaveRequested = false;  // read and cleared by the scene machine
    int height = 0;
    int width = 0;

    float fade = 0;               // 0 closed, 1 fully shown; it may overshoot while opening
    bool open = false;            // opened by Escape and not yet closed: the menu fades in while set
    bool optionsOpen = false;     // the options panel shows in the buttons' place
    bool clickTaken = false;      // the current press has already fired a button
    bool prevLeftDown = false;    // the left button as the last update saw it
    bool prevEscapeDown = false;  // Escape as the last handleEscape saw it
    ofImage buttonImages[5];      // by PauseButton; index 2 unused

    // The moment update() left for draw(): the opacity shown (the fade as the frame began, at
    // most 1), what shows in the buttons' place and the button drawn hovered (-1 for none).
    float shownFade = 0;
    Part shownPart = Part::Nothing;
    int hoveredButton = -1;

    // What a draw of the menu is drawn from.
    struct Look {
        int width = 0, height = 0;
        float fade = 0;
        bool coversScene = false;
        Part part = Part::Nothing;
        int hovered = -1;
        float pointerX = 0, pointerY = 0;
        OptionsPanel::Look panel;
        bool operator==(const Look&) const = default;
    };
    MadeFrom<Look> drawn;  // the look of the last draw

    void setup();
    // Every change of the menu's state in a frame: its fade, its buttons and the options panel
    // served. Once a frame, after handleEscape.
    void update();
    void draw();
    // What the next draw of the menu changes of the window since its last one, over a scene
    // drawn as the shell draws it: nothing while it is closed and was, everything while it fades
    // or lets the scene show, and otherwise the hovered buttons, the pointer and the panel's
    // parts that changed. Compares, changes nothing.
    FrameChange frameChange() const;
    Look look() const;
    void handleEscape();

private:
    void serve(int button);
    bool buttonHovered(float x, float y) const;
    FrameChange buttonReach(int button) const;
    void drawButton(float x, float y, int image);
};

PauseMenu& getPauseMenu();
