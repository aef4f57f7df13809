// Stands in for the file chooser (installed as "zenity" on the PATH of a test) and, while the game
// waits for it, does what a player's desktop does to the window behind a dialog: a window is moved
// over the game's window and away again. It then watches the screen where the game's window lies
// until it shows again what it showed before, and answers with a path naming what it saw:
// "kept-picture" once it does, "damaged-picture" when it still differs after a while.
//   covering_chooser ... --attach=WINDOW ...   (the chooser's arguments; only --attach is read)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto patience = std::chrono::seconds(10);

std::vector<unsigned long> screenPixels(Display* display, int x, int y, int w, int h) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

int answer(const char* verdict) {
    std::printf("/tmp/%s\n", verdict);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Window game = 0;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--attach=", 9) == 0) game = Window(std::stoul(argv[i] + 9));
    Display* display = XOpenDisplay(nullptr);
    if (!game || !display) {
        std::fprintf(stderr, "covering_chooser: no window to attach to, or no display\n");
        return 3;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, game, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, game, root, 0, 0, &x, &y, &child);
    const int w = attributes.width, h = attributes.height;
    const std::vector<unsigned long> before = screenPixels(display, x, y, w, h);

    // White, and left alone by the window manager, so that it lies exactly where it is put.
    const Window cover = XCreateSimpleWindow(display, root, -2 * w, y, unsigned(w), unsigned(h), 0, 0,
                                             WhitePixel(display, DefaultScreen(display)));
    XSetWindowAttributes unmanaged;
    unmanaged.override_redirect = True;
    XChangeWindowAttributes(display, cover, CWOverrideRedirect, &unmanaged);
    XMapRaised(display, cover);
    XSync(display, False);
    for (int step = 1; step <= 4; ++step) {
        XMoveWindow(display, cover, x - w + step * w / 3, y + h / 4);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    XMoveWindow(display, cover, -2 * w, y);
    XSync(display, False);

    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (screenPixels(display, x, y, w, h) == before) return answer("kept-picture");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return answer("damaged-picture");
}
