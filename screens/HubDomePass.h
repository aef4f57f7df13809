#pragma once
// The hub's dome pass: the dome of tiles, its outline, the tips' discs, the apex sprite and the
// facade's outline strokes, as the intro draws them behind the facade. The screen keeps the
// dome's state and builds the pass's key from it (HubScreen::currentDomeKey); the pass keeps what
// it paints and shows from that key: its buffer, the fade's stages, the tiles and outline meshes,
// and the record of what the window shows.
#include <cstddef>
#include <functional>
#include <vector>

#include "core/InkedTiles.h"
#include "core/StillPicture.h"
#include "kit/of.h"
#include "screens/HubPrimitives.h"

class HubScreen;

// What the dome's tiles are built from: their shape (the window, the dome's rise and radius)
// and the rings' alphas. The view they are seen in is not part of it.
struct HubTileKey {
    struct Shape {
        int width = 0, height = 0;
        float rise = 0, radius = 0;
        bool operator==(const Shape&) const = default;
    };
    Shape shape;  // the same tiles, whatever their colours
    int rings[6] = {};
    bool operator==(const HubTileKey&) const = default;
    bool opaque() const;
};

// What the dome pass draws, in the values it reads: two passes with equal keys paint the same
// picture, so the second is skipped. The tiles and the segments are kept built from their own
// keys, which it holds whole: a colour that varies goes into the key of what it colours and into
// that key's opaque().
struct HubDomeKey {
    HubView view, strokeView;
    float shiftTilt = 0;
    HubTileKey tiles;
    HubSegmentKey segments;
    float discScale = 0;
    int apexAlpha = 0;
    float apexHeight = 0;
    int strokeAlpha = 0;
    float introProgress = 0;
    bool operator==(const HubDomeKey&) const = default;
    // The key with every ring at one alpha.
    HubDomeKey withRings(int alpha) const;
    // Whether every piece the pass draws is opaque: then the pass drawn straight onto the window
    // and its picture painted premultiplied and shown over the window leave the same window. A
    // translucent piece painted into the clear buffer leaves an alpha of its own squared, which
    // the picture has always been shown by.
    bool opaque() const;
};

// Where the window's dome pass comes from: the dome buffer's picture, the pass drawn straight
// onto the window, or the fade's stages (HubDomeFade) combined at the rings' alpha.
enum class HubDomeSource { Buffer, Window, Stages };

// The dome's pass while its rings fade in alike over a dome that stands otherwise, as Continue's
// does in its first half second. A sample of the pass blends at most two tiles, one seen through
// the other, under the segments that cover it whatever the alpha: each channel of the picture is
// then a polynomial of the rings' alpha of at most the third degree (the alpha channel blends
// once more than the colours), so the pictures painted at four alphas give the picture at any
// alpha between them, within the rounding of their blending, where each frame of the fade
// painted every tile again.
struct HubDomeFade {
    static constexpr int stages = 4;
    // Spread over the fade, the last short of opaque: an opaque pass is painted premultiplied,
    // a picture of another kind than the fade's frames.
    static constexpr int stageAlphas[stages] = {0, 85, 170, 254};
    // The weight of each stage's picture in the picture at the rings' alpha.
    static void weightsAt(int alpha, float out[stages]);
    HubDomeKey family;         // the passes the stages were painted for: their key with no rings
    int painted = 0;           // the stages painted so far, in order
    PixelBox box{0, 0, 0, 0};  // where in the window the stages lie; each stage is its size
    ofFbo pictures[stages];
};

class HubDomePass {
public:
    // The screen whose state the pass's pieces are laid out from (its size, the intro's clock,
    // the dome's tilt and radius, the facade's outline strokes); the pass never changes it.
    explicit HubDomePass(const HubScreen& hub) : hub(hub) {}

    // With this set, every tile is sent, also those the pass's view cannot show, and the buffer's
    // picture is shown whole rather than over the tiles the pass drew on: the direct path the
    // tests compare the pass with.
    bool drawnDirectly = false;

    // The dome's radius in a window of height h: the sector pattern's outer corner.
    static float radiusFor(float h);

    // Once, with the game's shaders: the one that combines the fade's stages.
    void loadShader();
    // The buffer at a window's size, nothing painted into it yet.
    void allocate(int w, int h);
    // The buffer let go of; allocated() is false until the next allocate().
    void release();
    bool allocated() const { return buffer.isAllocated(); }

    // The frame's pass of `key`: while it moves from frame to frame and is opaque
    // (HubDomeKey::opaque) it is readied for show() to draw straight onto its target, with no
    // buffer to clear, resolve and show; while its rings fade in alike over a dome that stood it
    // is shown from the fade's stages once they are painted; any other is painted into the buffer
    // and shown from it. A pass the window is to show anew is counted, with its changed() box.
    void pass(const HubDomeKey& key);
    // The pass of `key` painted into the buffer, unless it holds it already (with `again`,
    // whatever it holds), and shown from it.
    void paint(const HubDomeKey& key, bool again = false);
    // The pass the window shows, in its place among the still layers.
    void show();

