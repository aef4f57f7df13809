// The window as the game sees it, whichever backend draws it: start-up, the cached size and
// full screen, the frame's target, the ordered shutdown and the game's exit.
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/gl.h"
#include "kit/app.h"
#include "kit/buffer_limit.h"
#include "kit/harness.h"
#include "kit/image.h"
#include "kit/internal.h"
#include "kit/log.h"
#include "kit/render.h"
#include "kit/shell.h"
#include "kit/window_backend.h"

namespace kit {
namespace detail {
namespace {

constexpr int fallbackDesktopHeight = 768;
constexpr int fallbackWidth = 1024, fallbackHeight = 768;

WindowBackend* backend() { return windowState().backend.get(); }

void atExitShutdown() { shutdownKit(); }

// Blocks up to this size come from the heap and stay there once freed, for the next of their size.
constexpr int reusedBlockBytes = 32 << 20;  // glibc's largest such threshold: a 4-sample 1920 x 1080 buffer
constexpr int keptFreeBytes = 1 << 30;

// Every buffer sized from the window is made again at each resize and each switch of full screen.
// Left to the defaults, the driver's storage for them is mapped afresh and handed back each time,
// and the first frame at the new size pays a page fault per 4 KiB of it: most of that frame's
// cost, a second and more after a switch of full screen. Kept in the heap, a size the window had
// before costs none, and a new one only the part beyond what was freed.
void keepFreedBuffersForReuse() {
    mallopt(M_MMAP_THRESHOLD, reusedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, keptFreeBytes);
}

void setFullscreen(bool on, bool raise) {
    WindowState& ws = windowState();
    LoopState& L = loopState();
    if (!ws.created || on == ws.fullscreen) return;
    int targetW = L.width, targetH = L.height;
    if (on) {
        ws.windowedWidth = L.width;
        ws.windowedHeight = L.height;
        if (!backend()->enterFullscreen(targetW, targetH)) {
            targetW = L.width;
            targetH = L.height;
        }
    } else {
        backend()->leaveFullscreen();
        targetW = ws.windowedWidth;
        targetH = ws.windowedHeight;
    }
    ws.fullscreen = on;
    // A monitor's mode, like a size report, reaches the game through the one clamp.
    const BufferSize target = clampedBufferSize(targetW, targetH);
    targetW = target.width;
    targetH = target.height;
    if (targetW == L.width && targetH == L.height) return;
    if (raise) {
        applyWindowSize(targetW, targetH);
    } else {
        L.width = targetW;
        L.height = targetH;
        resizeWindowTarget(targetW, targetH);
    }
    if (backend()->sendsLateSizes()) startSettling(targetW, targetH);
}

void flipRowsOpaque(ofPixels& p) {
    const int w = p.getWidth(), h = p.getHeight();
    unsigned char* data = p.getPixels();
    if (!data) return;
    const std::size_t stride = std::size_t(w) * 4;
    std::vector<unsigned char> row(stride);
    for (int y = 0; y < h / 2; ++y) {
        unsigned char* a = data + stride * y;
        unsigned char* b = data + stride * (h - 1 - y);
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    for (std::size_t i = 3; i < stride * h; i += 4) data[i] = 255;
}

}  // namespace

WindowState& windowState() {
    static WindowState s;
    return s;
}

bool glAlive() { return windowState().glAlive; }

unsigned long x11WindowId() {
    const WindowState& ws = windowState();
    if (!backend() || !ws.glAlive) return 0;
    return backend()->x11Id();
}

void pollWindowDuringDialog() {
    if (backend()) backend()->pollDuringDialog();
}

unsigned windowFramebuffer() { return backend() ? backend()->framebuffer() : 0u; }

void resizeWindowTarget(int w, int h) {
    forgetLastFrame();
    if (backend()) backend()->resized(w, h);
}

bool readWindowPixels(ofPixels& out) {
    if (!backend() || !glAlive()) return false;
    const LoopState& L = loopState();
    return backend()->readPixels(L.width, L.height, out);
}

void readFramebufferPixels(unsigned fbo, int requestedW, int requestedH, ofPixels& out) {
    // A window's picture holds no more than its target can: a bogus size report asks for more.
    const BufferSize size = clampedBufferSize(requestedW, requestedH);
    const int w = size.width, h = size.height;
    out.allocate(w, h, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    if (fbo == 0) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.getPixels());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, currentTarget().drawFramebuffer);
    flipRowsOpaque(out);
}

void bindWindowTarget() {
    if (!targetStackEmpty()) {
        log(LogLevel::Error, "kit", "a frame buffer was still begun at the end of the frame; its end() is missing");
        while (!targetStackEmpty()) popTarget();
    }
    const LoopState& L = loopState();
    limitWindowTarget(false, 0, 0, 0, 0);
    forgetOwedDepthAndStencilClear();
    makeWindowCurrentTarget(windowFramebuffer(), L.width, L.height);
    if (ofGetBackgroundAuto()) clearCurrentTarget(backgroundColor());
    setupDefaultScreen();
    glMatrixMode(GL_MODELVIEW);
}

void presentWindow() {
    if (!backend()) return;
    int changed[4];
    windowTargetLimit(changed);
    backend()->present(changed);
    limitWindowTarget(false, 0, 0, 0, 0);
    forgetOwedDepthAndStencilClear();
}

void forgetLastFrame() {
    if (backend()) backend()->forgetLastFrame();
}

bool redrawWholeOnSpareTarget(ofBaseApp& app, const ofColor& fill, ofPixels& out) {
    WindowState& ws = windowState();
    if (!backend() || !glAlive()) return false;
    const bool wasWhole = ws.wholeFrames;
    backend()->useSpareTarget(true);
    ws.wholeFrames = true;  // whatever box the game asks for, the whole window
    bindWindowTarget();
    clearCurrentTarget(fill);
    app.draw();
    presentWindow();
    const bool read = readWindowPixels(out);
    backend()->useSpareTarget(false);
    ws.wholeFrames = wasWhole;
    const LoopState& L = loopState();
    makeWindowCurrentTarget(windowFramebuffer(), L.width, L.height);
    return read;
}

void waitForNextFrame() {
    if (backend()) backend()->waitForNextFrame();
}

void pollWindow() {
    if (backend()) backend()->poll();
}

void shutdownKit() {
    WindowState& ws = windowState();
    if (ws.shutDown) return;
    ws.shutDown = true;
    shutdownSound();
    if (ws.glAlive && backend()) backend()->releaseGl();
    ws.glAlive = false;
    if (backend()) backend()->close();
}

}  // namespace detail

bool windowHoldsLastFrame() {
    using namespace detail;
    return backend() && glAlive() && !windowState().wholeFrames && backend()->holdsLastFrame();
}

void limitFrameTo(int x, int y, int w, int h) {
    using namespace detail;
    if (!windowHoldsLastFrame()) return;
    const LoopState& L = loopState();
    // Within the window, in GL's rows, which run up from its bottom line.
    const int x0 = std::clamp(x, 0, L.width), y0 = std::clamp(y, 0, L.height);
    const int x1 = int(std::clamp<long long>(0LL + x + std::max(w, 0), x0, L.width));
    const int y1 = int(std::clamp<long long>(0LL + y + std::max(h, 0), y0, L.height));
    limitWindowTarget(true, x0, L.height - y1, x1 - x0, y1 - y0);
}

int desktopHeight() {
    if (detail::harnessActive()) return detail::harnessOptions().monitorHeight;
    int w, h, refresh;
    if (detail::primaryMonitorMode(w, h, refresh)) return h;
    log(LogLevel::Warning, "kit", "desktopHeight(): no monitor reported; using 768");
    return detail::fallbackDesktopHeight;
}

void returnFreedMemory() { malloc_trim(0); }

void bringWindowToFront() {
    using namespace detail;
    if (harnessActive()) harnessCountBringToFront();
    if (!backend() || !glAlive()) return;
    backend()->bringToFront();
}

void exitProgram(int status) {
    using namespace detail;
    WindowState& ws = windowState();
    static bool exiting = false;
    if (!exiting) {
        exiting = true;
        ws.exitStatus = status;
        if (harnessActive()) harnessRunExitHook(status);
        callAppExit();
        shutdownKit();
    }
    std::exit(status);
}

}  // namespace kit

