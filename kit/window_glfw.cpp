// The real window on GLFW and X11: creation and the context check, the callbacks that feed the
// kit's queue, swap, full screen, cursor and focus. The only file that talks to GLFW's window
// calls; the window module decides what they mean for the game.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/gl.h"
#include "kit/internal.h"
#include "kit/log.h"
#include "kit/shell.h"
#include "kit/window_backend.h"

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>

// GLFW's X11 accessors. Its native header also wants the XRandR headers, which the kit does
// not otherwise need, so the two functions are declared here.
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
}

namespace kit {
namespace detail {
namespace {

bool glfwStarted = false;

std::string glfwReason() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "unknown reason";
}

[[noreturn]] void failStartup(GLFWwindow* window, const std::string& message) {
    log(LogLevel::Fatal, "kit", message);
    if (window) glfwDestroyWindow(window);
    if (glfwStarted) glfwTerminate();
    glfwStarted = false;
    std::exit(1);
}

void onGlfwError(int code, const char* description) {
    log(LogLevel::Error, "GLFW", std::to_string(code) + " " + (description ? description : ""));
}

void startGlfw() {
    if (glfwStarted) return;
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        failStartup(nullptr, "cannot start GLFW (" + glfwReason() +
                                 "); DISPLAY must point at an X server (use Xvfb for headless runs)");
    }
    glfwStarted = true;
}

const GLFWvidmode* primaryMode() {
    startGlfw();
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    return monitor ? glfwGetVideoMode(monitor) : nullptr;
}

void requireContext(GLFWwindow* window) {
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        failStartup(window, std::string("glewInit failed: ") +
                                reinterpret_cast<const char*>(glewGetErrorString(status)));
    }
    glGetError();  // GLEW's probing may leave an enum error behind
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string got = std::string(version ? version : "?") + " " + (renderer ? renderer : "?");
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (!GLEW_VERSION_3_0 || major < 3) {
        failStartup(window, "OpenGL 3.0 compatibility context required; got " + got);
    }
    // From 3.1 on, the legacy pipeline is only there when the driver says so.
    bool compatible = true;
    if (major > 3 || minor >= 1) compatible = GLEW_ARB_compatibility;
    if (major > 3 || (major == 3 && minor >= 2)) {
        GLint mask = 0;
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
        if (mask & GL_CONTEXT_CORE_PROFILE_BIT) compatible = false;
        if (mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) compatible = true;
    }
    if (!compatible) {
        failStartup(window, "OpenGL 3.0 compatibility context required; got a core context " + got +
                                " (no immediate mode or fixed function)");
    }
    glGetError();
}

// The window's own buffers carry no samples: the frame draws into the kit's target.
GLFWwindow* createWindow(int w, int h, bool visible) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DECORATED, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);  // shown once centred
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_TRANSPARENT_FRAMEBUFFER, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(w, h, executableName().c_str(), nullptr, nullptr);
    if (!window) return nullptr;
    if (const GLFWvidmode* mode = primaryMode()) glfwSetWindowPos(window, (mode->width - w) / 2, (mode->height - h) / 2);
    if (visible) glfwShowWindow(window);
    return window;
}

// X errors are reported asynchronously, and Xlib's default handler ends the process.
int xErrorCount = 0;
int xLastError = 0;
int onXError(Display*, XErrorEvent* e) {
    ++xErrorCount;
    xLastError = e->error_code;
    return 0;
}

class GlfwWindow : public WindowBackend {
public:
    explicit GlfwWindow(const GlfwWindowSettings& s) : settings(s) {}

    void open(int w, int h, int& drawW, int& drawH) override {
        startGlfw();
        window = createWindow(w, h, settings.visible);
        if (!window) failStartup(nullptr, "cannot create the window (" + glfwReason() + ")");
        glfwMakeContextCurrent(window);
        requireContext(window);
        applySwapInterval();
        pacePrimaryMonitor();
        glfwGetFramebufferSize(window, &drawW, &drawH);
        if (!settings.carrier) {
            target.create(drawW, drawH, settings.samples);
            // Every layout is laid out for the shape the window opens with: a window manager that
            // honours the hint keeps it through the player's resizes. Full screen takes the
            // monitor's shape, since GLFW lifts the hint there.
            glfwSetWindowAspectRatio(window, w, h);
        }
        glfwSetWindowUserPointer(window, this);
        glfwSetKeyCallback(window, onKey);
        glfwSetMouseButtonCallback(window, onMouseButton);
        glfwSetCursorPosCallback(window, onCursor);
        glfwSetFramebufferSizeCallback(window, onFramebufferSize);
        glfwSetWindowIconifyCallback(window, onIconify);
        glfwSetWindowCloseCallback(window, onClose);
        glfwSetWindowRefreshCallback(window, onRefresh);
        glfwSetWindowPosCallback(window, onMoved);
        glfwSetCursorEnterCallback(window, onCursorEnter);
    }