    // Every pass the window is to show anew counts one: its picture is new after each.
    int paints() const { return paintCount; }
    // Where in the window the shown pass lies.
    PixelBox shownBox() const { return shownIn; }
    // What the last new pass changed of the window: its box with the box of the pass before.
    PixelBox changed() const { return changedBox; }
    HubDomeSource source() const { return shownFrom; }

    // For the tests: the buffer and what it holds.
    // The key of the pass the buffer was last painted with (not valid before the first).
    const MadeFrom<HubDomeKey>& painted() const { return bufferHolds; }
    // Where the buffer may hold anything but its clear colour, and the tiles of it the last pass
    // drew on, which are all that is shown of it.
    PixelBox box() const { return bufferBox; }
    void drawnOnTiles(std::vector<PixelBox>& out) const { cells.boxes(out); }
    int bufferWidth() const { return int(buffer.getWidth()); }
    void readBack(ofPixels& out) { buffer.readToPixels(out); }
    // In place of a pass, the buffer cleared and painted by `paintBy` in its own target, and shown
    // whole from it.
    void paintInstead(const std::function<void()>& paintBy);
    // The tiles and the outline built again at the next pass, whatever they were built from.
    void forgetMeshes();
    // How often the tiles were built, and how many indices of them the last pass sent.
    int tileBuilds() const { return tilesBuilt; }
    std::size_t tileIndicesSent() const { return tiles.points.indices.size(); }

private:
    const HubScreen& hub;
    ofShader fadeShader;  // the fade's stages combined at the rings' alpha (HubDomeFade)

    // The pass's picture, W x H with normalised texture coordinates, and what it was painted from.
    ofFbo buffer;
    MadeFrom<HubDomeKey> bufferHolds;
    bool premultiplied = false;  // its colours multiplied by their alpha, as an opaque pass paints them
    // Where the buffer may hold anything but its clear colour: the box of the last pass (the whole
    // buffer until the first).
    PixelBox bufferBox{0, 0, 0, 0};
    // The tiles of the buffer the last pass drew on, within bufferBox (every tile until the
    // first): only those are cleared and resolved again, and shown.
    InkedTiles cells;

    // The pass the window shows, from where, the box it lies in and what its coming changed.
    MadeFrom<HubDomeKey> shown;
    HubDomeSource shownFrom = HubDomeSource::Buffer;
    PixelBox shownIn{0, 0, 0, 0};
    PixelBox changedBox{0, 0, 0, 0};
    int paintCount = 0;
    HubDomeFade fade;

    DomeTiles tiles;  // ready to send
    MadeFrom<HubTileKey> tilesFrom;
    int tilesBuilt = 0;
    // The outline's segments: the passes drawn with the depth test, then those drawn over everything.
    HubTriangles segments[2];
    MadeFrom<HubSegmentKey> segmentsFrom;

    // A pass whose rings fade in alike over a dome that stood since the last pass: the fade's
    // next stage painted, and once all are, the pass shown from them (true), else left to the
    // other ways (false). It serves Continue's first half second (BM_Scene/hub/continue): 2.13
    // x_empty with it, 2.65 with each fading pass painted into the 4-sample dome buffer instead
    // (median of three alternating runs, load 5).
    bool passFading(const HubDomeKey& key);
    // The buffer's picture in the fade's box kept as its stage.
    void keepFadeStage(int stage);
    // The pass of `key` is the one the window shows, lying in `box`, from `source`.
    void showFrom(const HubDomeKey& key, const PixelBox& box, HubDomeSource source);
    // The pass of `key` into the buffer, whatever it holds: the box it lies in.
    PixelBox paintBuffer(const HubDomeKey& key);
    // The pixels of the buffer that the pass of this key can draw on. With `drawnOn`, also the
    // tiles of those pixels the pass's pieces can reach: the dome's and each of the outline
    // strokes' quads.
    PixelBox passBox(const HubDomeKey& key, InkedTiles* drawnOn = nullptr) const;
    // The tiles and segments of the pass of `key`, built or coloured again where they changed.
    void readyMeshes(const HubDomeKey& key);
    void fillTiles();
    void fillSegments();
    // The pass of `key` onto the current target, from the meshes readied for it.
    void drawPass(const HubDomeKey& key);
    // The buffer over the window, texel for pixel; only its tiles the last pass drew on, since the
    // rest of it is clear.
    void drawPicture();
    // The fade's stages combined at the shown pass's rings' alpha, over the window as the buffer's
    // picture would be.
    void drawStages();
};
