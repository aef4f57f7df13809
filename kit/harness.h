#pragma once
// Scripted play: the real game, frame by frame, on a fixed clock with injected input.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "app.h"
#include "types.h"

namespace kit {

// GLFW key tokens for key events, so that scripts and tests need no GLFW header.
namespace keys {
constexpr int Space = 32;
constexpr int Escape = 256;
constexpr int Enter = 257;
constexpr int KeypadEnter = 335;
constexpr int LeftControl = 341;
constexpr int LeftAlt = 342;
constexpr int RightControl = 345;
constexpr int RightAlt = 346;
}  // namespace keys

struct Event {
    enum class Type { Move, Press, Release, KeyDown, KeyUp, KeyRepeat, Size, Fullscreen, Iconify, Close };
    enum class FullscreenMode { Off = 0, On = 1, Toggle = 2 };
    Type type = Type::Move;
    int x = 0, y = 0;            // cursor for Move/Press/Release; size for Size
    int button = 0;              // kit button for Press/Release
    bool hasPosition = false;    // Press/Release: place the cursor first
    int glfwKey = 0;             // KeyDown/KeyUp/KeyRepeat: a GLFW key token (GLFW_KEY_*)
    FullscreenMode fullscreen = FullscreenMode::Toggle;
    bool iconified = false;      // Iconify: minimised (true) or restored

    static Event move(int x, int y);
    static Event press(int button, int x, int y);
    static Event press(int button);
    static Event release(int button, int x, int y);
    static Event release(int button);
    static Event keyDown(int glfwKey);
    static Event keyUp(int glfwKey);
    static Event keyRepeat(int glfwKey);
    static Event size(int w, int h);
    static Event setFullscreen(FullscreenMode m);
    static Event iconify(bool iconified);
    static Event close();
};

namespace harness {

struct Options {
    double frameTime = 1.0 / 60.0;
    int monitorWidth = 1920, monitorHeight = 1080;
    int windowWidth = 0, windowHeight = 0;  // 0 = the game's start-up rule
    bool realWindow = false;
    std::time_t wallClockBase = 1000000000;
    std::string dataFolder;                 // empty = the build's generated data
    std::vector<std::string> textFiles;     // copied from the game's folder into the working folder
    std::vector<std::string> fixtures;
    std::vector<std::string> omitFiles;     // text files left out
    std::string workDir;                    // empty = fresh temporary folder
    bool keepWorkDir = false;
    // What the game says of a frame time it was not made for, logged as a warning; empty: nothing.
    std::function<std::string(double frameTime)> frameTimeWarning;
    // What the game says of the frame a check found wrong (checkFrames), such as its scene.
    std::function<std::string()> frameLabel;
};

// A frame the check found wrong: what the window kept of a frame limited to a box, against the
// same moment drawn whole.
struct FrameMismatch {
    long frame = 0;
    std::string label;                   // the game's frameLabel, if it gave one
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box, in drawn coordinates (y down)
    int difference = 0;                  // the largest difference of a colour channel, 1 to 255
    int x = 0, y = 0;                    // the first pixel that differs by it
};
// One line for a log or a report.
std::string describe(const FrameMismatch& m);

struct SoundCall {
    long frame = 0;
    std::string file;
    std::string operation;  // load, play, stop, setVolume, setLoop, setSpeed
    double value = 0;
};

void configure(const Options& o);
bool active();
bool step(int frames = 1);
void inject(const Event& e);
void queueDialogAnswer(std::optional<std::string> path);
int dialogCalls();
void requestCapture();
bool grabWindow(ofPixels& out);
// Every frame drawn whole while on, whatever box the game limits a frame to (kit::limitFrameTo):
// the picture a limited frame must match, for a test to compare with.
void drawWholeFrames(bool on);
// While on, every frame the game limits to a box (kit::limitFrameTo) is drawn again, whole,
// right after it, onto the spare window target (useSpareWindow) filled first with a colour no
// frame draws, and the two pictures are compared: the window must show what the same moment
// drawn whole shows, and a frame that claims to cover the window must leave none of the fill.
// The window keeps the first draw's picture. A difference is logged as an error and kept. The
// virtual window's only; the game's draw must change nothing but what it keeps of its drawing.
void checkFrames(bool on);
int framesChecked();
const std::vector<FrameMismatch>& frameMismatches();
// While on, frames go to a second window target of the same size and samples, so that frames the
// game does not draw (a benchmark's empty frames between the game's) cost what any frame of the
// window costs and leave the picture the game keeps alone. The virtual window's only.
void useSpareWindow(bool on);
long frame();
int resizeCount();
int glErrorCount();
int bringToFrontCount();
const std::vector<SoundCall>& soundLog();
ofBaseApp* app();
void setExitHook(std::function<void(int status)> hook);
std::string workDir();
void finish();  // end of a run: shut down and remove the temporary folder unless kept

}  // namespace harness
}  // namespace kit
