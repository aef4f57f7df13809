#pragma once
// A picture painted once and shown while what it was painted from stays the same: a play
// screen's frame or backdrop, a resting select screen's layers, the title's backdrop, a studio
// tool's panel. A screen names what its picture is made from as a key of plain values; the
// picture is painted again when the key or the window's size changes, and otherwise shown as it
// stands. One mechanism for all of them, so that each screen holds its game state first and its
// caching as a member or two.
#include "core/InkedTiles.h"
#include "kit/of.h"

// What something worked out ahead (a picture, a mesh, a buffer's content) was made from, and
// whether it still holds that: it holds the key given last to made() until forget().
template <class Key>
struct MadeFrom {
    Key key{};
    bool valid = false;

    bool holds(const Key& k) const { return valid && key == k; }
    // Whether it holds `k` in every field but those named (pointers to the key's members), which
    // the caller answers for on its own: a screen's look of its last draw against the next one,
    // less the fields whose change it gives as boxes.
    template <class... Field>
    bool holdsApartFrom(const Key& k, Field... fields) const {
        if (!valid) return false;
        Key masked = k;
        ((masked.*fields = key.*fields), ...);
        return masked == key;
    }
    void made(const Key& k) {
        key = k;
        valid = true;
    }
    void forget() { valid = false; }
};

// Where a still picture is painted and how it comes onto the window.
enum class StillBufferKind {
    // Painted as the window is drawn (its rows and multisampling) and copied onto it sample for
    // sample where the window takes the copy (kit::WindowPicture); otherwise drawn as a quad.
    Window,
    // A texture of the window's size shown texel for pixel, with as many samples as asked
    // (kit::allocatePixelPicture): a layer shown over other drawing, or read by a program.
    Pixels,
};

class StillBuffer {
public:
    explicit StillBuffer(StillBufferKind kind = StillBufferKind::Window, int samples = 0)
        : kind(kind), samples(samples) {}

    StillBufferKind kind;
    int samples;  // Pixels only: the Window kind takes the window's own

    // Sized for a window of w x h, through the one clamp (kit::clampedBufferSize): true when it
    // was made afresh and holds nothing yet.
    bool fit(int w, int h);
    // Drawing goes into the picture, in the window's drawn coordinates, until end().
    void begin();
    void end();
    // Ends like end(), with only the pixels of `box` made ready to show.
    void endWithin(const PixelBox& box);
    bool isAllocated() const;
    // Its storage let go of, for a screen no longer shown: the next fit() makes it afresh.
    void release();
    // Onto the window, unblended: copied where the window takes it (then true), else as a quad.
    bool show();
    // Whether show() will copy onto a window of w x h: known before the frame is drawn.
    bool copiesOnto(int w, int h) const;
    ofTexture& texture();
    // The picture's own buffer, for drawing or reading it in ways of its kind.
    kit::WindowPicture& window() { return windowPicture; }
    ofFbo& pixels() { return pixelPicture; }
    const ofFbo& pixels() const { return pixelPicture; }

private:
    kit::WindowPicture windowPicture;
    ofFbo pixelPicture;
};

// Counts the paintings of every still picture, so that a picture made from another one can keep
// which painting of it it holds: 0 is none.
unsigned nextStillPainting();

// The tiles of a w x h picture that hold a pixel that is not clear and that `shows(x, y)` lets
// show (what another picture drawn over it hides need not), read back from `picture`. Every tile
// when it cannot be read.
template <class Shows>
void markInkedTiles(ofFbo& picture, int w, int h, InkedTiles& tiles, Shows shows);

template <class Key>
class StillPicture {
public:
    explicit StillPicture(StillBufferKind kind = StillBufferKind::Window, int samples = 0) : buffer(kind, samples) {}

    StillBuffer buffer;
    MadeFrom<Key> madeFrom;
    // A mostly clear picture is shown only over the tiles that hold ink (markInked).
    InkedTiles inked;
    // For the tests that compare a picture with what it holds drawn directly: set, the screen
    // leaves the picture alone and draws its layers every frame.
    bool drawnDirectly = false;

    // Sized for w x h; true when it must be painted for `key`: made afresh, or painted from
    // another key or not at all since.
    bool stale(const Key& key, int w, int h) {
        if (buffer.fit(w, h)) madeFrom.forget();
        return !madeFrom.holds(key);
    }
    // Painting for `key` between the two; end() records it, with a painting of its own.
    void begin() { buffer.begin(); }
    void end(const Key& key) {
        buffer.end();
        madeFrom.made(key);
        paintingHeld = nextStillPainting();
    }
    // Painted again for `key` inside `box` alone (whole pixels, y down), by `paint` drawing as
    // showPainted's does: for a key whose picture differs from the one held only there. Drawing
    // is cut at the box, but for the samples the driver lets through just outside an edge
    // (kit::ScissorBox), which `paint` must leave as they stand.
    template <class Paint>
    void paintWithin(const Key& key, const PixelBox& box, Paint paint) {
        buffer.begin();
        {
            kit::ScissorBox scissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
            paint();
        }
        buffer.endWithin(box);
        madeFrom.made(key);
        paintingHeld = nextStillPainting();
    }
    // What it holds is no longer what its key says (a buffer it was made from changed).
    void forget() { madeFrom.forget(); }
    // Let go of, for a screen no longer shown: the next showPainted() or stale() paints it afresh.
    void release() {
        buffer.release();
        madeFrom.forget();
    }
    bool holds(const Key& key) const { return madeFrom.holds(key) && buffer.isAllocated(); }
    // Which painting it holds (nextStillPainting); 0 before the first.
    unsigned painting() const { return paintingHeld; }

    bool show() { return buffer.show(); }
    // The picture of `key` onto the window, painted first by `paint` (which draws its layers
    // onto the current target at w x h) when it is stale; drawn directly, `paint` draws onto the
    // window instead. True when the picture was copied (StillBuffer::show).
    template <class Paint>
    bool showPainted(const Key& key, int w, int h, Paint paint) {
        if (drawnDirectly) {
            paint();
            return false;
        }
        if (stale(key, w, h)) {
            begin();
            paint();
            end(key);
        }
        return show();
    }
    template <class Shows>
    void markInked(int w, int h, Shows shows) {
        markInkedTiles(buffer.pixels(), w, h, inked, shows);
    }
    // The picture over its inked tiles in the current colour and blending (Pixels kind).
    void showInked() { inked.draw(buffer.pixels()); }

private:
    unsigned paintingHeld = 0;
};

template <class Shows>
void markInkedTiles(ofFbo& picture, int w, int h, InkedTiles& tiles, Shows shows) {
    static ofPixels read;
    picture.readToPixels(read);
    tiles.reset(w, h);
    const unsigned char* p = read.getPixels();
    if (!p || read.getWidth() != w || read.getHeight() != h) {
        tiles.mark(0, 0, w, h);
        return;
    }
    tiles.markInk(read, 0, shows);
}
