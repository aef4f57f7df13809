#pragma once
// Where the title's mostly clear pictures hold ink, so that only those parts of them are drawn.
// Each part is drawn with the texture coordinates the whole picture's quad gives there, so every
// pixel it covers shows what the whole quad showed, and every pixel it leaves out would have
// shown clear texels only.
#include <vector>

#include "kit/of.h"

// A rectangle of a picture laid flat in the window: rows y0..y1 (drawn coordinates), and the
// stretch s0..s1 across the picture (0 at its first edge, 1 at its second).
struct InkStretch {
    float y0, y1;
    float s0, s1;
};

// The flat quad a strip picture is drawn as: top edge at `top`, bottom edge at `bottom`, |width|
// pixels across.
struct FlatQuad {
    float top, bottom, width;
};

// The rectangles of `picture` (its texels of alpha above 0) that the quad shows in the window's
// rows 0..windowH. Rows are cut into bands of `bandRows` whole rows counted from the window's
// foot, where the rasteriser's blocks of pixels start; along each band, the stretches of columns
// the band's pixels can filter ink from, each a pixel and a half wider on either side than
// bilinear filtering reaches, so that a pixel only partly covered at a stretch's end shows
// clear texels; stretches less than `joinPixels` apart are joined. A stretch or band that
// reaches an edge of the quad ends on that edge.
std::vector<InkStretch> inkedStretches(const ofPixels& picture, const FlatQuad& quad, int windowH, int bandRows,
                                       float joinPixels);

// What a picture's ink can reach as it is filtered: each texel of alpha above 0 reaches the
// pixel centres that sample within a texel of its own centre. Kept as the farthest reach in
// each of `directions` directions evenly round the circle, in texel units.
struct InkReach {
    int width = 0, height = 0;  // of the picture, in texels
    std::vector<float> farthest;
};
InkReach inkReach(const ofPixels& picture, int directions);

// A convex polygon, within the picture's own square, that holds the reach of its ink with
// `marginTexels` more all round, in texture coordinates (0..1 across and down). Its corners run
// round the outline; empty when the picture holds no ink.
std::vector<ofVec2f> inkOutline(const InkReach& reach, float marginTexels);

// Triangles covering a convex outline of `corners` corners, three indices each, zigzagging from
// the first corner to the one half way round: the edges they share run across the outline, as
// short as its width, where each costs the rasteriser the blocks of pixels along it twice.
std::vector<unsigned> zigzagTriangles(int corners);
