// The GLFW window: start-up, full screen, cursor, focus and the ordered shutdown.
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>
#include <thread>

#include <unistd.h>

#include "kit/gl.h"
#include "kit/app.h"
#include "kit/files.h"
#include "kit/harness.h"
#include "kit/image.h"
#include "kit/internal.h"
#include "kit/log.h"
#include "kit/render.h"
#include "kit/shell.h"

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

constexpr int kFallbackDesktopHeight = 768;

std::string& dataRootStorage() {
    static std::string root;
    return root;
}

std::string currentDirectory() {
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) return ".";
    return buf;
}

std::string executableName() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "locus";
    const std::string path(buf, std::size_t(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void startupFailure(const std::string& message) {
    log(LogLevel::Fatal, "kit", message);
    WindowState& ws = windowState();
    if (ws.window) glfwDestroyWindow(ws.window);
    if (ws.glfwStarted) glfwTerminate();
    ws.window = nullptr;
    ws.glfwStarted = false;
    std::exit(1);
}

std::string glfwReason() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "unknown reason";
}

void onGlfwError(int code, const char* description) {
    log(LogLevel::Error, "GLFW", std::to_string(code) + " " + (description ? description : ""));
}

void startGlfw() {
    WindowState& ws = windowState();
    if (ws.glfwStarted) return;
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        startupFailure("cannot start GLFW (" + glfwReason() +
                       "); DISPLAY must point at an X server (use Xvfb for headless runs)");
    }
    ws.glfwStarted = true;
}

bool monitorMode(int& w, int& h) {
    startGlfw();
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return false;
    w = mode->width;
    h = mode->height;
    return true;
}

// ---- callbacks: they only queue ----

bool ignoringWindowInput() {
    const WindowState& ws = windowState();
    return ws.virtualWindow || ws.inDialog;
}

void scaleToFramebuffer(GLFWwindow* window, double& x, double& y) {
    int ww, wh, fw, fh;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    if (ww > 0 && wh > 0 && (ww != fw || wh != fh)) {
        x = x * fw / ww;
        y = y * fh / wh;
    }
}

void onKey(GLFWwindow*, int key, int, int action, int) {
    if (ignoringWindowInput()) return;
    if (action == GLFW_PRESS) enqueue(Event::keyDown(key));
    else if (action == GLFW_RELEASE) enqueue(Event::keyUp(key));
    else if (action == GLFW_REPEAT) enqueue(Event::keyRepeat(key));
}

void onMouseButton(GLFWwindow*, int button, int action, int) {
    if (ignoringWindowInput()) return;
    const int kitButton = mapMouseButton(button);
    if (kitButton < 0) return;
    enqueue(action == GLFW_PRESS ? Event::press(kitButton) : Event::release(kitButton));
}

void onCursor(GLFWwindow* window, double x, double y) {
    if (ignoringWindowInput()) return;
    scaleToFramebuffer(window, x, y);
    enqueue(Event::move(int(x), int(y)));
}

void onFramebufferSize(GLFWwindow*, int w, int h) {
    if (windowState().virtualWindow) return;
    enqueue(Event::size(w, h));
}

void onFocus(GLFWwindow*, int) {}

void onIconify(GLFWwindow*, int iconified) { windowState().iconified = iconified != 0; }

void onClose(GLFWwindow* window) {
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    if (windowState().virtualWindow) return;
    enqueue(Event::close());
}

bool queryCursor(int& x, int& y) {
    const WindowState& ws = windowState();
    if (ws.virtualWindow || !ws.window) return false;
    double cx, cy;
    glfwGetCursorPos(ws.window, &cx, &cy);
    scaleToFramebuffer(ws.window, cx, cy);
    x = int(cx);
    y = int(cy);
    return true;
}

// ---- start-up ----

GLFWwindow* createWindow(int w, int h, bool visible, int samples) {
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
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_TRANSPARENT_FRAMEBUFFER, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(w, h, executableName().c_str(), nullptr, nullptr);
    if (!window) return nullptr;
    int mw, mh;
    if (monitorMode(mw, mh)) glfwSetWindowPos(window, (mw - w) / 2, (mh - h) / 2);
    if (visible) glfwShowWindow(window);
    return window;
}

void requireContext() {
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        startupFailure(std::string("glewInit failed: ") +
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
        startupFailure("OpenGL 3.0 compatibility context required; got " + got);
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
        startupFailure("OpenGL 3.0 compatibility context required; got a core context " + got +
                       " (no immediate mode or fixed function)");
    }
    glGetError();
}

void installCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, onKey);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursor);
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);
    glfwSetWindowFocusCallback(window, onFocus);
    glfwSetWindowIconifyCallback(window, onIconify);
    glfwSetWindowCloseCallback(window, onClose);
}

int swapInterval() { return harnessActive() ? 0 : 1; }

void atExitShutdown() { shutdownKit(); }

// ---- full screen on the real window ----

void enterFullscreenWindow(int& targetW, int& targetH) {
    WindowState& ws = windowState();
    const LoopState& L = loopState();
    glfwGetWindowPos(ws.window, &ws.savedX, &ws.savedY);
    glfwGetWindowSize(ws.window, &ws.savedW, &ws.savedH);
    ws.savedFbWidth = L.width;
    ws.savedFbHeight = L.height;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) {
        targetW = L.width;
        targetH = L.height;
        log(LogLevel::Warning, "kit", "ofSetFullscreen(): no monitor reported");
        return;
    }
    glfwSetWindowMonitor(ws.window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    targetW = mode->width;
    targetH = mode->height;
}

void leaveFullscreenWindow(int& targetW, int& targetH) {
    WindowState& ws = windowState();
    glfwSetWindowMonitor(ws.window, nullptr, ws.savedX, ws.savedY, ws.savedW, ws.savedH, 0);
    targetW = ws.savedFbWidth;
    targetH = ws.savedFbHeight;
}

void setFullscreen(bool on, bool raise) {
    WindowState& ws = windowState();
    LoopState& L = loopState();
    if (!ws.created || on == ws.fullscreen) return;
    int targetW = L.width, targetH = L.height;
    if (ws.virtualWindow) {
        if (on) {
            ws.savedFbWidth = L.width;
            ws.savedFbHeight = L.height;
            targetW = ofGetScreenWidth();
            targetH = ofGetScreenHeight();
        } else {
            targetW = ws.savedFbWidth;
            targetH = ws.savedFbHeight;
        }
    } else {
        if (on) enterFullscreenWindow(targetW, targetH);
        else leaveFullscreenWindow(targetW, targetH);
        glfwSwapInterval(swapInterval());
    }
    ws.fullscreen = on;
    if (targetW == L.width && targetH == L.height) return;
    if (raise) {
        applyWindowSize(targetW, targetH);
    } else {
        L.width = targetW;
        L.height = targetH;
        if (ws.virtualWindow) resizeVirtualWindow(targetW, targetH);
    }
    if (!ws.virtualWindow) startSettling(targetW, targetH);
}

// X errors are reported asynchronously, and Xlib's default handler ends the process.
int xErrorCount = 0;
int xLastError = 0;
int onXError(Display*, XErrorEvent* e) {
    ++xErrorCount;
    xLastError = e->error_code;
    return 0;
}

}  // namespace

WindowState& windowState() {
    static WindowState s;
    return s;
}

const std::string& dataRoot() {
    std::string& root = dataRootStorage();
    if (root.empty()) root = currentDirectory();
    return root;
}

void setDataRoot(const std::string& root) { dataRootStorage() = root; }

bool glAlive() { return windowState().glAlive; }

unsigned long x11WindowId() {
    const WindowState& ws = windowState();
    if (!ws.window || ws.virtualWindow || !ws.glAlive) return 0;
    return static_cast<unsigned long>(glfwGetX11Window(ws.window));
}

void pollWindowDuringDialog() {
    WindowState& ws = windowState();
    if (!ws.window || !ws.glfwStarted) return;
    ws.inDialog = true;  // input that arrives now is dropped; size and close are kept
    glfwPollEvents();
    ws.inDialog = false;
}

unsigned windowFramebuffer() { return windowState().virtualWindow ? virtualWindowFramebuffer() : 0u; }

void bindWindowTarget() {
    if (!targetStackEmpty()) {
        log(LogLevel::Error, "kit", "a frame buffer was still begun at the end of the frame; its end() is missing");
        while (!targetStackEmpty()) popTarget();
    }
    const LoopState& L = loopState();
    makeWindowCurrentTarget(windowFramebuffer(), L.width, L.height);
    clearCurrentTarget(backgroundColor());
    setupDefaultScreen();
    glMatrixMode(GL_MODELVIEW);
}

