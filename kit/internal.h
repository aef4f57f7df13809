#pragma once
// What the kit's own modules need of each other. Not for game code.
#include <functional>
#include <string>
#include "files.h"

namespace kit {
namespace detail {

// The kit clock in seconds: the same clock ofGetElapsedTimef reads (fixed under the harness).
double clockSeconds();
// True once kit::harness::configure has run.
bool harnessActive();
// The process's surroundings (environment.cpp). The folder "data/" lies under is recorded
// when ofSetupOpenGL runs (and by ofSetWorkingDirectoryToDefault).
std::string workingDirectory();
const std::string& dataRoot();
void setDataRoot(const std::string& root);
// A data file (a path relative to the data folder) failed to load: when the data folder itself
// is missing, the log says so in one line, once per folder, before the files' own lines.
void noteDataFileFailure(const std::string& relative);
std::string executableName();
void useClassicNumbers();  // LC_NUMERIC "C" and the classic global C++ locale

// Sound -> harness: one record per player call.
void recordSoundCall(const std::string& file, const std::string& operation, double value);
// Shutdown order: stop and join the streaming thread, then close the device.
void shutdownSound();
// Tests: run the sound model on this clock instead of clockSeconds(); an empty function
// goes back to the kit clock.
void setSoundClockForTest(std::function<double()> clock);
// Tests: after shutdownSound, let the next load try a device again (and give its notice again).
void resetSoundForTest();
// True while sounds go to an OpenAL device; false while silent (no device, lost, harness).
bool soundDeviceOpen();
// How many of OpenAL Soft's own log lines the kit has passed on to its log so far.
int openAlLinesForwarded();
// True while a GL context is alive; wrappers delete GL names only then.
bool glAlive();

// Save dialog support from the window module.
void releaseHeldInput();                   // release every held key and button, synchronously
void excludeFromNextDt(double seconds);    // modal time is left out of the next frame time
void pollWindowDuringDialog();             // keep the window system answered while a chooser runs
unsigned long x11WindowId();               // 0 when there is no real window

// Render targets: drawn y = 0 is the top line of every target, the window's and each frame
// buffer's alike. The window module owns the stack; frame buffers push, bind and pop through it.
struct TargetState {
    unsigned int drawFramebuffer = 0;  // GL name bound for drawing
    int viewport[4] = {0, 0, 0, 0};
    float projection[16];
    float modelview[16];
    int matrixMode = 0;
    bool isBuffer = false;             // false: drawn with the window's rows
    bool windowItself = false;         // the window's own target, where the frame's box applies
    int width = 0, height = 0;         // size of the target
};
void pushTarget();                                             // save the current state
void popTarget();                                              // restore the last pushed state
bool targetStackEmpty();
void bindBufferTarget(unsigned int fbo, int w, int h);         // bind, viewport 0,0,w,h, mark as buffer
void setupDefaultScreen();                                     // the default screen for the current target
void drawCurrentTargetAsWindow();                              // a bound buffer's rows run as the window's
// The current target's binding, kind and size; its viewport and matrices are the ones last set
// through the stack, so read GL for live values.
const TargetState& currentTarget();
// The part of the window the frame changes, in GL's window coordinates: drawing on the window's
// own target reaches only it (the scissor, joined with a ScissorBox's), and only it is shown
// anew. Whole (`limited` false) from each frame's start and after its end.
void limitWindowTarget(bool limited, int x, int y, int w, int h);
// The frame's box, true when the frame is limited to it; false and the whole window otherwise.
bool windowTargetLimit(int box[4]);

// Tests: time the save dialog on this monotonic clock instead of the steady clock, so the
// time left out of dt can be checked against an injected frame clock.
void setDialogClockForTest(std::function<double()> clock);
// The save-dialog result parser, exposed for tests: exit status and what the chooser printed.
ofFileDialogResult parseChooserResult(int exitStatus, const std::string& output, const std::string& workingDir);

}  // namespace detail
}  // namespace kit
