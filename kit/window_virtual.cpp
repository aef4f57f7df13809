// The harness's virtual window: a kit-owned multisampled target standing in for the window, on
// a hidden GLFW window that only carries the context. Its size is whatever the kit says, at
// once, so scripted runs get exact resizes and full screen whatever the X server does, and
// several can share one X server.
#include "kit/gl.h"
#include "kit/internal.h"
#include "kit/shell.h"
#include "kit/window_backend.h"

namespace kit {
namespace detail {
namespace {

class VirtualWindow : public WindowBackend {
public:
    VirtualWindow(int monitorW, int monitorH) : monitorW(monitorW), monitorH(monitorH) {}

    void open(int w, int h, int& drawW, int& drawH) override {
        GlfwWindowSettings carrierSettings;
        carrierSettings.visible = false;
        carrierSettings.paced = false;
        carrierSettings.forwardsEvents = false;  // only injected events count
        carrierSettings.carrier = true;          // the stand-in is the window's target
        carrier = makeGlfwWindow(carrierSettings);
        int carrierW, carrierH;
        carrier->open(w, h, carrierW, carrierH);
        targets[0].create(w, h, windowSamples);
        drawW = w;
        drawH = h;
    }

    unsigned framebuffer() const override { return target().drawFramebuffer(); }
    void present(const int changed[4]) override { target().resolve(changed); }
    bool holdsLastFrame() const override { return target().kept; }
    void forgetLastFrame() override { target().kept = false; }

    void useSpareTarget(bool on) override {
        const int wanted = on ? 1 : 0;
        if (wanted == active) return;
        WindowTarget& next = targets[wanted];
        const WindowTarget& now = target();
        if (!next.exists())
            next.create(now.width, now.height, windowSamples);
        else
            next.resize(now.width, now.height);
        active = wanted;
    }

    void waitForNextFrame() override {}  // the fixed clock never waits
    void poll() override { carrier->poll(); }
    void pollDuringDialog() override { carrier->pollDuringDialog(); }
    bool cursorPosition(int&, int&) override { return false; }

    bool monitorSize(int& w, int& h) override {
        w = monitorW;
        h = monitorH;
        return true;
    }

    bool enterFullscreen(int& w, int& h) override { return monitorSize(w, h); }
    void leaveFullscreen() override {}
    bool sendsLateSizes() const override { return false; }

    void resized(int w, int h) override { target().resize(w, h); }

    bool readPixels(int, int, ofPixels& out) override {
        const WindowTarget& t = target();
        if (!t.exists() || !glAlive()) return false;
        readFramebufferPixels(t.resolvedFramebuffer(), t.width, t.height, out);
        return true;
    }

    void hideCursor() override {}
    void bringToFront() override {}
    unsigned long x11Id() const override { return 0; }

    void releaseGl() override {
        for (WindowTarget& t : targets) t.release();
    }

    void close() override {
        if (carrier) carrier->close();
    }

private:
    static constexpr int windowSamples = 4;
    std::unique_ptr<WindowBackend> carrier;
    int monitorW, monitorH;
    // The window's target, and a spare for frames that must leave its picture alone.
    WindowTarget targets[2];
    int active = 0;
    WindowTarget& target() { return targets[active]; }
    const WindowTarget& target() const { return targets[active]; }
};

}  // namespace

std::unique_ptr<WindowBackend> makeVirtualWindow(int monitorW, int monitorH) {
    return std::make_unique<VirtualWindow>(monitorW, monitorH);
}

}  // namespace detail
}  // namespace kit
