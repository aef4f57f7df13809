#pragma once
// Many overlapping pictures whose edges are soft in the pictures themselves (the spiral's
// sprites) gain nothing from the window's multisampling, which blends each of their pixels once
// per sample, nor from the window's full resolution. They are painted instead into a
// single-sample buffer of a fraction of the window's size, over transparent black with each piece
// adding its alpha, and the buffer is shown over the window premultiplied and stretched, only
// over the tiles the pieces touched: what drawing them one by one onto the window gave, to within
// a few units of rounding.
#include "core/InkedTiles.h"
#include "kit/of.h"

class SoftLayer {
public:
    // The buffer holds a pixel for every `divisor` x `divisor` of the window.
    explicit SoftLayer(int divisor = 1) : divisor(divisor < 1 ? 1 : divisor) {}

    // Starts a frame's painting, in the window's coordinates: the buffer (re)sized to the window
    // and cleared. Drawing goes into the buffer until end().
    void begin();
    // The window's pixels within `reach` of (x, y) may hold what is drawn now.
    void mark(float x, float y, float reach);
    void end();
    // The painting over the window.
    void show();

private:
    int divisor;
    ofFbo buffer;
    InkedTiles tiles;
    bool painting = false;
};
