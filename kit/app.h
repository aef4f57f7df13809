#pragma once
// The application object, start-up, the frame loop, time and the window.
#include <ctime>
#include "types.h"

class ofBaseApp {
public:
    virtual ~ofBaseApp() = default;
    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}
    virtual void windowResized(int w, int h) { (void)w; (void)h; }
    virtual void keyPressed(int key) { (void)key; }
    virtual void keyReleased(int key) { (void)key; }
    virtual void mouseMoved(int x, int y) { (void)x; (void)y; }
    virtual void mouseDragged(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mousePressed(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mouseReleased(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void dragEvent(ofDragInfo info) { (void)info; }
    virtual void gotMessage(ofMessage msg) { (void)msg; }
};

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

void ofSetupOpenGL(int w, int h, int mode);
int ofRunApp(ofBaseApp* app);

// Time
double ofGetLastFrameTime();
float ofGetElapsedTimef();

// Window
int ofGetWidth();
int ofGetHeight();
int ofGetScreenWidth();
int ofGetScreenHeight();
void ofSetFullscreen(bool on);
void ofToggleFullscreen();
void ofHideCursor();
void ofSetEscapeQuitsApp(bool quits);

// Keys and buttons in the kit's numbering.
enum {
    OF_KEY_RETURN = 13,
    OF_KEY_ESC = 27,
    OF_KEY_CONTROL = 768,
    OF_KEY_LEFT_CONTROL = 769,
    OF_KEY_RIGHT_CONTROL = 770,
    OF_KEY_ALT = 1280,
    OF_KEY_LEFT_ALT = 1281,
    OF_KEY_RIGHT_ALT = 1282,
};
enum { OF_MOUSE_BUTTON_LEFT = 0, OF_MOUSE_BUTTON_MIDDLE = 1, OF_MOUSE_BUTTON_RIGHT = 2 };

namespace kit {
int desktopHeight();                  // primary monitor's height (virtual monitor in harness mode)
std::time_t wallClock();              // stands in for time(): fixed under the harness
long frameNumber();                   // the frame in progress; 0 during setup
bool stepFrame();                     // one frame: dispatch, clock, update, clear, draw, swap, poll
bool isRepeat();                      // true while the keyPressed being delivered is an auto-repeat
void bringWindowToFront();
// Hands the memory freed buffers left in the heap (kept there for reuse, keepFreedBuffersForReuse
// in window.cpp) back to the system: for a moment after buffers were let go for good, once what
// was made again in their place has taken what it could of them.
void returnFreedMemory();

// A frame that changes part of the window. The kit keeps the window's picture from one frame to
// the next: while windowHoldsLastFrame() is true (the last frame was drawn, whole or limited, on
// this window at its size), a frame may say, before it draws anything, which box of the window it
// changes, in drawn coordinates. The frame's clears, drawing and copies onto the window then reach
// only that box (ScissorBox boxes within it), only it is shown anew, and every pixel outside it
// stays what the last frame showed; a box of no area changes nothing, and the real window is
// then not even swapped. Drawing into a frame buffer is never limited. Every frame starts as the
// whole window, so a frame that says nothing is drawn whole; a box asked for while the window
// does not hold its last frame is the whole window too. The game's shell alone calls this.
bool windowHoldsLastFrame();
void limitFrameTo(int x, int y, int w, int h);
[[noreturn]] void exitProgram(int status);

// GLFW key/button mapping, exposed for tests.
int mapMouseButton(int glfwButton);
}  // namespace kit
