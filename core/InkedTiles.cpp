/*
 * Keeps one flag for each tile of a buffer, so that only the tiles that may hold ink are drawn.
 * reset() sizes and clears the grid and has to come first; mark() and join() only add tiles to it.
 * draw() has quads() turn the flags into rectangles and sends them with the buffer's texture.
 */
#include "core/InkedTiles.h"

#include <algorithm>
#include <cmath>

#include "kit/buffer_limit.h"
#include "kit/render.h"

void InkedTiles::reset(int w, int h) {
    // The buffer it describes was clamped so: a window of any size gives a record of its buffer.
    const kit::BufferSize size = kit::clampedBufferSize(w, h);
    width = size.width;
    height = size.height;
    // Rounded up, so a partly filled last tile still counts: a width of 2 * tileSize + 1 gives 3
    // columns.
    columns = (width + tileSize - 1) / tileSize;
    rows = (height + tileSize - 1) / tileSize;
    inked.assign(size_t(columns) * size_t(rows), false);
    inkedCount = 0;
}

void InkedTiles::mark(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    // The ends are exclusive. The y0 < y1 and x0 < x1 tests stop boxes left empty by the clipping:
    // for an end of 0, (0 - 1) / tileSize truncates to 0 and would mark the first tile.
    for (int row = y0 / tileSize; y0 < y1 && row <= (y1 - 1) / tileSize; ++row)
        for (int column = x0 / tileSize; x0 < x1 && column <= (x1 - 1) / tileSize; ++column) {
            const size_t tile = size_t(row) * size_t(columns) + size_t(column);
            if (inked[tile]) continue;
            inked[tile] = true;
            // Counted only when a flag turns on, so overlapping marks do not inflate the count.
            ++inkedCount;
        }
}

void InkedTiles::join(const InkedTiles& o) {
    if (o.columns != columns || o.rows != rows || o.width != width || o.height != height) {
        // Tile indexes of differing grids do not correspond, so everything is marked: more is
        // drawn, but no ink is lost.
        mark(0, 0, width, height);
        return;
    }
    for (size_t tile = 0; tile < inked.size(); ++tile)
        if (o.inked[tile] && !inked[tile]) {
            inked[tile] = true;
            ++inkedCount;
        }
}

void InkedTiles::quads(std::vector<float>& xyz, std::vector<float>& st) const {
    xyz.clear();
    st.clear();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!inked[size_t(row) * size_t(columns) + size_t(column)]) {
                ++column;
                continue;
            }
            // Neighbouring inked tiles become one quad: columns 2 to 4 run from 2 * tileSize to 5
            // * tileSize, cut at the buffer's width.
            const int first = column;
            while (column < columns && inked[size_t(row) * size_t(columns) + size_t(column)]) ++column;
            const float x0 = float(first * tileSize), x1 = float(std::min(column * tileSize, width));
            const float y0 = float(row * tileSize), y1 = float(std::min((row + 1) * tileSize, height));
            const float w = float(width), h = float(height);
            xyz.insert(xyz.end(), {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0});
            st.insert(st.end(), {x0 / w, y0 / h, x1 / w, y0 / h, x1 / w, y1 / h, x0 / w, y1 / h});
        }
    }
}

void InkedTiles::draw(ofFbo& buffer) const {
    if (!any() || !buffer.isAllocated()) return;
    static std::vector<float> xyz, st;
    quads(xyz, st);
    if (xyz.empty()) return;
    ofTexture& texture = buffer.getTextureReference();
    // A rectangle texture is addressed in texels.
    if (texture.getTarget() == GL_TEXTURE_RECTANGLE)
        for (size_t i = 0; i < st.size(); i += 2) {
            st[i] *= texture.getWidth();
            st[i + 1] *= texture.getHeight();
        }
    kit::SkipTransparent inkOnly;  // most of a tile is clear
    texture.bind();
    kit::drawVertexArrays(GL_QUADS, int(xyz.size() / 3), xyz.data(), st.data(), nullptr);
    texture.unbind();
}

PixelBox PixelBox::joined(const PixelBox& o) const {
    // An empty box adds nothing; otherwise {0, 0, 0, 0} would stretch the result to the origin.
    if (x0 >= x1 || y0 >= y1) return o;
    if (o.x0 >= o.x1 || o.y0 >= o.y1) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox strokeBox(float ax, float ay, float bx, float by, float reach, float bufferW, float bufferH) {
    const double limit = double(std::max(bufferW, bufferH)) + 2;
    // Clamped before the cast, since converting a double outside int's range is undefined. With x
    // from 10 to 20 and a reach of 3, the box spans 6 to 24.
    auto clampToFrame = [limit](double v) { return int(std::min(std::max(v, -2.0), limit)); };
    const double pad = double(std::fabs(reach)) + 1;
    return {clampToFrame(std::floor(std::min(ax, bx) - pad)), clampToFrame(std::floor(std::min(ay, by) - pad)),
            clampToFrame(std::ceil(std::max(ax, bx) + pad)), clampToFrame(std::ceil(std::max(ay, by) + pad))};
}
