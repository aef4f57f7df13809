#pragma once
// A mostly clear picture (lettering on a clear ground, an ornament round a clear middle) drawn only
// over the parts of it that hold ink. Where its ink lies is marked once from its own pixels, in
// tiles of its texels (core/InkedTiles.h), with the reach its filtering needs at the size and turn
// it is drawn; each part is drawn with the texture coordinates its whole quad gives there, so that
// every pixel a part covers shows what the whole quad shows, and every pixel left out would have
// shown clear texels only, which the alpha test drops. (Along the edges of a picture turned off
// the window's axes, where the parts end in more pieces than the whole quad's edge, a sample can
// fall otherwise where ink reaches the picture's very edge.)
#include <span>
#include <string>
#include <vector>

#include "core/InkedTiles.h"
#include "core/StillPicture.h"
#include "kit/of.h"

// Where a whole quad puts a picture: the corners showing its texture's corners (0, 0), (1, 0),
// (1, 1) and (0, 1), in the space it is drawn in, and where they land on the window, in pixels.
// The quad is a parallelogram on the window: flat, stretched, mirrored or turned.
struct PictureQuad {
    ofVec3f corners[4];
    ofVec2f onWindow[4];

    // As DrawHelper::drawRotatedQuad puts it: centred on (x, y), w x h (a negative size mirrors
    // it), turned clockwise by `degrees`; in window pixels.
    static PictureQuad centred(float x, float y, float w, float h, float degrees = 0);
    // As ofTexture::draw puts it: from its top left corner (x, y), w x h, in window pixels.
    static PictureQuad fromCorner(float x, float y, float w, float h);
    // Whether it lies flat in one axis of the space it is drawn in, its edges exactly along the
    // other two (unturned, or turned by a quarter with no rounding), and about so on the window:
    // a picture on the window's plane, or one standing in a plane of constant y seen in a view
    // turned about the x axis, as the hub's facade is.
    bool alongAxes() const;
};

// What hides parts of a picture besides its clear texels: its texel rows above `firstRow`, left
// undrawn, and an opaque disc drawn over it afterwards (in window pixels; a radius of 0 is none),
// which hides the parts wholly inside it.
struct PictureHidden {
    int firstRow = 0;
    ofVec2f discCentre{0, 0};
    float discRadius = 0;
};

class InkedPicture {
public:
    ofImage image;
    // For the tests that compare the two: the whole quads drawn instead, in the same state.
    bool wholeQuads = false;

    // Loads the picture into `image` (as the caller set the texture target); its ink is marked
    // afresh at its next draw.
    bool load(const std::string& file);
    // The picture as each of `quads` shows it whole, over the parts of it that hold ink only and
    // that `hidden` leaves, in the current colour and blending; its clear texels dropped. Marks
    // its ink first when the reach its filtering needs changed. Into a recording (DrawRecording),
    // the whole quads.
    void draw(std::span<const PictureQuad> quads, const PictureHidden& hidden = {});
    void draw(const PictureQuad& quad, const PictureHidden& hidden = {}) { draw(std::span(&quad, 1), hidden); }

    // The texels round each inked one that a pixel of `quad` can take colour from through one
    // that is inked: filtering takes a pixel's colour from the texels within one of its centre,
    // and a pixel only partly inside a part takes that colour in all the samples the part covers,
    // up to half the pixel from its centre, along each of the picture's axes; for a quad turned
    // off the window's axes, up to half the pixel's diagonal, whatever the turn, so that a
    // turning picture keeps its marks; one texel more for rounding. -1 where the quad shows no
    // part of the picture worth marking: flat on the window, or shrunk so far that each pixel
    // spans more than a tile.
    int reachFor(const PictureQuad& quad) const;

private:
    InkedTiles tiles;
    MadeFrom<int> marked;  // the reach the tiles were marked with
};
