/*
 * Translates GLFW key and mouse button numbers into the game's codes and passes input on to the
 * app. The frame loop's event dispatch feeds one shared router, which keeps the held keys, held
 * buttons and last cursor position between events. A press enters its held set before the app
 * hears of it, and a release reaches the app only if it finds its entry there. After releaseAll()
 * the real release, arriving later, is therefore dropped.
 */
#include <GLFW/glfw3.h>

#include "kit/app.h"
#include "kit/harness.h"
#include "kit/internal.h"
#include "kit/shell.h"

static_assert(kit::keys::Space == GLFW_KEY_SPACE && kit::keys::Escape == GLFW_KEY_ESCAPE &&
                  kit::keys::Enter == GLFW_KEY_ENTER && kit::keys::KeypadEnter == GLFW_KEY_KP_ENTER &&
                  kit::keys::LeftControl == GLFW_KEY_LEFT_CONTROL && kit::keys::LeftAlt == GLFW_KEY_LEFT_ALT &&
                  kit::keys::RightControl == GLFW_KEY_RIGHT_CONTROL && kit::keys::RightAlt == GLFW_KEY_RIGHT_ALT,
              "kit key tokens must match GLFW's");
static_assert(int(kit::detail::KeyAction::Release) == GLFW_RELEASE &&
                  int(kit::detail::KeyAction::Press) == GLFW_PRESS &&
                  int(kit::detail::KeyAction::Repeat) == GLFW_REPEAT,
              "key actions must match GLFW's");

namespace kit {

int mapMouseButton(int glfwButton) {
    // GLFW counts right as 1 and middle as 2; the game counts them the other way round.
    switch (glfwButton) {
        case GLFW_MOUSE_BUTTON_LEFT: return OF_MOUSE_BUTTON_LEFT;
        case GLFW_MOUSE_BUTTON_MIDDLE: return OF_MOUSE_BUTTON_MIDDLE;
        case GLFW_MOUSE_BUTTON_RIGHT: return OF_MOUSE_BUTTON_RIGHT;
        default: break;
    }
    // Buttons 3 and up keep their number. The -1 for anything else is what pressButton turns away.
    if (glfwButton >= 3 && glfwButton <= GLFW_MOUSE_BUTTON_LAST) return glfwButton;
    return -1;
}

namespace detail {
namespace {

// Whichever router is delivering: the game asks through a free function.
bool deliveringRepeat = false;

KeyCodes codes(int a) {
    KeyCodes k;
    k.count = 1;
    k.codes[0] = a;
    return k;
}

KeyCodes codes(int generic, int specific) {
    KeyCodes k;
    k.count = 2;
    k.codes[0] = generic;
    k.codes[1] = specific;
    return k;
}

}  // namespace

KeyCodes mapKey(int glfwKey) {
    switch (glfwKey) {
        case GLFW_KEY_SPACE: return codes(' ');
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: return codes(OF_KEY_RETURN);
        case GLFW_KEY_ESCAPE: return codes(OF_KEY_ESC);
        case GLFW_KEY_LEFT_ALT: return codes(OF_KEY_ALT, OF_KEY_LEFT_ALT);
        case GLFW_KEY_RIGHT_ALT: return codes(OF_KEY_ALT, OF_KEY_RIGHT_ALT);
        case GLFW_KEY_LEFT_CONTROL: return codes(OF_KEY_CONTROL, OF_KEY_LEFT_CONTROL);
        case GLFW_KEY_RIGHT_CONTROL: return codes(OF_KEY_CONTROL, OF_KEY_RIGHT_CONTROL);
        default: break;
    }
    // GLFW numbers these keys by their ASCII character, letters as capitals: the A key arrives as
    // 65, 'A', with or without Shift.
    if (glfwKey >= 33 && glfwKey <= 126) return codes(glfwKey);
    return KeyCodes{};
}

void InputRouter::key(int glfwKey, KeyAction action) {
    const KeyCodes k = mapKey(glfwKey);
    // Must come before heldKeys is touched: releaseAll() loops until that set is empty, and a key
    // without codes in it would return here every time, never erased.
    if (k.count == 0) return;
    if (action == KeyAction::Release) {
        if (!heldKeys.erase(glfwKey)) return;  // focus loss and the dialog make up releases
        for (int i = 0; i < k.count; ++i)
            if (app) app->keyReleased(k.codes[i]);
        return;
    }
    // Entered before the callbacks, so a keyPressed that calls releaseHeldInput() gets this key
    // released too.
    heldKeys.insert(glfwKey);
    const bool repeat = action == KeyAction::Repeat;
    deliveringRepeat = repeat;
    for (int i = 0; i < k.count; ++i)
        if (app) app->keyPressed(k.codes[i]);
    deliveringRepeat = false;
    // The app sees Escape before the close request, and holding the key down asks only once.
    if (glfwKey == GLFW_KEY_ESCAPE && escapeQuits && !repeat && requestClose) requestClose();
}

// With several buttons down the app gets one drag call, for the first in the set.
void InputRouter::moveTo(int x, int y) {
    placeCursor(x, y);
    if (!app) return;
    if (heldButtons.empty())
        app->mouseMoved(x, y);
    else
        app->mouseDragged(x, y, *heldButtons.begin());
}

void InputRouter::placeCursor(int x, int y) {
    cursorX = x;
    cursorY = y;
    cursorKnown = true;
}

void InputRouter::currentCursor(int& x, int& y) {
    // Asked of the window only until a position is known; a failed query leaves the stored one in
    // use and is tried again next time.
    if (!cursorKnown && queryCursor && queryCursor(x, y)) {
        placeCursor(x, y);
        return;
    }
    x = cursorX;
    y = cursorY;
}

void InputRouter::pressButton(int kitButton) {
    if (kitButton < 0) return;
    int x, y;
    currentCursor(x, y);
    heldButtons.insert(kitButton);
    if (app) app->mousePressed(x, y, kitButton);
}

void InputRouter::releaseButton(int kitButton) {
    if (!heldButtons.erase(kitButton)) return;
    int x, y;
    currentCursor(x, y);
    if (app) app->mouseReleased(x, y, kitButton);
}

void InputRouter::releaseAll() {
    while (!heldKeys.empty()) key(*heldKeys.begin(), KeyAction::Release);
    while (!heldButtons.empty()) releaseButton(*heldButtons.begin());
}

InputRouter& inputRouter() {
    static InputRouter router;
    return router;
}

void releaseHeldInput() { inputRouter().releaseAll(); }

}  // namespace detail

bool isRepeat() { return detail::deliveringRepeat; }

}  // namespace kit
