/*
 * Paints the shell's vignette for a window size, reads it back to sort its inked pixels into tiles
 * the buttons can reach and tiles they cannot, and derives from it a white picture darkened only
 * on the latter. The two ready() methods load their programs on the first call and then just
 * report whether they loaded. One shared instance, built on first use, holds it all.
 */
#include "screens/SelectPictures.h"

#include <algorithm>

#include "core/ImageBank.h"
#include "core/ShellVignette.h"
#include "kit/render.h"
#include "screens/SelectScreens.h"

SelectShared& selectShared() {
    static SelectShared shared;
    return shared;
}

void SelectShellShade::fit(int w, int h) {
    const Key key{w, h, getImageBank().innerShadow.getTextureReference().getTextureID()};
    if (!vignette.stale(key, w, h)) return;
    if (!shadedShader.isLoaded()) shadedShader.load("shaders/shaded.vert", "shaders/shaded.frag", "");
    vignette.begin();
    ofBackground(0, 0, 0, 0);
    kit::enableAlphaAccumulation();
    ShellVignette::draw(ShellVignette::selectAlpha, float(w), float(h));
    vignette.end(key);
    ofEnableAlphaBlending();

    // The tiles any button can reach: a tile is theirs when its nearest point lies within reach.
    const float reachPixels = selectButtonsReachPixels(float(h));
    const float cx = float(w) / 2, cy = float(h) / 2;
    auto buttonsTile = [&](int x, int y) {
        const int tile = InkedTiles::tileSize;
        const float x0 = float(x / tile * tile), y0 = float(y / tile * tile);
        // Zero when the tile spans the centre on this axis, else the gap from the centre to its
        // nearer edge.
        const float dx = std::max({x0 - cx, cx - (x0 + tile), 0.0f});
        const float dy = std::max({y0 - cy, cy - (y0 + tile), 0.0f});
        return dx * dx + dy * dy < reachPixels * reachPixels;
    };
    static ofPixels pixels;
    vignette.buffer.pixels().readToPixels(pixels);
    laidTiles.reset(w, h);
    passTiles.reset(w, h);
    const unsigned char* p = pixels.getPixels();
    if (!p || pixels.getWidth() != w || pixels.getHeight() != h) {
        passTiles.mark(0, 0, w, h);  // nothing known: all of it laid as the shell's pass was
    } else {
        // A pixel counts as inked when its fourth byte, alpha, is not zero.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (p[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0)
                    (buttonsTile(x, y) ? passTiles : laidTiles).mark(x, y, x + 1, y + 1);
    }

    kit::allocatePixelPicture(kept, w, h, 0);
    kept.begin();
    ofBackground(255, 255, 255, 255);
    {
        // Black of alpha s laid premultiplied over white leaves 1 - s: s = 0.25 gives 0.75.
        kit::PremultipliedBlending premultiplied;
        ofSetColor(255);
        laidTiles.draw(vignette.buffer.pixels());
    }
    kept.end();
}

bool SelectRestBack::ready() {
    if (!loadTried) {
        // Set before loading, so that a failed load is not tried again at each call.
        loadTried = true;
        figureShader.load("shaders/underlayer.vert", "shaders/underlayer.frag", "");
    }
    return figureShader.isLoaded();
}

bool SelectPaintedDisc::ready() {
    if (!loadTried) {
        loadTried = true;
        paint.load("shaders/light.vert", "shaders/lightpaint.frag", "");
        light.load("shaders/light.vert", "shaders/lightdisc.frag", "");
        breath.load("shaders/light.vert", "shaders/breathdisc.frag", "");
    }
    return paint.isLoaded() && light.isLoaded() && breath.isLoaded();
}
