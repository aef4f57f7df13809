// The real window on a desktop of its own with a window manager (with_window_manager.sh): what
// the window system does to it while the game stands still. A resize the player asks for keeps
// the window's shape; a window moved over the game while the save dialog is open leaves the
// game's picture; after the window moves, resizes or switches full screen, or the pointer leaves
// it, the game is told where the pointer is.
#include "kit/internal.h"
#include "kit/shell.h"
#include "kit_shell_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) clash with gtest's names.
#include <X11/Xlib.h>

using kitshell::app;

namespace {

constexpr int openedW = 640, openedH = 360;  // the 16:9 shape the game's window opens with
constexpr int desktopW = 1280, desktopH = 800;  // with_window_manager.sh's screen, 16:10

// The cases share one window, as a player's game has one: each takes it as the last one left it.
void startRealWindow() {
    static bool started = false;
    app().onDraw = nullptr;
    if (started) return;
    started = true;
    kit::harness::Options o = kitshell::smallWindow(openedW, openedH);
    o.realWindow = true;
    kitshell::start(o);
}

// Steps the game, giving the window system and its manager time between frames, until `done`
// holds; false when it never did.
bool stepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!kit::harness::step(1)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

// Where the game was last told the pointer is, by a move or a drag.
Point gamePointer() {
    for (auto call = app().calls.rbegin(); call != app().calls.rend(); ++call) {
        std::istringstream words(*call);
        std::string what;
        Point p;
        if (words >> what >> p.x >> p.y && (what == "moved" || what == "dragged")) return p;
    }
    return {-1000000, -1000000};
}

// The test's own connection to the server, to do what the player and the desktop do.
class Desktop {
public:
    Display* display = XOpenDisplay(nullptr);
    const Window game = Window(kit::detail::x11WindowId());

    ~Desktop() {
        if (display) XCloseDisplay(display);
    }

    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    };
    // The game's window on the screen.
    Box gameBox() {
        XWindowAttributes a;
        XGetWindowAttributes(display, game, &a);
        Box b{0, 0, a.width, a.height};
        Window child;
        XTranslateCoordinates(display, game, DefaultRootWindow(display), 0, 0, &b.x, &b.y, &child);
        return b;
    }
    bool viewable() {
        XWindowAttributes a;
        XGetWindowAttributes(display, game, &a);
        return a.map_state == IsViewable;
    }
    // Where the pointer lies in the game's window, inside it or not.
    Point pointer() {
        Window rootReturn, childReturn;
        int rootX, rootY;
        Point p;
        unsigned mask;
        XQueryPointer(display, game, &rootReturn, &childReturn, &rootX, &rootY, &p.x, &p.y, &mask);
        return p;
    }
    void putPointerInGame(int x, int y) {
        const Box b = gameBox();
        XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, b.x + x, b.y + y);
        XSync(display, False);
    }
    void moveResize(int dx, int dy, int w, int h) {
        const Box b = gameBox();
        XMoveResizeWindow(display, game, b.x + dx, b.y + dy, unsigned(w), unsigned(h));
        XSync(display, False);
    }
    // A window lying where the manager leaves it alone.
    Window unmanagedWindow(int x, int y, int w, int h) {
        const Window w0 = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, unsigned(w), unsigned(h), 0,
                                              0, WhitePixel(display, DefaultScreen(display)));
        XSetWindowAttributes unmanaged;
        unmanaged.override_redirect = True;
        XChangeWindowAttributes(display, w0, CWOverrideRedirect, &unmanaged);
        XMapRaised(display, w0);
        XSync(display, False);
        return w0;
    }
};

// Up on the desktop, placed by the manager, and drawn a few times.
void showGame(Desktop& desktop) {
    ASSERT_NE(desktop.display, nullptr);
    ASSERT_NE(desktop.game, 0u);
    ASSERT_TRUE(stepUntil([&] { return desktop.viewable(); })) << "the window never came up";
    ASSERT_TRUE(kit::harness::step(5));
}

bool keepsShape(int w, int h) { return std::abs(w * openedH - h * openedW) <= openedW; }

}  // namespace

