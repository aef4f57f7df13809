#pragma once
// A window-sized buffer that strokes are added to a few at a time and that is shown over the
// window every frame (the pen's ink, the probes' trails). Everywhere it holds no ink it is
// transparent and would leave the window as it is, so each new stroke is resolved only where it
// lies, and the buffer is shown only over the square tiles that hold ink.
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
    void boxes(std::vector<PixelBox>& out) const;
    // One quad per run of inked tiles along a row, with the buffer's own texture coordinates
    // (t = 0 at the top, as the buffer is shown).
    void quads(std::vector<float>& xyz, std::vector<float>& st) const;
    // Shows `buffer` over its inked tiles in the current colour; nothing where it is clear.
    void draw(ofFbo& buffer) const;

private:
    int width = 0, height = 0, columns = 0, rows = 0, inkedCount = 0;
    std::vector<bool> inked;
};

// The whole pixels a stroke from (ax, ay) to (bx, by) of half width `reach` can touch, one more
// all round for its antialiased edge, kept within a frame of a bufferW x bufferH buffer so they
// fit an int.
struct PixelBox {
    int x0, y0, x1, y1;
    // The smallest box holding both; an empty box (x0 >= x1) holds nothing.
    PixelBox joined(const PixelBox& o) const;
};
PixelBox strokeBox(float ax, float ay, float bx, float by, float reach, float bufferW, float bufferH);
