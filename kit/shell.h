#pragma once
// State shared by the window, loop, clock, input and harness modules. Not for game code,
// and not for the media modules either: they go through internal.h.
#include <ctime>
#include <deque>
#include <functional>
#include <set>
#include <memory>
#include "kit/app.h"
#include "kit/harness.h"

namespace kit {
namespace detail {

// ---- clock ---------------------------------------------------------------------------------

// Frame timing over a monotonic source that tests can replace. Real mode measures from one
// frame's start to the next; fixed mode hands out the same dt every frame so scripted runs
// repeat exactly.
class FrameClock {
public:
    std::function<double()> now;   // monotonic seconds
    bool fixed = false;
    double fixedDt = 1.0 / 60.0;
    std::time_t wallBase = 1000000000;
    long frame = 0;                // frame in progress; 0 during setup
    bool started = false;
    double startTime = 0;
    double lastFrameStart = 0;
    double dt = 1.0 / 60.0;
    double excluded = 0;           // modal time to leave out of the next dt

    FrameClock();
    void start();
    void beginFrame();
    double elapsed() const;
    double lastFrameTime() const;
    std::time_t wall() const;
    void exclude(double seconds);
};
FrameClock& frameClock();

// Keeps a real window's frames from starting faster than the display refreshes where the
// driver's swap does not wait for the display (a software renderer, a remote desktop). After
// each frame it sleeps out what is left of the refresh period; a swap that did wait leaves
// nothing to sleep, so vsync stays in charge where it works. Only when frames start changes:
// the game's frame time is still measured by the frame clock.
class FramePacer {
public:
    std::function<double()> now;             // monotonic seconds
    std::function<void(double)> sleepUntil;  // a real sleep, never a spin
    double period = 1.0 / 60.0;
    long waits = 0;                          // frames that slept

    FramePacer();
    void setRefreshRate(int hz);             // 0 or less: unknown, paced at 60 Hz
    void frameDone();                        // after the swap, or where a minimised frame has none

private:
    bool started = false;
    double frameStart = 0;  // where the period of the frame just done began
};
FramePacer& framePacer();

// ---- input ---------------------------------------------------------------------------------

enum class KeyAction { Release = 0, Press = 1, Repeat = 2 };  // GLFW's action values

struct KeyCodes {
    int count = 0;
    int codes[2] = {0, 0};
};
KeyCodes mapKey(int glfwKey);

// Turns window-system input into app hooks: modifier pairs, hold tracking (a release of
// something not held is dropped), drags versus moves, Escape closing the window.
class InputRouter {
public:
    ofBaseApp* app = nullptr;
    bool escapeQuits = true;
    std::function<void()> requestClose;
    std::function<bool(int& x, int& y)> queryCursor;  // used until the first cursor event
    std::set<int> heldKeys;     // GLFW key tokens
    std::set<int> heldButtons;  // kit buttons
    int cursorX = 0, cursorY = 0;
    bool cursorKnown = false;

    void key(int glfwKey, KeyAction action);
    void moveTo(int x, int y);
    void placeCursor(int x, int y);
    void pressButton(int kitButton);
    void releaseButton(int kitButton);
    void releaseAll();

private:
    void currentCursor(int& x, int& y);
};
InputRouter& inputRouter();

// ---- loop ----------------------------------------------------------------------------------

struct LoopState {
    ofBaseApp* app = nullptr;
    bool appExited = false;
    bool ended = false;
    std::deque<Event> queue;
    int width = 0, height = 0;    // the cached window size
    // Minimised: iconified, or the window system reported a 0 x 0 framebuffer. Frames then
    // update but draw nothing.
    bool iconified = false;
    bool emptyFramebuffer = false;
    int resizeCount = 0;
    int glErrorCount = 0;
    // Settling after a synchronous size change on a real window.
    bool settling = false;
    long settleEndFrame = 0;
    double settleEndTime = 0;
    int targetWidth = 0, targetHeight = 0;
    bool heldReport = false;
    int heldWidth = 0, heldHeight = 0;
};
LoopState& loopState();
void enqueue(const Event& e);
void applyWindowSize(int w, int h);      // store, then raise windowResized
void startSettling(int w, int h);
void callAppExit();                      // at most once per run
void drainGlErrors();

// ---- window --------------------------------------------------------------------------------

class WindowBackend;

struct WindowState {
    std::unique_ptr<WindowBackend> backend;  // the GLFW window or the harness's virtual one
    bool created = false;
    bool virtualWindow = false;   // harness stand-in instead of the GLFW window
    bool fullscreen = false;
    bool cursorHidden = false;
    bool glAlive = false;
    bool shutDown = false;
    int windowedWidth = 0, windowedHeight = 0;  // the cached size before full screen
    bool wholeFrames = false;     // tests: every frame drawn whole, whatever the game asks
    int exitStatus = -1;
};
WindowState& windowState();
unsigned windowFramebuffer();     // GL name the window target binds (0 for the real window)
void bindWindowTarget();          // bind, clear (unless the app clears it) and set up the window before the draw
void presentWindow();             // after the draw: resolve the frame's box and show it
void waitForNextFrame();        // the real window's frame pacing
void pollWindow();                // window-system events into the queue
void resizeWindowTarget(int w, int h);  // the target made again: the last frame is forgotten
void forgetLastFrame();           // the next frame is drawn whole
bool readWindowPixels(ofPixels& out);  // the last frame, row 0 on top
// The frame drawn once more, whole, by `app` onto the spare target filled first with `fill`, and
// read back, row 0 on top; the window's own target, and the last frame it holds, are left alone.
bool redrawWholeOnSpareTarget(ofBaseApp& app, const ofColor& fill, ofPixels& out);
void shutdownKit();               // ordered shutdown; runs once

// ---- render --------------------------------------------------------------------------------

void makeWindowCurrentTarget(unsigned fbo, int w, int h);
void clearCurrentTarget(const ofColor& c);
// The clear kit::clearDepthAndStencilBeforeDepthTest owes, made once the depth test is on while
// the window's own target is current; every switch of the test and every bind of a target calls
// it. Forgotten at the frame's end, paid or not.
void payOwedDepthAndStencilClear();
void forgetOwedDepthAndStencilClear();
void resetRenderState();          // the start-up state

// ---- harness -------------------------------------------------------------------------------

const harness::Options& harnessOptions();
void harnessAfterDraw();          // a requested capture of the real window, read once it is shown
// After a frame limited to `box` (GL's window coordinates) is shown: the frame check's redraw.
void harnessCheckLimitedFrame(const int box[4]);
void harnessCountBringToFront();
void harnessRunExitHook(int status);

}  // namespace detail
}  // namespace kit
