#pragma once
// The one polled record of mouse and keys. Only the application's handlers and its update
// write it; every screen reads it during the next frame.

class InputState {
public:
    bool altDown = false;
    bool leftDown = false;  // also held clear while the scene machine blocks input
    bool rightDown = false;
    float mouseX = 0, mouseY = 0;
    int mouseXInt = 0, mouseYInt = 0;
    bool spaceDown = false;
    bool escapeDown = false;
    bool ctrlDown = false;
    bool enterDown = false;

    // Key codes are the kit's: a modifier arrives with its generic code and then its own,
    // and an auto-repeat simply repeats the press.
    void recordKeyPressed(int key);
    void recordKeyReleased(int key);
    void recordMousePosition(int x, int y);
    // leftBlocked: a scene switch is blocking the left button, so its press is lost.
    void recordMousePressed(int x, int y, int button, bool leftBlocked);
    void recordMouseReleased(int x, int y, int button);
    void clearKeysAndButtons();
};

InputState& getInputState();