void ofSetupOpenGL(int w, int h, int mode) {
    using namespace kit::detail;
    WindowState& ws = windowState();
    if (ws.created) {
        kit::log(kit::LogLevel::Error, "kit", "ofSetupOpenGL(): the window exists already; ignored");
        return;
    }
    useClassicNumbers();
    keepFreedBuffersForReuse();

    const bool harness = harnessActive();
    const kit::harness::Options& options = harnessOptions();
    ws.virtualWindow = harness && !options.realWindow;
    if (harness && options.windowWidth > 0 && options.windowHeight > 0) {
        w = options.windowWidth;
        h = options.windowHeight;
    }
    if (w <= 0 || h <= 0) {
        kit::log(kit::LogLevel::Warning, "kit", "ofSetupOpenGL(): no usable size given; using 1024 x 768");
        w = fallbackWidth;
        h = fallbackHeight;
    }

    if (ws.virtualWindow) {
        ws.backend = makeVirtualWindow(options.monitorWidth, options.monitorHeight);
    } else {
        GlfwWindowSettings settings;
        settings.paced = !harness;  // the harness's fixed clock never waits for the display
        ws.backend = makeGlfwWindow(settings);
    }
    LoopState& L = loopState();
    ws.backend->open(w, h, L.width, L.height);
    ws.glAlive = true;
    ws.created = true;
    const kit::BufferSize opened = kit::clampedBufferSize(L.width, L.height);  // as every later size is
    L.width = opened.width;
    L.height = opened.height;
    resetRenderState();
    ofEnableArbTex();
    makeWindowCurrentTarget(windowFramebuffer(), L.width, L.height);

    InputRouter& in = inputRouter();
    in.requestClose = [] { enqueue(kit::Event::close()); };
    in.queryCursor = [](int& x, int& y) { return windowState().backend->cursorPosition(x, y); };
    setDataRoot(workingDirectory());
    std::atexit(atExitShutdown);
    if (mode == OF_FULLSCREEN) setFullscreen(true, false);
}

int ofGetWidth() { return kit::detail::loopState().width; }
int ofGetHeight() { return kit::detail::loopState().height; }

namespace {

bool screenSize(int& w, int& h) {
    using namespace kit::detail;
    if (WindowBackend* b = backend()) return b->monitorSize(w, h);
    if (harnessActive() && !harnessOptions().realWindow) {
        w = harnessOptions().monitorWidth;
        h = harnessOptions().monitorHeight;
        return true;
    }
    int refresh;
    return primaryMonitorMode(w, h, refresh);
}

}  // namespace

int ofGetScreenWidth() {
    int w, h;
    return screenSize(w, h) ? w : 0;
}

int ofGetScreenHeight() {
    int w, h;
    return screenSize(w, h) ? h : 0;
}

void ofSetFullscreen(bool on) { kit::detail::setFullscreen(on, true); }

void ofToggleFullscreen() { ofSetFullscreen(!kit::detail::windowState().fullscreen); }

void ofHideCursor() {
    using namespace kit::detail;
    WindowState& ws = windowState();
    ws.cursorHidden = true;
    if (backend()) backend()->hideCursor();
}

void ofSetEscapeQuitsApp(bool quits) { kit::detail::inputRouter().escapeQuits = quits; }