    unsigned framebuffer() const override { return target.drawFramebuffer(); }
    bool holdsLastFrame() const override { return target.kept; }
    void forgetLastFrame() override { target.kept = false; }

    // A frame that changed nothing is not swapped: the window still shows the last one, until
    // the window system asks for its contents again.
    void present(const int changed[4]) override {
        if (!window || !target.exists()) return;
        target.resolve(changed);
        const bool changedAny = changed[2] > 0 && changed[3] > 0;
        if (changedAny || exposed) showKeptPicture();
    }

    // Drawn or not: a minimised frame has no swap to wait in, and sleeps a whole period.
    void waitForNextFrame() override {
        if (settings.paced) framePacer().frameDone();
    }

    void poll() override {
        if (glfwStarted) glfwPollEvents();
    }

    void pollDuringDialog() override {
        if (!window || !glfwStarted) return;
        inDialog = true;  // input that arrives now is dropped; size and close are kept
        glfwPollEvents();
        inDialog = false;
        // The game neither updates nor draws until the chooser closes, but a window moved over
        // it, or a switch of mode, still leaves it to be painted again: with what it last showed.
        if (exposed && target.exists()) showKeptPicture();
    }

    bool cursorPosition(int& x, int& y) override {
        if (!window || !settings.forwardsEvents) return false;
        double cx, cy;
        glfwGetCursorPos(window, &cx, &cy);
        scaleToFramebuffer(window, cx, cy);
        x = int(cx);
        y = int(cy);
        return true;
    }

    bool monitorSize(int& w, int& h) override {
        int refresh;
        return primaryMonitorMode(w, h, refresh);
    }

    bool enterFullscreen(int& w, int& h) override {
        glfwGetWindowPos(window, &savedX, &savedY);
        glfwGetWindowSize(window, &savedW, &savedH);
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            log(LogLevel::Warning, "kit", "ofSetFullscreen(): no monitor reported");
            return false;
        }
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        applySwapInterval();
        pacePrimaryMonitor();
        w = mode->width;
        h = mode->height;
        return true;
    }

    void leaveFullscreen() override {
        glfwSetWindowMonitor(window, nullptr, savedX, savedY, savedW, savedH, 0);
        applySwapInterval();
    }

    bool sendsLateSizes() const override { return true; }
    void resized(int w, int h) override { target.resize(w, h); }

    bool readPixels(int w, int h, ofPixels& out) override {
        if (!target.exists()) return false;
        readFramebufferPixels(target.resolvedFramebuffer(), std::min(w, target.width), std::min(h, target.height), out);
        return true;
    }

    void hideCursor() override {
        if (window) glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    }

    void bringToFront() override {
        if (!window) return;
        if (!glfwGetWindowAttrib(window, GLFW_VISIBLE) || glfwGetWindowAttrib(window, GLFW_ICONIFIED)) return;
        Display* display = glfwGetX11Display();
        if (!display) return;
        XSync(display, False);
        xErrorCount = 0;
        XErrorHandler previous = XSetErrorHandler(onXError);
        glfwFocusWindow(window);
        XSync(display, False);
        XSetErrorHandler(previous);
        if (xErrorCount > 0) {
            log(LogLevel::Warning, "kit",
                "bringWindowToFront(): the window system refused the focus request (X error " +
                    std::to_string(xLastError) + ")");
        }
    }

    unsigned long x11Id() const override {
        return window ? static_cast<unsigned long>(glfwGetX11Window(window)) : 0;
    }

    void releaseGl() override { target.release(); }

    void close() override {
        if (window) glfwDestroyWindow(window);
        window = nullptr;
        if (glfwStarted) glfwTerminate();
        glfwStarted = false;
    }

