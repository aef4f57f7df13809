#pragma once
// The two reveals of chapter 3. Level 4: the straight trails of one side's points form a
// string-art fan whose cells are tiled. Level 7: the region the curves sweep is painted layer
// over layer into a float buffer and shown through the fill shader.
#include "kit/of.h"

// Level 4: fifteen lines across the corner of the square around the window's centre, and
// their crossings. Row i holds line i's crossings with the other lines in order (column k:
// line k for k < i, line k + 1 from there on); the rest of the table stays zero.
struct Chapter3Grid {
    static constexpr int side = 21;
    static constexpr int lineCount = 15;
    ofVec3f points[side][side];

    void build(float W, float H);
    // Through the window's centre, so that the tiles lie where the lower-left side's fan is.
    void mirror(float W, float H);
};

extern Chapter3Grid chapter3Grid;

// Every cell between neighbouring lines, in blue and yellow at alpha 0..1.
void drawChapter3Tiles(const Chapter3Grid& grid, ofImage& tile, float alpha);

// Level 7: one curve's fan of triangles from the centre, painted until the curve has come
// back to its start, at least a second after it began.
struct Chapter3FillChannel {
    ofVec2f prev{-10, -10};
    ofVec2f start{-10, -10};
    float timer = 0;
    bool closed = false;

    // One frame of the channel with its curve at p: at most one triangle.
    void run(ofVec2f p, ofVec2f centre, float dt);
};

// The centre every fan starts from: the hub's place at set-up.
ofVec2f chapter3FillCentre(float W, float H);

class Chapter3Fill {
public:
    static constexpr int channelCount = 4;  // the pen, then three probes
    static constexpr float layerAlpha = 50;

    // Float, so that the many faint layers pile up without the alpha stepping in 1/255ths.
    ofFbo buffer;
    Chapter3FillChannel channels[channelCount];
    bool painted = false;  // since the last allocation; a clear buffer is not drawn

    // W x H, cleared to white with alpha 0; a 2D texture, so the shader reads it in 0..1.
    void allocate(int W, int H);
    void resetChannels();
    // Into the buffer with the fill colour, alpha accumulating: each layer adds its alpha to
    // what remains of the old one.
    void beginPass();
    // Back to the window with plain alpha blending, so nothing drawn later accumulates.
    void endPass();
    // The buffer over the window through the fill shader, as the countdown has it.
    void drawThrough(ofShader& shader, float countdown);
};
