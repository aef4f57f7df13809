#pragma once
// State shared by the window, loop, clock, input and harness modules. Not for game code,
// and not for the media modules either: they go through internal.h.
#include <ctime>
#include <deque>
#include <functional>
#include <set>
#include "kit/app.h"
#include "kit/harness.h"

struct GLFWwindow;

namespace kit {
namespace detail {

// ---- clock ---------------------------------------------------------------------------------

// Frame timing over a monotonic source that tests can replace. Real mode measures one K1 to
// the next; fixed mode hands out the same dt every frame so scripted runs repeat exactly.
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

struct WindowState {
    GLFWwindow* window = nullptr;
    bool glfwStarted = false;
    bool created = false;
    bool virtualWindow = false;   // harness stand-in instead of the GLFW window
    bool fullscreen = false;
    bool iconified = false;
    bool inDialog = false;
    bool cursorHidden = false;
    bool glAlive = false;
    bool shutDown = false;
    int savedX = 0, savedY = 0, savedW = 0, savedH = 0;  // windowed rectangle
    int savedFbWidth = 0, savedFbHeight = 0;
    int exitStatus = -1;
};
WindowState& windowState();
unsigned windowFramebuffer();     // GL name the window target binds (0 for the real window)
void bindWindowTarget();          // K3
void presentWindow();             // K5
void pollWindow();                // K6
void shutdownKit();               // ordered shutdown; runs once

// ---- render --------------------------------------------------------------------------------

void makeWindowCurrentTarget(unsigned fbo, int w, int h);
void clearCurrentTarget(const ofColor& c);
void resetRenderState();          // the start-up state

// ---- harness -------------------------------------------------------------------------------

const harness::Options& harnessOptions();
void createVirtualWindow(int w, int h);
void resizeVirtualWindow(int w, int h);
void resolveVirtualWindow();
void destroyVirtualWindow();
unsigned virtualWindowFramebuffer();
void harnessAfterDraw();          // K4a
void harnessCountBringToFront();
void harnessRunExitHook(int status);

}  // namespace detail
}  // namespace kit
