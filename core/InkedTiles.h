#pragma once
// A window-sized buffer that strokes are added to a few at a time and that is shown over the
// window every frame (the pen's ink, the probes' trails). Everywhere it holds no ink it is
// transparent and would leave the window as it is, so each new stroke is resolved only where it
// lies, and the buffer is shown only over the square tiles that hold ink. A mostly clear picture
// is drawn likewise, over the tiles of its texels its ink reaches (core/InkedPicture.h).
#include <algorithm>
#include <vector>

#include "kit/of.h"

struct PixelBox;

class InkedTiles {
public:
    static constexpr int tileSize = 16;  // pixels

    // Forgets every tile: the buffer allocated at w x h (and so clamped as every buffer is, by
    // kit::clampedBufferSize) has just been cleared.
    void reset(int w, int h);
    // Marks the tiles the pixels x0 <= x < x1, y0 <= y < y1 touch.
    void mark(int x0, int y0, int x1, int y1);
    bool any() const { return inkedCount > 0; }
    // Marks the tiles `o` marks as well; a grid of another size marks every tile.
    void join(const InkedTiles& o);
    // The inked tiles as few boxes of pixels, clipped to the buffer, with no pixel in two: runs
    // along each row, each taking in the runs of the same span in the rows below it.
    void boxes(std::vector<PixelBox>& out) const {
        boxes(out, [](int, int) { return true; });
    }
    // Likewise, of the inked tiles that `keep(column, row)` keeps.
    template <class Keep>
    void boxes(std::vector<PixelBox>& out, Keep keep) const;
    // The inked tiles that `keep(column, row)` keeps as runs along each row, one box each, clipped
    // to the buffer: row by row from the first, left to right.
    template <class Keep>
    void runs(std::vector<PixelBox>& out, Keep keep) const;
    int columnCount() const { return columns; }
    int rowCount() const { return rows; }
    // One quad per run of inked tiles along a row, with the buffer's own texture coordinates
    // (t = 0 at the top, as the buffer is shown).
    void quads(std::vector<float>& xyz, std::vector<float>& st) const;
    // Shows `buffer` over its inked tiles in the current colour; nothing where it is clear.
    void draw(ofFbo& buffer) const;

    // For a picture of the tiles' size (reset to it first): marks the tiles its ink can reach,
    // each texel of alpha above 0 that `shows(x, y)` lets show and `reach` texels all round it.
    template <class Shows>
    void markInk(const ofPixels& picture, int reach, Shows shows);
    void markInk(const ofPixels& picture, int reach) {
        markInk(picture, reach, [](int, int) { return true; });
    }

private:
    int width = 0, height = 0, columns = 0, rows = 0, inkedCount = 0;
    std::vector<bool> inked;

    bool at(int column, int row) const { return inked[size_t(row) * size_t(columns) + size_t(column)]; }
};

template <class Shows>
void InkedTiles::markInk(const ofPixels& picture, int reach, Shows shows) {
    const unsigned char* rgba = picture.getPixels();
    if (!rgba) return;
    const int w = std::min(picture.getWidth(), width), h = std::min(picture.getHeight(), height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rgba[(size_t(y) * size_t(picture.getWidth()) + size_t(x)) * 4 + 3] != 0 && shows(x, y))
                mark(x - reach, y - reach, x + reach + 1, y + reach + 1);
}

// The whole pixels a stroke from (ax, ay) to (bx, by) of half width `reach` can touch, one more
// all round for its antialiased edge, kept within a frame of a bufferW x bufferH buffer so they
// fit an int.
struct PixelBox {
    int x0, y0, x1, y1;
    // The smallest box holding both; an empty box (x0 >= x1) holds nothing.
    PixelBox joined(const PixelBox& o) const;
};
PixelBox strokeBox(float ax, float ay, float bx, float by, float reach, float bufferW, float bufferH);

template <class Keep>
void InkedTiles::runs(std::vector<PixelBox>& out, Keep keep) const {
    out.clear();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns;) {
            if (!at(column, row) || !keep(column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && at(column, row) && keep(column, row)) ++column;
            out.push_back({first * tileSize, row * tileSize, std::min(column * tileSize, width),
                           std::min((row + 1) * tileSize, height)});
        }
}

template <class Keep>
void InkedTiles::boxes(std::vector<PixelBox>& out, Keep keep) const {
    out.clear();
    // Runs still open at the row above, by their first and last column, with the row they began on.
    struct Open {
        int first, end, top;
    };
    std::vector<Open> open, next;
    const auto close = [&](const Open& r, int bottomRow) {
        out.push_back({r.first * tileSize, r.top * tileSize, std::min(r.end * tileSize, width),
                       std::min(bottomRow * tileSize, height)});
    };
    const auto shown = [&](int column, int row) { return at(column, row) && keep(column, row); };
    for (int row = 0; row <= rows; ++row) {
        next.clear();
        for (int column = 0; row < rows && column < columns;) {
            if (!shown(column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && shown(column, row)) ++column;
            const auto same = std::find_if(open.begin(), open.end(),
                                           [&](const Open& r) { return r.first == first && r.end == column; });
            next.push_back({first, column, same != open.end() ? same->top : row});
        }
        for (const Open& r : open)
            if (std::none_of(next.begin(), next.end(),
                             [&](const Open& n) { return n.first == r.first && n.end == r.end && n.top == r.top; }))
                close(r, row);
        std::swap(open, next);
    }
}
