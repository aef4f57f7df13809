#include <cstdio>
#include <set>

#include "kit/app.h"
#include "kit/buffer_limit.h"
#include "kit/gl.h"
#include "kit/harness.h"
#include "kit/internal.h"
#include "kit/log.h"
#include "kit/shell.h"

namespace kit {

Event Event::move(int x, int y) {
    Event e;
    e.type = Type::Move;
    e.x = x;
    e.y = y;
    return e;
}

Event Event::press(int button, int x, int y) {
    Event e = press(button);
    e.x = x;
    e.y = y;
    e.hasPosition = true;
    return e;
}

Event Event::press(int button) {
    Event e;
    e.type = Type::Press;
    e.button = button;
    return e;
}

Event Event::release(int button, int x, int y) {
    Event e = release(button);
    e.x = x;
    e.y = y;
    e.hasPosition = true;
    return e;
}

Event Event::release(int button) {
    Event e;
    e.type = Type::Release;
    e.button = button;
    return e;
}

Event Event::keyDown(int glfwKey) {
    Event e;
    e.type = Type::KeyDown;
    e.glfwKey = glfwKey;
    return e;
}

Event Event::keyUp(int glfwKey) {
    Event e = keyDown(glfwKey);
    e.type = Type::KeyUp;
    return e;
}

Event Event::keyRepeat(int glfwKey) {
    Event e = keyDown(glfwKey);
    e.type = Type::KeyRepeat;
    return e;
}

Event Event::size(int w, int h) {
    Event e;
    e.type = Type::Size;
    e.x = w;
    e.y = h;
    return e;
}

Event Event::setFullscreen(FullscreenMode m) {
    Event e;
    e.type = Type::Fullscreen;
    e.fullscreen = m;
    return e;
}

Event Event::iconify(bool iconified) {
    Event e;
    e.type = Type::Iconify;
    e.iconified = iconified;
    return e;
}

Event Event::close() {
    Event e;
    e.type = Type::Close;
    return e;
}

namespace detail {
namespace {

// How long size reports that disagree with a synchronous change are held back: window
// managers send stale and in-between sizes for a while after a mode switch.
constexpr int settleFrames = 30;
constexpr double settleSeconds = 0.5;

void deliverInput(const Event& e) {
    InputRouter& in = inputRouter();
    switch (e.type) {
        case Event::Type::Move: in.moveTo(e.x, e.y); break;
        case Event::Type::Press:
            if (e.hasPosition) in.placeCursor(e.x, e.y);
            in.pressButton(e.button);
            break;
        case Event::Type::Release:
            if (e.hasPosition) in.placeCursor(e.x, e.y);
            in.releaseButton(e.button);
            break;
        case Event::Type::KeyDown: in.key(e.glfwKey, KeyAction::Press); break;
        case Event::Type::KeyUp: in.key(e.glfwKey, KeyAction::Release); break;
        case Event::Type::KeyRepeat: in.key(e.glfwKey, KeyAction::Repeat); break;
        default: break;
    }
}

void applyFullscreenEvent(Event::FullscreenMode m) {
    switch (m) {
        case Event::FullscreenMode::On: ofSetFullscreen(true); break;
        case Event::FullscreenMode::Off: ofSetFullscreen(false); break;
        case Event::FullscreenMode::Toggle: ofToggleFullscreen(); break;
    }
}

bool differsFromCache(int w, int h) {
    const LoopState& L = loopState();
    return w != L.width || h != L.height;
}

void handleSizeReport(int reportedW, int reportedH) {
    LoopState& L = loopState();
    // The game is told no larger a window than its buffers can hold: whatever is laid out in the
    // window's pixels, sized from it or kept of it stays bounded, however absurd the report.
    const BufferSize size = clampedBufferSize(reportedW, reportedH);
    const int w = size.width, h = size.height;
    if (L.settling) {
        // The target arriving means the window got there: it supersedes any stale report.
        if (w == L.targetWidth && h == L.targetHeight) {
            L.heldReport = false;
            return;
        }
        L.heldReport = true;
        L.heldWidth = w;
        L.heldHeight = h;
        return;
    }
    if (differsFromCache(w, h)) applyWindowSize(w, h);
}

void endSettlingWhenDue() {
    LoopState& L = loopState();
    if (!L.settling) return;
    if (frameNumber() < L.settleEndFrame || clockSeconds() < L.settleEndTime) return;
    L.settling = false;
    if (L.heldReport && differsFromCache(L.heldWidth, L.heldHeight)) applyWindowSize(L.heldWidth, L.heldHeight);
    L.heldReport = false;
}

// The dispatch at the head of every frame: everything queued since the last one, in arrival
// order. Returns false when a close request was among the events.
bool dispatchEvents() {
    LoopState& L = loopState();
    bool closeRequested = false;
    bool sizeReported = false;
    int reportW = 0, reportH = 0;
    while (!L.queue.empty()) {
        const Event e = L.queue.front();
        L.queue.pop_front();
        switch (e.type) {
            case Event::Type::Size:
                // A zero size is a minimise on some platforms: keep the last real size, and
                // draw nothing until a real size comes back.
                L.emptyFramebuffer = e.x <= 0 || e.y <= 0;
                if (!L.emptyFramebuffer) {
                    sizeReported = true;
                    reportW = e.x;
                    reportH = e.y;
                }
                break;
            case Event::Type::Iconify: L.iconified = e.iconified; break;
            case Event::Type::Fullscreen: applyFullscreenEvent(e.fullscreen); break;
            case Event::Type::Close: closeRequested = true; break;
            default: deliverInput(e); break;
        }
    }
    if (sizeReported) handleSizeReport(reportW, reportH);
    endSettlingWhenDue();
    return !closeRequested;
}

}  // namespace

LoopState& loopState() {
    static LoopState s;
    return s;
}

void enqueue(const Event& e) { loopState().queue.push_back(e); }

void applyWindowSize(int w, int h) {
    LoopState& L = loopState();
    L.width = w;
    L.height = h;
    resizeWindowTarget(w, h);
    ++L.resizeCount;
    if (L.app) L.app->windowResized(w, h);
}

void startSettling(int w, int h) {
    LoopState& L = loopState();
    L.settling = true;
    L.settleEndFrame = frameNumber() + settleFrames;
    L.settleEndTime = clockSeconds() + settleSeconds;
    L.targetWidth = w;
    L.targetHeight = h;
    L.heldReport = false;
}

void callAppExit() {
    LoopState& L = loopState();
    if (L.appExited || !L.app) return;
    L.appExited = true;
    L.app->exit();
}

void drainGlErrors() {
    if (!windowState().glAlive) return;
    std::set<GLenum> seen;
    // A lost context can report an error forever; stop after a sane number.
    for (int i = 0; i < 64; ++i) {
        const GLenum err = glGetError();
        if (err == GL_NO_ERROR) break;
        ++loopState().glErrorCount;
        if (seen.insert(err).second) {
            char text[96];
            std::snprintf(text, sizeof text, "GL error 0x%04x in frame %ld", unsigned(err), frameNumber());
            log(LogLevel::Error, "kit", text);
        }
    }
}

}  // namespace detail

bool stepFrame() {
    using namespace detail;
    LoopState& L = loopState();
    if (L.ended) return false;
    if (!windowState().created) {
        log(LogLevel::Error, "kit", "stepFrame(): ofSetupOpenGL has not run");
        return false;
    }
    if (!dispatchEvents()) {
        L.ended = true;
        return false;
    }
    frameClock().beginFrame();
    if (L.app) L.app->update();
    // A minimised window has nothing to draw into (on some systems a 0 x 0 framebuffer).
    const bool drawn = !L.iconified && !L.emptyFramebuffer;
    if (drawn) {
        bindWindowTarget();
        if (L.app) L.app->draw();
        int box[4];
        const bool limited = windowTargetLimit(box);
        presentWindow();
        if (limited) harnessCheckLimitedFrame(box);
        harnessAfterDraw();
    } else {
        forgetLastFrame();
    }
    waitForNextFrame();
    pollWindow();
#ifdef NDEBUG
    if (harnessActive()) drainGlErrors();
#else
    drainGlErrors();
#endif
    return true;
}

}  // namespace kit

int ofRunApp(ofBaseApp* app) {
    using namespace kit::detail;
    LoopState& L = loopState();
    if (L.app) {
        kit::log(kit::LogLevel::Error, "kit", "ofRunApp(): called twice; ignored");
        return 0;
    }
    if (!windowState().created) {
        kit::log(kit::LogLevel::Error, "kit", "ofRunApp(): ofSetupOpenGL has not run");
        return 1;
    }
    L.app = app;
    inputRouter().app = app;
    frameClock().start();
    if (app) app->setup();
    if (harnessActive()) return 0;
    while (kit::stepFrame()) {
    }
    callAppExit();
    shutdownKit();
    return 0;
}
