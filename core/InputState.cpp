/*
 * Turns key and mouse events into held flags that stay down for at least one whole update. The
 * record methods pass each event to press or release, which change a flag and two bit masks with
 * one bit per input. A release that arrives before any update has seen its press is only noted in
 * a mask. startUpdate must run before an update reads the flags: it carries out the releases noted
 * earlier, then counts the current presses as seen.
 */
#include "core/InputState.h"

#include "kit/of.h"

namespace {
constexpr int keySpace = 32;

constexpr int heldInputCount = int(HeldInput::Count);

// Which flag a key code drives; Count for keys the game ignores.
HeldInput keyInput(int key) {
    // Several codes share one flag, so a modifier that arrives as two codes just repeats its
    // press, which changes nothing.
    switch (key) {
        case keySpace: return HeldInput::Space;
        case OF_KEY_ALT:
        case OF_KEY_LEFT_ALT: return HeldInput::Alt;
        case OF_KEY_ESC: return HeldInput::Escape;
        case OF_KEY_RETURN: return HeldInput::Enter;
        case OF_KEY_CONTROL:
        case OF_KEY_LEFT_CONTROL:
        case OF_KEY_RIGHT_CONTROL: return HeldInput::Ctrl;
        default: return HeldInput::Count;
    }
}

unsigned bit(HeldInput which) { return 1u << int(which); }
}  // namespace

bool& InputState::flag(HeldInput which) {
    switch (which) {
        case HeldInput::Left: return leftDown;
        case HeldInput::Right: return rightDown;
        case HeldInput::Alt: return altDown;
        case HeldInput::Space: return spaceDown;
        case HeldInput::Escape: return escapeDown;
        case HeldInput::Ctrl: return ctrlDown;
        case HeldInput::Enter: return enterDown;
        case HeldInput::Count: break;
    }
    return enterDown;  // Count names no flag and is never asked for
}

// Dropping a held-back release matters when a second press follows quickly: otherwise the next
// update but one would let up a button that is down again.
void InputState::press(HeldInput which) {
    flag(which) = true;
    pressedUnseen |= bit(which);
    releaseHeldBack &= ~bit(which);
}

void InputState::release(HeldInput which) {
    if (pressedUnseen & bit(which))
        releaseHeldBack |= bit(which);
    else
        flag(which) = false;
}

// Press and release both arriving before update 1 set both bits. Update 1 skips the let-up and
// clears the unseen bit, so the flag reads down; update 2 finds only the held-back bit and clears
// the flag.
void InputState::startUpdate() {
    for (int i = 0; i < heldInputCount; ++i) {
        const HeldInput which = HeldInput(i);
        // Held back from the update before this one, which saw the press: let up now.
        if ((releaseHeldBack & bit(which)) && !(pressedUnseen & bit(which))) {
            flag(which) = false;
            releaseHeldBack &= ~bit(which);
        }
    }
    // Cleared after the loop, which needs the old bits to tell a fresh press from one already
    // seen.
    pressedUnseen = 0;
}

void InputState::recordKeyPressed(int key) {
    if (HeldInput which = keyInput(key); which != HeldInput::Count) press(which);
}

void InputState::recordKeyReleased(int key) {
    if (HeldInput which = keyInput(key); which != HeldInput::Count) release(which);
}

void InputState::recordMousePosition(int x, int y) {
    mouseXInt = x;
    mouseYInt = y;
    mouseX = float(x);
    mouseY = float(y);
}

// The position is recorded even when the left press is dropped.
void InputState::recordMousePressed(int x, int y, int button, bool leftBlocked) {
    recordMousePosition(x, y);
    if (button == OF_MOUSE_BUTTON_LEFT && !leftBlocked) press(HeldInput::Left);
    if (button == OF_MOUSE_BUTTON_RIGHT) press(HeldInput::Right);
}

void InputState::recordMouseReleased(int x, int y, int button) {
    recordMousePosition(x, y);
    if (button == OF_MOUSE_BUTTON_LEFT) release(HeldInput::Left);
    if (button == OF_MOUSE_BUTTON_RIGHT) release(HeldInput::Right);
}

// The bits go too, so that a press forgotten here cannot hold back a later release.
void InputState::clearKeysAndButtons() {
    leftDown = rightDown = altDown = spaceDown = escapeDown = ctrlDown = enterDown = false;
    pressedUnseen = releaseHeldBack = 0;
}

InputState& getInputState() {
    static InputState state;
    return state;
}
