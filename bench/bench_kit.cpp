#include "bench/bench_kit.h"

#include "app/game.h"
#include "app/ofApp.h"
#include "kit/harness.h"
#include "kit/of.h"

namespace bench {
namespace {

// Forwards the kit's hooks to the game only while it runs; input and resizes always reach it,
// so that its state stays what the kit reports.
class SwitchedGameApp : public ofBaseApp {
public:
    ofApp game;
    bool running = false;

    void setup() override { game.setup(); }
    void update() override {
        if (running) game.update();
    }
    // The game turns the kit's clear at the start of the frame off and clears the window itself;
    // an empty frame keeps the whole clear, colour, depth and stencil, as the floor under every
    // frame of the game.
    void draw() override {
        if (running)
            game.draw();
        else
            ofBackground(0, 255);
    }
    void exit() override { game.exit(); }
    void windowResized(int w, int h) override { game.windowResized(w, h); }
    void keyPressed(int key) override { game.keyPressed(key); }
    void keyReleased(int key) override { game.keyReleased(key); }
    void mouseMoved(int x, int y) override { game.mouseMoved(x, y); }
    void mouseDragged(int x, int y, int button) override { game.mouseDragged(x, y, button); }
    void mousePressed(int x, int y, int button) override { game.mousePressed(x, y, button); }
    void mouseReleased(int x, int y, int button) override { game.mouseReleased(x, y, button); }
};

SwitchedGameApp* app = nullptr;
bool gameLoaded = false;

// The game's first draw only clears and its first update loads the banks: scenes are entered
// after these, as the replay tool enters them.
constexpr int loadingFrames = 2;

}  // namespace

void startKit() {
    if (app) return;
    kit::harness::Options options = gameHarnessOptions();
    options.windowWidth = windowW;
    options.windowHeight = windowH;
    kit::harness::configure(options);
    ofSetupOpenGL(windowW, windowH, OF_WINDOW);
    app = new SwitchedGameApp;  // the kit keeps it for the life of the process
    ofRunApp(app);
}

void runGame(bool on) {
    startKit();
    app->running = on;
    // The empty frames go to a window target of their own: they cost what a frame of the window
    // costs and leave the picture the game keeps between its frames alone.
    kit::harness::useSpareWindow(!on);
    if (on && !gameLoaded) {
        gameLoaded = true;
        for (int i = 0; i < loadingFrames; ++i) stepFrame();
    }
}

void stepFrame() {
    kit::harness::step(1);
    kit::finishDrawing();
}

}  // namespace bench
