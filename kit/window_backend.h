#pragma once
// The two windows the kit draws into, behind one interface: the real GLFW window
// (window_glfw.cpp) and the harness's virtual window (window_virtual.cpp). The window module
// (window.cpp) keeps what both share: the cached size, full screen, the frame's target and the
// shutdown order. Not for game code.
#include <memory>

#include "kit/types.h"

namespace kit {
namespace detail {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // Creates the window at w x h with its GL context current, and gives the size of what the
    // frame draws into. A failure ends the process with one fatal line.
    virtual void open(int w, int h, int& drawW, int& drawH) = 0;
    // The GL framebuffer the frame draws into: the kit's own target for the window.
    virtual unsigned framebuffer() const = 0;
    // After the frame's drawing: resolve the part of the window the frame changed, `changed` in
    // GL's window coordinates (x, y, w, h; an empty box changed nothing), and show it.
    virtual void present(const int changed[4]) = 0;
    // Whether the target holds the last frame shown, whole, at its size; forgetLastFrame makes
    // the next frame a whole one.
    virtual bool holdsLastFrame() const = 0;
    virtual void forgetLastFrame() = 0;
    // The harness's window only: frames go to a second target of the same kind while `on`.
    virtual void useSpareTarget(bool on) { (void)on; }
    // After every frame, drawn or not: let the frame period run out where the window needs it.
    virtual void waitForNextFrame() = 0;
    // Hands the window system's pending events to the kit's queue.
    virtual void poll() = 0;
    // Keeps the window system answered while a modal chooser runs; input then is dropped.
    virtual void pollDuringDialog() = 0;
    // Where the pointer is before its first motion event; false when unknown.
    virtual bool cursorPosition(int& x, int& y) = 0;

    // The primary monitor's size; false when none is reported.
    virtual bool monitorSize(int& w, int& h) = 0;
    // Full screen on the primary monitor at its current mode; gives the size it will have, or
    // false (and changes nothing) when no monitor is reported.
    virtual bool enterFullscreen(int& w, int& h) = 0;
    // Back to the windowed place and size the window had before.
    virtual void leaveFullscreen() = 0;
    // Window managers send stale sizes for a while after a full-screen switch.
    virtual bool sendsLateSizes() const = 0;
    // The cached size changed: a stand-in follows it.
    virtual void resized(int w, int h) = 0;

    // Reads the lower-left w x h of the last frame, row 0 on top, alpha 255.
    virtual bool readPixels(int w, int h, ofPixels& out) = 0;
    virtual void hideCursor() = 0;
    virtual void bringToFront() = 0;
    virtual unsigned long x11Id() const = 0;  // 0 when there is no real window

    // Releases the GL names the backend owns; the context is still current.
    virtual void releaseGl() = 0;
    // Destroys the window and stops the window system.
    virtual void close() = 0;
};

// The window's picture as the kit keeps it, whichever backend shows it: a multisampled target the
// frame draws into and its resolved copy, which holds the last frame whole. A frame that changes
// part of the window resolves only that part; the rest of both stays as the frames before left
// it, which a window system's back buffer does not promise after a swap.
class WindowTarget {
public:
    // With the context current: at most `samples` (fewer where the driver refuses them).
    void create(int w, int h, int samples);
    // To the size of a window of w x h, through the one clamp; false when it was that size already.
    // A new size holds transparent black.
    bool resize(int w, int h);
    // The box (x, y, w, h in GL's coordinates), clipped to the target, from the drawn samples into
    // the resolved copy; an empty box resolves nothing. The target then holds the frame shown.
    void resolve(const int box[4]);
    void release();
    unsigned drawFramebuffer() const { return msFbo; }
    unsigned resolvedFramebuffer() const { return fbo; }
    bool exists() const { return msFbo != 0; }
    int width = 0, height = 0;
    bool kept = false;  // both hold the last frame shown, whole; false once made afresh

private:
    unsigned msFbo = 0, msColor = 0, msDepth = 0;  // drawn into
    unsigned fbo = 0, color = 0;                   // resolved picture
    int samples = 0;
    void allocateStorage(int w, int h);
};

// The real window, visible or only a hidden carrier of the context. A paced window asks for
// vsync and sleeps out what the swap leaves of the monitor's refresh period; under the harness
// neither happens. A carrier forwards no events and draws nothing: it has no window target.
// The window's own back buffer has no samples; its target's multisampling is `samples`.
struct GlfwWindowSettings {
    bool visible = true;
    bool paced = true;
    bool forwardsEvents = true;
    bool carrier = false;
    int samples = 4;
};
std::unique_ptr<WindowBackend> makeGlfwWindow(const GlfwWindowSettings& settings);
// The harness's stand-in: a kit-owned target on a hidden GLFW carrier, sized by the kit alone.
std::unique_ptr<WindowBackend> makeVirtualWindow(int monitorW, int monitorH);

// Reads the framebuffer `fbo` (0: the back buffer) into `out`, row 0 on top, alpha 255,
// then binds the current target for reading again.
void readFramebufferPixels(unsigned fbo, int w, int h, ofPixels& out);

// The primary monitor's video mode without a window (GLFW is started if needed).
bool primaryMonitorMode(int& w, int& h, int& refreshRate);

}  // namespace detail
}  // namespace kit
