#pragma once
// The two decorative backgrounds behind the play screens: the backdrop of chapters 1 and 2,
// which always fits the current window, and the picture frame of chapters 3 to 6, rendered once
// per level entry into an off-screen buffer and stretched over the window each frame.
#include "core/StillPicture.h"
#include "kit/of.h"

// How one ring of frame tiles is spread along the buffer's edges: a whole number of tiles per
// edge, their step stretched a little so the ring closes.
struct FrameTileRing {
    int columns = 0;
    float columnStep = 0;
    int rows = 0;
    float rowStep = 0;
};

// The ring of tiles of size tileSize whose centres lie margin in from the edges of a
// frameWidth x frameHeight buffer.
FrameTileRing layoutFrameTiles(float frameWidth, float frameHeight, float margin, float tileSize);

// The three corners a mitred corner piece keeps of its rotated quad, in drawing order, with
// their texture coordinates.
struct TileTriangle {
    struct Corner {
        float x = 0, y = 0, s = 0, t = 0;
    };
    Corner corners[3];
};

TileTriangle tileTriangle(float x, float y, float w, float h, float texU, float texV, float angle, int dropCorner);

class PlayFrame {
public:
    // Variants handed over by the shell: chapters 5 and 6 use the pale yellow frame with the
    // terracotta tiles, chapters 3 and 4 the paler frame with the frame's own tile.
    static constexpr int variantWarm = 0;
    static constexpr int variantCool = 1;

    int height = 0;
    int width = 0;

    ofFbo buffer;        // allocated once at start-up size; never re-allocated
    ofImage tileImage;   // "taz3.png", mipmapped

    void setup();
    void render(int variant);
    // Shows the buffer stretched over the window with the inner shadow at shadowAlpha over it
    // (0: none). The two are composed into a still picture only when the window size, the
    // buffer's content or the shadow change; every other frame shows that picture instead of
    // drawing two blended layers. A level of chapters 3 to 6 being played: 1.2 of an empty frame
    // with it, 3.2 drawn directly (BM_Scene/chapter3/level1); 0.9 and 3.0 (chapter5/level1), 0.9
    // and 3.4 (chapter6/level1).
    void draw(int shadowAlpha);

    // One ring of tiles along the four edges of the buffer, textured with whatever is bound.
    void drawFrameTiles(float margin, float tileSize, int bottomSkip);
    // A rotated quad with one corner left out, as one triangle.
    static void drawTileTriangle(float x, float y, float w, float h, float texU, float texV, float angle,
                                 int dropCorner);

    // The layers the picture holds, drawn onto the current target at W x H.
    void drawLayers(int shadowAlpha, float W, float H);

    struct PictureKey {
        int width = 0, height = 0, shadowAlpha = 0, renders = 0;
        unsigned shadow = 0;  // the shadow's texture: a new one after a load
        bool operator==(const PictureKey&) const = default;
    };
    StillPicture<PictureKey> picture;

private:
    int renders = 0;  // render() calls so far: each may change the buffer
};

class PlayBackdrop {
public:
    static constexpr int kindPlain = 10;
    static constexpr int kindDim = 11;  // chapter 2's sixth level

    int width = 0;
    int height = 0;

    void setup();
    // Shows the backdrop for the current window with the inner shadow at shadowAlpha over it
    // (0: none). Its layers are painted into a picture only when the window size, the kind, the
    // shadow or the shared images change; every other frame shows that still picture instead of
    // drawing five blended layers. A level of chapters 1 and 2 being played: 1.4 of an empty frame
    // with it, 4.3 drawn directly (BM_Scene/chapter1/level1/trace); 1.0 and 4.5 (chapter2/level1).
    void draw(int kind, int shadowAlpha);

    // The layers themselves, drawn onto the current target at W x H.
    static void drawLayers(int kind, int shadowAlpha, float W, float H);

    struct PictureKey {
        int width = 0, height = 0, kind = 0, shadowAlpha = 0;
        unsigned tiling = 0, panel = 0, shadow = 0;  // the images' textures: new ones after a load
        bool operator==(const PictureKey&) const = default;
    };
    StillPicture<PictureKey> picture;

private:
    static void drawEdges(int kind, int shadowAlpha, float W, float H);
};

PlayFrame& getPlayFrame();
PlayBackdrop& getPlayBackdrop();
