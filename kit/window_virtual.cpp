// The harness's virtual window: a kit-owned multisampled target standing in for the window, on
// a hidden GLFW window that only carries the context. Its size is whatever the kit says, at
// once, so scripted runs get exact resizes and full screen whatever the X server does, and
// several can share one X server.
#include <algorithm>

#include "kit/buffer_limit.h"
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
        carrierSettings.samples = 0;             // the stand-in does the window's multisampling
        carrier = makeGlfwWindow(carrierSettings);
        int carrierW, carrierH;
        carrier->open(w, h, carrierW, carrierH);
        create(w, h);
        drawW = w;
        drawH = h;
    }

    unsigned framebuffer() const override { return msFbo; }

    void present() override {
        if (!msFbo || !glAlive()) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().drawFramebuffer);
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

    void resized(int w, int h) override {
        const BufferSize size = clampedBufferSize(w, h);
        if (!msFbo || !glAlive() || (size.width == width && size.height == height)) return;
        allocateStorage(w, h);
    }

    bool readPixels(int, int, ofPixels& out) override {
        if (!fbo || !glAlive()) return false;
        readFramebufferPixels(fbo, width, height, out);
        return true;
    }

    void hideCursor() override {}
    void bringToFront() override {}
    unsigned long x11Id() const override { return 0; }

    void releaseGl() override {
        if (!msFbo) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &msFbo);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &msColor);
        glDeleteRenderbuffers(1, &msDepth);
        glDeleteRenderbuffers(1, &color);
        msFbo = fbo = msColor = msDepth = color = 0;
    }

    void close() override {
        if (carrier) carrier->close();
    }

private:
    std::unique_ptr<WindowBackend> carrier;
    int monitorW, monitorH;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;  // drawn into
    GLuint fbo = 0, color = 0;                   // resolved picture
    int width = 0, height = 0, samples = 0;

    void create(int w, int h) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::min(4, std::max(0, int(maxSamples)));
        glGenFramebuffers(1, &msFbo);
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &msColor);
        glGenRenderbuffers(1, &msDepth);
        glGenRenderbuffers(1, &color);
        // Bound once so that they exist to be attached; their storage comes once, below, since the
        // driver zeroes every allocation of it.
        for (GLuint r : {msColor, msDepth, color}) glBindRenderbuffer(GL_RENDERBUFFER, r);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        allocateStorage(w, h);
    }

    // Like any buffer sized from the window, no larger than the clamp: beyond it the game draws
    // into the part of the window the storage holds.
    void allocateStorage(int requestedW, int requestedH) {
        const BufferSize size = clampedBufferSize(requestedW, requestedH);
        const int w = size.width, h = size.height;
        width = w;
        height = h;
        for (;;) {
            glBindRenderbuffer(GL_RENDERBUFFER, msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE || samples == 0) break;
            samples /= 2;
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // Both start transparent black, like a fresh buffer.
        const GLuint targets[] = {msFbo, fbo};
        for (GLuint t : targets) {
            glBindFramebuffer(GL_FRAMEBUFFER, t);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().drawFramebuffer);
    }
};

}  // namespace

std::unique_ptr<WindowBackend> makeVirtualWindow(int monitorW, int monitorH) {
    return std::make_unique<VirtualWindow>(monitorW, monitorH);
}

}  // namespace detail
}  // namespace kit
