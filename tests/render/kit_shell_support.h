/*
 * Gives tests one app object whose behaviour is set through std::function hooks, with helpers to
 * start the kit around it, draw a frame and send a quad to GL. start() passes app() to ofRunApp;
 * input, resizes and the exit are then written to its log as text. Hooks and log last as long as
 * the process, so a second run in it would inherit them.
 */
#pragma once
// A recording app and one harness run per process for the window, loop and renderer tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/harness.h"
#include "kit/of.h"
#include "support/harness_fixture.h"

namespace kitshell {

class HookApp : public ofBaseApp {
public:
    // Empty hooks are skipped, since calling an empty std::function throws.
    std::function<void()> onSetup, onUpdate, onDraw;
    std::function<void(int, int)> onResize;
    std::function<void(int)> onKeyPressed;
    std::vector<std::string> calls;  // input and resize hooks, in order

    void setup() override { if (onSetup) onSetup(); }
    void update() override { if (onUpdate) onUpdate(); }
    void draw() override { if (onDraw) onDraw(); }
    void windowResized(int w, int h) override {
        // Logged before the hook runs, so a hook that reads calls finds its own event last.
        calls.push_back("resize " + std::to_string(w) + " " + std::to_string(h));
        if (onResize) onResize(w, h);
    }
    void keyPressed(int key) override {
        calls.push_back("press " + std::to_string(key) + (kit::isRepeat() ? " repeat" : ""));
        if (onKeyPressed) onKeyPressed(key);
    }
    void keyReleased(int key) override { calls.push_back("release " + std::to_string(key)); }
    void mouseMoved(int x, int y) override { calls.push_back(at("moved", x, y)); }
    // The button follows the position: button 0 at 5, 7 gives "dragged 5 7 0".
    void mouseDragged(int x, int y, int b) override { calls.push_back(at("dragged", x, y) + " " + std::to_string(b)); }
    void mousePressed(int x, int y, int b) override { calls.push_back(at("down", x, y) + " " + std::to_string(b)); }
    void mouseReleased(int x, int y, int b) override { calls.push_back(at("up", x, y) + " " + std::to_string(b)); }
    void exit() override { calls.push_back("exit"); }

private:
    static std::string at(const char* what, int x, int y) {
        return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y);
    }
};

inline HookApp& app() {
    static HookApp a;
    return a;
}

constexpr int windowW = 160;
constexpr int windowH = 100;

inline kit::harness::Options smallWindow(int w = windowW, int h = windowH) {
    kit::harness::Options o;
    o.windowWidth = w;
    o.windowHeight = h;
    return o;
}

// configure, ofSetupOpenGL, ofRunApp: the order the game's entry uses.
inline void start(const kit::harness::Options& o = smallWindow()) {
    kit::harness::configure(o);
    // A size of 0 or less falls back to 160 or 100 here, while configure() gets the options
    // unchanged.
    ofSetupOpenGL(o.windowWidth > 0 ? o.windowWidth : windowW, o.windowHeight > 0 ? o.windowHeight : windowH,
                  OF_WINDOW);
    ofRunApp(&app());
}

inline void frameDrawing(const std::function<void()>& draw) { testsupport::drawOneFrame(app(), draw); }

using testsupport::grab;

// The corners go round the outline, as GL_QUADS needs; the colour is whatever was set before.
inline void quad(float x0, float y0, float x1, float y1, float z = 0) {
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, z);
    glVertex3f(x1, y0, z);
    glVertex3f(x1, y1, z);
    glVertex3f(x0, y1, z);
    glEnd();
}


}  // namespace kitshell
