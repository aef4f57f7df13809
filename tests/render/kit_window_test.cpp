// The real GLFW window under Xvfb: read-back, full screen with the window system's late size
// reports, focus requests that must never end the process, frames paced to the display, and
// the memory that buffers made again at each resize are made from.
#include "kit/internal.h"
#include "kit/shell.h"
#include "kit_shell_support.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Last: Xlib's macros (None, Bool, Status) clash with gtest's names.
#include <X11/Xlib.h>

using kit::Event;
using kitshell::app;
using kitshell::grab;
using kitshell::windowH;
using kitshell::windowW;

namespace {

kit::harness::Options realWindow() {
    kit::harness::Options o = kitshell::smallWindow();
    o.realWindow = true;
    return o;
}

ofPixels capturedFrame(const std::function<void()>& draw) {
    kit::harness::requestCapture();
    kitshell::frameDrawing(draw);
    return grab();
}

// Alt+Enter as the game does it: toggle on a real press of Enter while Alt is held.
void toggleOnAltEnter() {
    static bool altDown = false;
    app().onKeyPressed = [](int key) {
        if (key == OF_KEY_ALT) altDown = true;
        if (key == OF_KEY_RETURN && altDown && !kit::isRepeat()) ofToggleFullscreen();
    };
}

}  // namespace

TEST(KitWindow, RealWindowStartsAtItsSizeAndReadsBackUpright) {
    kitshell::start(realWindow());
    EXPECT_EQ(ofGetWidth(), windowW);
    EXPECT_EQ(ofGetHeight(), windowH);
    EXPECT_NE(kit::detail::x11WindowId(), 0u);
    const ofPixels p = capturedFrame([] {
        ofBackground(0, 0, 255);
        ofSetColor(255, 0, 0);
        kitshell::quad(0, 0, 20, 10);
    });
    ASSERT_EQ(p.getWidth(), windowW);
    ASSERT_EQ(p.getHeight(), windowH);
    EXPECT_EQ(p.getColor(0, 0), ofColor(255, 0, 0));
    EXPECT_EQ(p.getColor(19, 9), ofColor(255, 0, 0));
    EXPECT_EQ(p.getColor(20, 0), ofColor(0, 0, 255));
    EXPECT_EQ(p.getColor(0, windowH - 1), ofColor(0, 0, 255));
    kit::harness::step(30);
    EXPECT_EQ(kit::harness::resizeCount(), 0) << "no resize at start-up";
    EXPECT_EQ(kit::detail::framePacer().waits, 0) << "the harness's fixed clock never waits for the display";
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitWindow, AltEnterOnTheRealWindowResizesOnceEachWay) {
    kitshell::start(realWindow());
    toggleOnAltEnter();
    kit::harness::inject(Event::keyDown(kit::keys::LeftAlt));
    kit::harness::inject(Event::keyDown(kit::keys::Enter));
    ASSERT_TRUE(kit::harness::step(1));
    EXPECT_EQ(kit::harness::resizeCount(), 1);
    EXPECT_EQ(ofGetWidth(), ofGetScreenWidth());
    EXPECT_EQ(ofGetHeight(), ofGetScreenHeight());
    kit::harness::inject(Event::keyRepeat(kit::keys::Enter));
    // The window system's own report of the switch arrives during these frames.
    for (int i = 0; i < 90; ++i) ASSERT_TRUE(kit::harness::step(1));
    EXPECT_EQ(kit::harness::resizeCount(), 1) << app().calls.back();
    const ofPixels full = capturedFrame([] { ofBackground(0, 255, 0); });
    EXPECT_EQ(full.getWidth(), ofGetScreenWidth());

    kit::harness::inject(Event::keyUp(kit::keys::Enter));
    kit::harness::inject(Event::keyDown(kit::keys::Enter));
    for (int i = 0; i < 90; ++i) ASSERT_TRUE(kit::harness::step(1));
    EXPECT_EQ(kit::harness::resizeCount(), 2);
    EXPECT_EQ(ofGetWidth(), windowW);
    EXPECT_EQ(ofGetHeight(), windowH);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitWindow, BringToFrontNeverEndsTheProcess) {
    kitshell::start(realWindow());
    ASSERT_TRUE(kit::harness::step(2));
    kit::bringWindowToFront();  // visible

    // Iconify and unmap the window behind GLFW's back, from a second connection.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window id = Window(kit::detail::x11WindowId());
    XIconifyWindow(display, id, DefaultScreen(display));
    XSync(display, False);
    ASSERT_TRUE(kit::harness::step(2));
    kit::bringWindowToFront();
    XUnmapWindow(display, id);
    XSync(display, False);
    kit::bringWindowToFront();  // unmapped: a focus request would be a BadMatch
    ASSERT_TRUE(kit::harness::step(2));
    kit::bringWindowToFront();
    XMapWindow(display, id);
    XSync(display, False);
    ASSERT_TRUE(kit::harness::step(2));
    kit::bringWindowToFront();
    XCloseDisplay(display);
    EXPECT_EQ(kit::harness::bringToFrontCount(), 5);
    EXPECT_TRUE(kit::harness::step(1));
}

