#pragma once
// What a screen's next frame changes of the window since its previous frame: the shell's one
// question to the screen before each frame (ofApp::draw), and the answer the kit then limits the
// frame to (kit::limitFrameTo). The window keeps every pixel outside the answer as the last frame
// left it, so the rule a screen answers by is: the answer covers every pixel that may differ from
// the screen's previous frame. Anything the screen cannot vouch for is everything(), the default.
//
// How a screen answers: it keeps, from its last draw, the few values its frame is drawn from (a
// phase, an alpha, which button is hovered, a picture's key) and compares them with the values
// the next draw will use: everything() when something spread over the window moved, box() for
// each small part that changed, nothing() when it stands still. The shell itself adds its own
// layers (the pointers it draws, the back button, the pause menu's answer for the menu) and makes
// the frame whole for whatever it cannot know of: a scene switch, a resize, a fade, the first
// frames, a window that does not hold its last frame.
#include <algorithm>
#include <cmath>

struct FrameChange {
    bool whole = true;               // the whole window may change
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // otherwise the box that may, in pixels, y down; empty for none

    static FrameChange everything() { return FrameChange{}; }
    static FrameChange nothing() { return FrameChange{false, 0, 0, 0, 0}; }
    // The whole pixels a drawing between (x0, y0) and (x1, y1) can touch, with a pixel to spare on
    // each side for the multisampled edges around it.
    static FrameChange box(float x0, float y0, float x1, float y1) {
        FrameChange c = nothing();
        c.add(x0, y0, x1, y1);
        return c;
    }

    bool isEmpty() const { return !whole && !(x0 < x1 && y0 < y1); }

    void add(float bx0, float by0, float bx1, float by1) {
        if (whole || !(bx0 < bx1 && by0 < by1)) return;
        const int ix0 = int(std::floor(bx0)) - 1, iy0 = int(std::floor(by0)) - 1;
        const int ix1 = int(std::ceil(bx1)) + 1, iy1 = int(std::ceil(by1)) + 1;
        join(ix0, iy0, ix1, iy1);
    }

    void add(const FrameChange& other) {
        if (whole) return;
        if (other.whole) {
            *this = everything();
            return;
        }
        if (!other.isEmpty()) join(other.x0, other.y0, other.x1, other.y1);
    }

private:
    void join(int bx0, int by0, int bx1, int by1) {
        if (isEmpty()) {
            x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
            return;
        }
        x0 = std::min(x0, bx0);
        y0 = std::min(y0, by0);
        x1 = std::max(x1, bx1);
        y1 = std::max(y1, by1);
    }
};