private:
    GlfwWindowSettings settings;
    GLFWwindow* window = nullptr;
    WindowTarget target;           // none for a carrier
    bool exposed = false;          // the window system asked for the window's contents again
    bool inDialog = false;
    bool pointerTold = false;      // toldX, toldY: the position the game was last told
    int toldX = 0, toldY = 0;
    int savedX = 0, savedY = 0, savedW = 0, savedH = 0;  // the windowed rectangle, in screen units

    void applySwapInterval() { glfwSwapInterval(settings.paced ? 1 : 0); }

    // The back buffer holds nothing certain after a swap: the kept picture goes in whole. Whatever
    // target the game has bound stays bound.
    void showKeptPicture() {
        exposed = false;
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        if (scissor) glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().drawFramebuffer);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glfwSwapBuffers(window);
    }

    // A window that moves, changes size or mode under a pointer standing still gets no motion
    // from the window system, though the pointer now lies elsewhere in it; nor does one the
    // pointer left. The game is told where the pointer is as a move there would tell it.
    void tellPointer(bool left) {
        if (!takesInput()) return;
        double cx, cy;
        glfwGetCursorPos(window, &cx, &cy);
        scaleToFramebuffer(window, cx, cy);
        int x = int(cx), y = int(cy);
        if (left) {
            int w, h;
            glfwGetFramebufferSize(window, &w, &h);
            placeOutside(w, h, x, y);
        }
        if (pointerTold && x == toldX && y == toldY) return;
        tellMove(x, y);
    }

    void tellMove(int x, int y) {
        pointerTold = true;
        toldX = x;
        toldY = y;
        enqueue(Event::move(x, y));
    }

    // Outside, for the game, is a position outside the window. A pointer that left while still
    // within the window's rectangle went onto another window lying over it: it is told the
    // position just across the window's nearest edge.
    static void placeOutside(int w, int h, int& x, int& y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const int toLeft = x + 1, toRight = w - x, toTop = y + 1, toBottom = h - y;
        const int nearest = std::min({toLeft, toRight, toTop, toBottom});
        if (nearest == toLeft)
            x = -1;
        else if (nearest == toRight)
            x = w;
        else if (nearest == toTop)
            y = -1;
        else
            y = h;
    }

    void pacePrimaryMonitor() {
        int w, h, refreshRate = 0;
        primaryMonitorMode(w, h, refreshRate);
        framePacer().setRefreshRate(refreshRate);
    }

    static GlfwWindow& of(GLFWwindow* w) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

    bool takesInput() const { return settings.forwardsEvents && !inDialog; }

    static void scaleToFramebuffer(GLFWwindow* window, double& x, double& y) {
        int ww, wh, fw, fh;
        glfwGetWindowSize(window, &ww, &wh);
        glfwGetFramebufferSize(window, &fw, &fh);
        if (ww > 0 && wh > 0 && (ww != fw || wh != fh)) {
            x = x * fw / ww;
            y = y * fh / wh;
        }
    }

    // The callbacks only queue; the loop delivers at the start of the next frame.
    static void onKey(GLFWwindow* w, int key, int, int action, int) {
        if (!of(w).takesInput()) return;
        if (action == GLFW_PRESS) enqueue(Event::keyDown(key));
        else if (action == GLFW_RELEASE) enqueue(Event::keyUp(key));
        else if (action == GLFW_REPEAT) enqueue(Event::keyRepeat(key));
    }

    static void onMouseButton(GLFWwindow* w, int button, int action, int) {
        if (!of(w).takesInput()) return;
        const int kitButton = mapMouseButton(button);
        if (kitButton < 0) return;
        enqueue(action == GLFW_PRESS ? Event::press(kitButton) : Event::release(kitButton));
    }

    static void onCursor(GLFWwindow* w, double x, double y) {
        if (!of(w).takesInput()) return;
        scaleToFramebuffer(w, x, y);
        of(w).tellMove(int(x), int(y));
    }

    static void onCursorEnter(GLFWwindow* w, int entered) { of(w).tellPointer(entered == GLFW_FALSE); }

    static void onMoved(GLFWwindow* w, int, int) { of(w).tellPointer(false); }

    static void onFramebufferSize(GLFWwindow* w, int width, int height) {
        if (!of(w).settings.forwardsEvents) return;
        enqueue(Event::size(width, height));
        of(w).tellPointer(false);
    }

    static void onIconify(GLFWwindow* w, int iconified) {
        if (of(w).settings.forwardsEvents) enqueue(Event::iconify(iconified != 0));
    }

    static void onRefresh(GLFWwindow* w) { of(w).exposed = true; }

    static void onClose(GLFWwindow* w) {
        glfwSetWindowShouldClose(w, GLFW_FALSE);
        if (of(w).settings.forwardsEvents) enqueue(Event::close());
    }
};

}  // namespace

bool primaryMonitorMode(int& w, int& h, int& refreshRate) {
    const GLFWvidmode* mode = primaryMode();
    if (!mode) return false;
    w = mode->width;
    h = mode->height;
    refreshRate = mode->refreshRate;
    return true;
}

std::unique_ptr<WindowBackend> makeGlfwWindow(const GlfwWindowSettings& settings) {
    return std::make_unique<GlfwWindow>(settings);
}

}  // namespace detail
}  // namespace kit