namespace {

[[noreturn]] void runRealLoop() {
    static double firstDt = 0;
    static double smallestDt = 1;
    app().onUpdate = [] {
        if (kit::frameNumber() == 1) firstDt = ofGetLastFrameTime();
        smallestDt = std::min(smallestDt, ofGetLastFrameTime());
        if (kit::frameNumber() == 20) kit::harness::inject(Event::close());
    };
    ofSetupOpenGL(windowW, windowH, OF_WINDOW);
    const int status = ofRunApp(&app());
    std::fprintf(stderr, "returned %d after %ld frames, %s, first dt %s, positive dt %s\n", status,
                 kit::frameNumber(), app().calls.back().c_str(), firstDt == 1.0 / 60 ? "1/60" : "other",
                 smallestDt > 0 ? "yes" : "no");
    std::exit(status + 5);
}

}  // namespace

TEST(KitWindow, RealLoopRunsUntilCloseThenExitsTheApp) {
    // The real entry: no harness, the real clock, vsync, ofRunApp returning after the loop.
    EXPECT_EXIT(runRealLoop(), ::testing::ExitedWithCode(5),
                "returned 0 after 20 frames, exit, first dt 1/60, positive dt yes");
}

namespace {

// The real loop, no harness, on Xvfb, whose swap never waits for a display: the kit's pacing
// alone holds the frames to the refresh rate (Xvfb reports none, so 60 Hz).
[[noreturn]] void runPacedLoop() {
    constexpr double runSeconds = 2.5;
    static double lastUpdateTime = 0;
    app().onUpdate = [] {
        lastUpdateTime = ofGetElapsedTimef();
        if (lastUpdateTime >= runSeconds) kit::harness::inject(Event::close());
    };
    ofSetupOpenGL(windowW, windowH, OF_WINDOW);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    ofRunApp(&app());
    getrusage(RUSAGE_SELF, &after);
    const kit::detail::FramePacer& pacer = kit::detail::framePacer();
    const double refreshRate = 1 / pacer.period;
    const long frames = kit::frameNumber();
    const auto cpu = [](const rusage& r) {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    // The figures on stdout, which the death test leaves to the log; the verdict on stderr.
    std::printf("%ld frames in %.2f s at %.0f Hz, %ld of them paced, %.0f%% of a core\n", frames,
                 lastUpdateTime, refreshRate, pacer.waits, 100 * (cpu(after) - cpu(before)) / lastUpdateTime);
    // The pacer lets a frame through a sixteenth of a period early (a swap that waited itself).
    const bool withinRefresh = frames <= lastUpdateTime * refreshRate * 1.07 + 2;
    std::fprintf(stderr, "within the refresh rate %s, paced %s\n", withinRefresh ? "yes" : "no",
                 pacer.waits > 0 ? "yes" : "no");
    std::exit(0);
}

}  // namespace

TEST(KitWindow, RealWindowFramesKeepToTheRefreshRate) {
    EXPECT_EXIT(runPacedLoop(), ::testing::ExitedWithCode(0), "within the refresh rate yes, paced yes");
}

TEST(KitWindow, SizeReportsSettleAfterAFullScreenSwitch) {
    kitshell::start(realWindow());
    ofSetFullscreen(true);
    ASSERT_EQ(kit::harness::resizeCount(), 1);
    const int screenW = ofGetScreenWidth(), screenH = ofGetScreenHeight();
    ASSERT_TRUE(kit::harness::step(5));  // the window system's own reports come in here

    // A stale size, then the target: the target wins and nothing more is raised.
    kit::harness::inject(Event::size(800, 600));
    ASSERT_TRUE(kit::harness::step(1));
    EXPECT_EQ(kit::harness::resizeCount(), 1) << "held back while settling";
    kit::harness::inject(Event::size(screenW, screenH));
    ASSERT_TRUE(kit::harness::step(40));
    EXPECT_EQ(kit::harness::resizeCount(), 1);

    // A size that is still different when the period ends is the window's real size.
    ofSetFullscreen(false);
    ASSERT_EQ(kit::harness::resizeCount(), 2);
    ASSERT_TRUE(kit::harness::step(5));
    kit::harness::inject(Event::size(300, 200));
    ASSERT_TRUE(kit::harness::step(5));
    EXPECT_EQ(kit::harness::resizeCount(), 2);
    ASSERT_TRUE(kit::harness::step(30));
    EXPECT_EQ(kit::harness::resizeCount(), 3);
    EXPECT_EQ(ofGetWidth(), 300);
    EXPECT_EQ(ofGetHeight(), 200);

    // Settled: reports are handled at once again.
    kit::harness::inject(Event::size(320, 240));
    ASSERT_TRUE(kit::harness::step(1));
    EXPECT_EQ(kit::harness::resizeCount(), 4);
}

namespace {

[[noreturn]] void runLoopWithALongDialog() {
    static double dialogFrameDt = 0;
    kit::setSaveDialogHook([] {
        usleep(400 * 1000);
        return ofFileDialogResult{};
    });
    app().onDraw = [] {
        if (kit::frameNumber() == 3) ofSystemSaveDialog("", "");
    };
    app().onUpdate = [] {
        if (kit::frameNumber() == 4) dialogFrameDt = ofGetLastFrameTime();
        if (kit::frameNumber() == 6) kit::harness::inject(Event::close());
    };
    ofSetupOpenGL(windowW, windowH, OF_WINDOW);
    ofRunApp(&app());
    std::fprintf(stderr, "dialog frame %s\n", dialogFrameDt < 0.2 ? "short" : "long");
    std::exit(0);
}

}  // namespace

TEST(KitWindow, DialogTimeIsNotPartOfTheNextFrameTime) {
    EXPECT_EXIT(runLoopWithALongDialog(), ::testing::ExitedWithCode(0), "dialog frame short");
}

// The sanitizer build's allocator is its own, which keeps freed blocks in its quarantine and knows
// no such setting: the case is glibc's, and only the normal build has it.
#ifndef __SANITIZE_ADDRESS__
TEST(KitWindow, BuffersMadeAgainAtAResizeReuseTheMemoryTheOldOnesFreed) {
    // As the player's game starts, without the tests' malloc settings: blocks of a window-sized
    // buffer's size mapped afresh for each one, and handed back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    kitshell::start(realWindow());
    constexpr size_t buffer = 24 << 20;  // a 4-sample 1600 x 900 colour buffer
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* first = std::malloc(buffer);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "mapped afresh, to be faulted in page by page";
    std::memset(first, 1, buffer);
    std::free(first);
    const size_t keptFree = mallinfo2().fordblks;
    EXPECT_GE(keptFree, buffer) << "handed back to the system when freed";
}
#endif