TEST(KitManagedWindow, AResizeToATallWindowKeepsItsShapeAndFullScreenTakesTheDesktops) {
    startRealWindow();
    Desktop desktop;
    showGame(desktop);
    desktop.moveResize(0, 0, 800, 1000);
    ASSERT_TRUE(stepUntil([] { return kit::harness::resizeCount() > 0; })) << "the window was never resized";
    ASSERT_TRUE(kit::harness::step(10));
    const Desktop::Box resized = desktop.gameBox();
    EXPECT_TRUE(keepsShape(resized.w, resized.h)) << resized.w << " x " << resized.h;
    EXPECT_EQ(ofGetWidth(), resized.w);
    EXPECT_EQ(ofGetHeight(), resized.h);

    ofSetFullscreen(true);
    EXPECT_EQ(ofGetWidth(), desktopW);
    EXPECT_EQ(ofGetHeight(), desktopH);
    EXPECT_TRUE(stepUntil([&] { return desktop.gameBox() == Desktop::Box{0, 0, desktopW, desktopH}; }))
        << desktop.gameBox().w << " x " << desktop.gameBox().h;

    ofSetFullscreen(false);
    EXPECT_TRUE(stepUntil([&] {
        const Desktop::Box windowed = desktop.gameBox();
        return windowed.w == ofGetWidth() && windowed.h == ofGetHeight() && keepsShape(windowed.w, windowed.h);
    })) << desktop.gameBox().w << " x " << desktop.gameBox().h;
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitManagedWindow, AWindowMovedOverTheGameWhileTheDialogIsOpenLeavesTheGamesPicture) {
    // The chooser the kit starts is the stand-in, found on the PATH as the real one would be.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kit-chooser-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(LOCUS_COVERING_CHOOSER, folder / "zenity");
    setenv("PATH", (folder.string() + ":" + std::getenv("PATH")).c_str(), 1);

    startRealWindow();
    kit::setSaveDialogHook({});  // the harness's scripted answers stand aside
    const auto picture = [] {
        ofBackground(0, 0, 255);
        ofSetColor(255, 0, 0);
        kitshell::quad(40, 30, 400, 300);
    };
    app().onDraw = picture;
    Desktop desktop;
    showGame(desktop);
    ofFileDialogResult result;
    app().onDraw = [&] {
        picture();
        result = ofSystemSaveDialog("", "");
        app().onDraw = picture;
    };
    ASSERT_TRUE(kit::harness::step(1));
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(result.bSuccess);
    EXPECT_EQ(result.getName(), "kept-picture") << "the window showed something else once the other had gone";
}

TEST(KitManagedWindow, AfterTheWindowMovesResizesOrSwitchesFullScreenTheGameIsToldWhereThePointerIs) {
    startRealWindow();
    Desktop desktop;
    showGame(desktop);
    const Desktop::Box opened = desktop.gameBox();
    desktop.putPointerInGame(200, 150);
    ASSERT_TRUE(stepUntil([] { return gamePointer() == Point{200, 150}; })) << gamePointer();

    // The pointer stands still through each; only the window changes under it.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a move", [&] { desktop.moveResize(40, 30, opened.w, opened.h); }},
        {"a resize from the top left", [&] { desktop.moveResize(-64, -36, opened.w + 64, opened.h + 36); }},
        {"full screen", [] { ofSetFullscreen(true); }},
        {"back to the window", [] { ofSetFullscreen(false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const Desktop::Box before = desktop.gameBox();
        change.make();
        ASSERT_TRUE(stepUntil([&] { return !(desktop.gameBox() == before); })) << "the window did not change";
        const Point pointer = desktop.pointer();
        EXPECT_TRUE(stepUntil([&] { return gamePointer() == pointer; }))
            << "the game has the pointer at " << gamePointer() << ", the window system at " << pointer;
    }
}

TEST(KitManagedWindow, APointerThatLeavesTheWindowIsOutsideItForTheGame) {
    startRealWindow();
    Desktop desktop;
    showGame(desktop);
    const Desktop::Box game = desktop.gameBox();
    struct Leave {
        const char* what;
        Point at;                     // where the pointer stands in the window before it leaves
        std::function<void()> leave;
        Point told;                   // what the game is told then
    };
    const Leave leaves[] = {
        // Past the right edge: where the window system has it.
        {"out across the edge", {game.w - 40, 100}, [&] { desktop.putPointerInGame(game.w + 25, 100); },
         {game.w + 25, 100}},
        // Onto a window laid over the game under the pointer: just across the nearest edge.
        {"onto a window over the game", {30, 200},
         [&] { desktop.unmanagedWindow(game.x, game.y + 100, 200, 200); }, {-1, 200}},
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.what);
        desktop.putPointerInGame(l.at.x, l.at.y);
        ASSERT_TRUE(stepUntil([&] { return gamePointer() == l.at; })) << gamePointer();
        l.leave();
        EXPECT_TRUE(stepUntil([&] { return gamePointer() == l.told; })) << "the game has the pointer at " << gamePointer();
    }
}
