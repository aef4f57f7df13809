// The player's start: the game itself, started from its working folder on the X server the
// tests run on, shows the title in a real window within a few seconds rather than a black one.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Pixels of the whole screen that are clearly lit in a warm colour, as the title's gold is.
long warmPixels(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image) return 0;
    long count = 0;
    for (int y = 0; y < attributes.height; y += 2)
        for (int x = 0; x < attributes.width; x += 2) {
            const unsigned long p = XGetPixel(image, x, y);
            const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
            if (r > 60 && r >= b + 20 && g > 30) ++count;
        }
    XDestroyImage(image);
    return count;
}

}  // namespace

TEST(TitleWindow, TheGameStartedFromItsFolderShowsTheTitle) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the render tests run on an X server";
    ASSERT_EQ(warmPixels(display), 0) << "the screen is not black before the game starts";

    const std::string game = std::string(LOCUS_BINARY_DIR) + "/locus";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(LOCUS_GAME_DIR) != 0) _exit(126);
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // The title line appears about a second in; software rendering on a busy machine is slow.
    long warm = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool exited = false;
    while (std::chrono::steady_clock::now() < deadline && warm < 200) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        warm = warmPixels(display);
    }
    if (!exited) {
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
    }
    XCloseDisplay(display);
    EXPECT_FALSE(exited) << "the game ended by itself with status " << WEXITSTATUS(status);
    EXPECT_GE(warm, 200) << "no title on the screen";
}
