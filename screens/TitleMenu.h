#pragma once
// The title screen and its main menu: Continue, New Game, Options, Exit.

namespace TitleChoice {
enum Value : int { None = 0, NewGame = 1, Continue = 2 };
}

class TitleMenu {
public:
    // The clock runs at 0.7 of real time; a frame of this length or more counts as a fixed step,
    // so a stall does not skip the opening.
    static constexpr float clockRate = 0.7f;
    static constexpr double longFrame = 0.3;
    static constexpr float longFrameStep = 0.1f;

    int choice = TitleChoice::None;  // read and reset by the shell
    float clock = 0;                 // the shell sets the hub up once this passes 5
    int width = 0, height = 0;

    void setup();
    // Drawing and all the title's per-frame logic.
    void draw();
};

extern TitleMenu titleMenu;