void presentWindow() {
    WindowState& ws = windowState();
    if (ws.virtualWindow) {
        resolveVirtualWindow();
        return;
    }
    if (ws.window) glfwSwapBuffers(ws.window);
    if (ws.iconified) std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

void pollWindow() {
    if (windowState().glfwStarted) glfwPollEvents();
}

void shutdownKit() {
    WindowState& ws = windowState();
    if (ws.shutDown) return;
    ws.shutDown = true;
    shutdownSound();
    if (ws.glAlive) destroyVirtualWindow();
    ws.glAlive = false;
    if (ws.window) glfwDestroyWindow(ws.window);
    ws.window = nullptr;
    if (ws.glfwStarted) glfwTerminate();
    ws.glfwStarted = false;
}

}  // namespace detail

int desktopHeight() {
    if (detail::harnessActive()) return detail::harnessOptions().monitorHeight;
    int w, h;
    if (detail::monitorMode(w, h)) return h;
    log(LogLevel::Warning, "kit", "desktopHeight(): no monitor reported; using 768");
    return detail::kFallbackDesktopHeight;
}

void bringWindowToFront() {
    using namespace detail;
    WindowState& ws = windowState();
    if (harnessActive()) harnessCountBringToFront();
    if (ws.virtualWindow || !ws.window || !ws.glAlive) return;
    if (!glfwGetWindowAttrib(ws.window, GLFW_VISIBLE) || glfwGetWindowAttrib(ws.window, GLFW_ICONIFIED)) return;
    Display* display = glfwGetX11Display();
    if (!display) return;
    XSync(display, False);
    xErrorCount = 0;
    XErrorHandler previous = XSetErrorHandler(onXError);
    glfwFocusWindow(ws.window);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (xErrorCount > 0) {
        log(LogLevel::Warning, "kit",
            "bringWindowToFront(): the window system refused the focus request (X error " +
                std::to_string(xLastError) + ")");
    }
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
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());

    const bool harness = harnessActive();
    ws.virtualWindow = harness && !harnessOptions().realWindow;
    if (harness && harnessOptions().windowWidth > 0 && harnessOptions().windowHeight > 0) {
        w = harnessOptions().windowWidth;
        h = harnessOptions().windowHeight;
    }
    if (w <= 0 || h <= 0) {
        kit::log(kit::LogLevel::Warning, "kit", "ofSetupOpenGL(): no usable size given; using 1024 x 768");
        w = 1024;
        h = 768;
    }

    startGlfw();
    // The stand-in does the window's multisampling; the hidden carrier only holds the context.
    const int samples = ws.virtualWindow ? 0 : 4;
    ws.window = createWindow(w, h, !ws.virtualWindow, samples);
    if (!ws.window && samples > 0) {
        kit::log(kit::LogLevel::Notice, "kit", "no 4-sample window available; retrying without multisampling");
        ws.window = createWindow(w, h, !ws.virtualWindow, 0);
    }
    if (!ws.window) startupFailure("cannot create the window (" + glfwReason() + ")");
    glfwMakeContextCurrent(ws.window);
    requireContext();
    ws.glAlive = true;
    ws.created = true;
    glfwSwapInterval(swapInterval());
    resetRenderState();
    ofEnableArbTex();

    LoopState& L = loopState();
    if (ws.virtualWindow) {
        L.width = w;
        L.height = h;
        createVirtualWindow(w, h);
    } else {
        glfwGetFramebufferSize(ws.window, &L.width, &L.height);
    }
    InputRouter& in = inputRouter();
    in.requestClose = [] { enqueue(kit::Event::close()); };
    in.queryCursor = queryCursor;
    installCallbacks(ws.window);
    setDataRoot(currentDirectory());
    std::atexit(atExitShutdown);
    if (mode == OF_FULLSCREEN) setFullscreen(true, false);
}

int ofGetWidth() { return kit::detail::loopState().width; }
int ofGetHeight() { return kit::detail::loopState().height; }

int ofGetScreenWidth() {
    using namespace kit::detail;
    if (harnessActive() && !harnessOptions().realWindow) return harnessOptions().monitorWidth;
    int w, h;
    return monitorMode(w, h) ? w : 0;
}

int ofGetScreenHeight() {
    using namespace kit::detail;
    if (harnessActive() && !harnessOptions().realWindow) return harnessOptions().monitorHeight;
    int w, h;
    return monitorMode(w, h) ? h : 0;
}

void ofSetFullscreen(bool on) { kit::detail::setFullscreen(on, true); }

void ofToggleFullscreen() { ofSetFullscreen(!kit::detail::windowState().fullscreen); }

void ofHideCursor() {
    using namespace kit::detail;
    WindowState& ws = windowState();
    ws.cursorHidden = true;
    if (ws.window && !ws.virtualWindow) glfwSetInputMode(ws.window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}

void ofSetEscapeQuitsApp(bool quits) { kit::detail::inputRouter().escapeQuits = quits; }
