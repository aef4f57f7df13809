#include "screens/SelectPictures.h"

#include <algorithm>

#include "core/ImageBank.h"
#include "core/ShellVignette.h"
#include "kit/render.h"
#include "screens/SelectScreens.h"

SelectInkedCells inkedCells(const ofPixels& picture, int across) {
    const int w = picture.getWidth(), h = picture.getHeight();
    const unsigned char* texels = picture.getPixels();
    SelectInkedCells cells;
    if (!texels || w <= 0 || h <= 0 || across <= 0) return cells;
    cells.across = cells.down = across;
    std::vector<bool> inked(size_t(across) * size_t(across), false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (texels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0)
                inked[size_t(y * across / h) * size_t(across) + size_t(x * across / w)] = true;
    cells.drawn.assign(inked.size(), false);
    for (int row = 0; row < across; ++row)
        for (int column = 0; column < across; ++column) {
            bool near = false;
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, across - 1); ++r)
                for (int c = std::max(column - 1, 0); c <= std::min(column + 1, across - 1); ++c)
                    near = near || inked[size_t(r) * size_t(across) + size_t(c)];
            cells.drawn[size_t(row) * size_t(across) + size_t(column)] = near;
        }
    return cells;
}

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
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (p[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0)
                    (buttonsTile(x, y) ? passTiles : laidTiles).mark(x, y, x + 1, y + 1);
    }

    kit::allocatePixelPicture(kept, w, h, 0);
    kept.begin();
    ofBackground(255, 255, 255, 255);
    {
        kit::PremultipliedBlending premultiplied;
        ofSetColor(255);
        laidTiles.draw(vignette.buffer.pixels());
    }
    kept.end();
}

bool SelectRestBack::ready() {
    if (!loadTried) {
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
