#pragma once
// The one polled record of mouse and keys. Only the application's handlers and its update
// write it; every screen reads it during the next frame.

// The buttons and keys the game reads, each held in one of InputState's flags.
enum class HeldInput { Left, Right, Alt, Space, Escape, Ctrl, Enter, Count };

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
    // Called as each update begins. A press released before any update saw it stays down for
    // this update and is let up for the next, so that a click quicker than a frame is still one
    // whole click to a screen acting on the press, while held or on the release.
    void startUpdate();

    // Per HeldInput, as bits: pressed since the last update began, and its release held back.
    unsigned pressedUnseen = 0;
    unsigned releaseHeldBack = 0;

private:
    bool& flag(HeldInput which);
    void press(HeldInput which);
    void release(HeldInput which);
};

InputState& getInputState();
