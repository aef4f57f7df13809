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
    // The GL framebuffer the frame draws into: 0 for the real window's back buffer.
    virtual unsigned framebuffer() const = 0;
    // After the frame's drawing: swap the buffers, or resolve the stand-in's picture.
    virtual void present() = 0;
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

// The real window, visible or only a hidden carrier of the context. A paced window asks for
// vsync and sleeps out what the swap leaves of the monitor's refresh period; under the harness
// neither happens. A carrier forwards no events.
struct GlfwWindowSettings {
    bool visible = true;
    bool paced = true;
    bool forwardsEvents = true;
    int samples = 4;
};
std::unique_ptr<WindowBackend> makeGlfwWindow(const GlfwWindowSettings& settings);
// The harness's stand-in: a kit-owned target on a hidden GLFW carrier, sized by the kit alone.
std::unique_ptr<WindowBackend> makeVirtualWindow(int monitorW, int monitorH);

// Reads the bound framebuffer `fbo` (0: the back buffer) into `out`, row 0 on top, alpha 255,
// then binds the current target for reading again.
void readFramebufferPixels(unsigned fbo, int w, int h, ofPixels& out);

// The primary monitor's video mode without a window (GLFW is started if needed).
bool primaryMonitorMode(int& w, int& h, int& refreshRate);

}  // namespace detail
}  // namespace kit
