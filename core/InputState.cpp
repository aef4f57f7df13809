#include "core/InputState.h"

#include "kit/of.h"

namespace {
constexpr int keySpace = 32;

// Which flag a key code drives; nullptr for keys the game ignores.
bool* keyFlag(InputState& in, int key) {
    switch (key) {
        case keySpace: return &in.spaceDown;
        case OF_KEY_ALT:
        case OF_KEY_LEFT_ALT: return &in.altDown;
        case OF_KEY_ESC: return &in.escapeDown;
        case OF_KEY_RETURN: return &in.enterDown;
        case OF_KEY_CONTROL:
        case OF_KEY_LEFT_CONTROL:
        case OF_KEY_RIGHT_CONTROL: return &in.ctrlDown;
        default: return nullptr;
    }
}
}  // namespace

void InputState::recordKeyPressed(int key) {
    if (bool* flag = keyFlag(*this, key)) *flag = true;
}

void InputState::recordKeyReleased(int key) {
    if (bool* flag = keyFlag(*this, key)) *flag = false;
}

void InputState::recordMousePosition(int x, int y) {
    mouseXInt = x;
    mouseYInt = y;
    mouseX = float(x);
    mouseY = float(y);
}

void InputState::recordMousePressed(int x, int y, int button, bool leftBlocked) {
    recordMousePosition(x, y);
    if (button == OF_MOUSE_BUTTON_LEFT && !leftBlocked) leftDown = true;
    if (button == OF_MOUSE_BUTTON_RIGHT) rightDown = true;
}

void InputState::recordMouseReleased(int x, int y, int button) {
    recordMousePosition(x, y);
    if (button == OF_MOUSE_BUTTON_LEFT) leftDown = false;
    if (button == OF_MOUSE_BUTTON_RIGHT) rightDown = false;
}

void InputState::clearKeysAndButtons() {
    leftDown = rightDown = altDown = spaceDown = escapeDown = ctrlDown = enterDown = false;
}

InputState& getInputState() {
    static InputState state;
    return state;
}
