#pragma once
// The hub's own immediate-mode primitives: the rising dome's height law, tiles and segments on
// it, tile corners along straight edges, quads placed in 3D and the swaying reflection strips.
// Each uses the current colour and bound texture (only the dome segment sets a colour).
#include <functional>
#include <vector>

#include "core/DrawHelper.h"
#include "core/InkedTiles.h"
#include "kit/of.h"

// Which dome tiles or segments to draw, by where their first two points lie against the
// window's middle row.
namespace DomeHalf {
enum Value : int { Upper = 0, Lower = 1, Both = 2 };
}

// The height of the dome over the window point (x, y) at intro time t, for a dome of radius
// radius centred on the window's middle (its integer halves). Flat before t = 6, full from 6.5.
float domeHeight(float x, float y, float t, float radius, int w, int h);

// The cells along each side of a dome tile. At 7 the cells of the largest tiles stay a few
// pixels across at 1343 x 756 and their chords lie well within a pixel of the dome's curve:
// against 10, for half the triangles, only edge pixels of the outline change, where the tilting
// dome is seen edge-on and its tiles hide a little more or less of the outline behind them.
constexpr int domeTileCuts = 7;

// The tile p0 p1 p2 p3 laid on the dome: its domeTileCuts x domeTileCuts cells, each corner lifted to
// heightAt(x, y); a tile whose every cell lies flat on the ground, as one quad covering the same
// ground. The cells share their corners: each quad is four indices into the points.
struct DomeTileMesh {
    std::vector<DrawRecording::Vertex> points;
    std::vector<unsigned> quads;
};
DomeTileMesh domeTileMesh(ofVec3f p0, ofVec3f p1, ofVec3f p2, ofVec3f p3,
                          const std::function<float(float, float)>& heightAt);
// The same quads with their corners written out, four each.
std::vector<DrawRecording::Vertex> domeTileQuads(ofVec3f p0, ofVec3f p1, ofVec3f p2, ofVec3f p3,
                                                 const std::function<float(float, float)>& heightAt);

// Whether a tile or segment whose first two points have these y values is drawn.
bool domeHalfDraws(int half, float y0, float y1, int h);

// The point turned 7.5 k degrees from the direction of (x, y) on the straight line through
// (x, y) that meets its radius at edgeAngle degrees.
ofVec2f domeTileCorner(float x, float y, int k, float edgeAngle);

// The pieces of a thick line from `from` to `to` laid on the dome: the line sampled about every
// 4 pixels, each sample lifted to the dome's height and moved by twice `offset`, and each piece
// running from a sample to the farthest one (within a bound) whose chord passes every sample
// between within a quarter of a pixel, so that the flat ground and the dome's flatter middle take
// few pieces. The last piece ends exactly at `to`; a line of no length has none.
struct DomePiece {
    ofVec3f a, b;
};
std::vector<DomePiece> domeSegmentPieces(ofVec3f from, ofVec3f to, ofVec3f offset, float t, float radius, int w,
                                         int h);

// A quad standing in the window plane, turned about the vertical axis.
void drawSprite3D(float x, float y, float z, float w, float h, float u, float v, float angle);
// A quad lying in the plane of constant y (the facade plane when y = 0), turned within it.
// Negative sizes mirror the picture.
void drawFacadeQuad(float x, float y, float z, float w, float h, float u, float v, float angle);
// How far the ripple strips' side edges sway, in window heights.
constexpr float rippleSwayOfHeight = 0.003f;
// A quad in the plane of constant y cut into count strips whose side edges sway with time;
// u, v is the texture extent (texels for a rectangle texture); the sway scales with the window
// height.
void drawRippleQuad(float x, float y, float z, float w, float h, float u, float v, int count,
                    float windowHeight);

// A facade-plane point in pixels of a reflection picture reflectionWidth wide, for a window of
// w x h: the facade's base line maps to the picture's top row, heights squeezed four times.
ofVec2f facadeToReflection(ofVec3f p, float reflectionWidth, float w, float h);

// Quads gathered as triangles with their colours, to be sent again and again as one call, as a
// draw batch would send them (each quad split along its first diagonal); a corner that quads
// share is sent once. Nothing reaches GL while a draw recording is installed.
struct HubTriangles {
    std::vector<float> xyz, st;
    std::vector<unsigned char> rgba;
    std::vector<unsigned> indices;
    void clear();
    void addQuad(const ofVec3f corners[4], const float texCoords[4][2], const ofColor& colour);
    void addMesh(const DomeTileMesh& mesh, const ofColor& colour);
    int vertexCount() const { return int(xyz.size() / 3); }
    void draw() const;

private:
    void addPoint(float x, float y, float z, float s, float t, const ofColor& colour);
    void addQuadIndices(unsigned a, unsigned b, unsigned c, unsigned d);
};

// The dome's tiles kept while their shape stands, and the triangles a view sends of them. While
// every tile is opaque the dome is a convex solid whose faces turned away from the viewer lie
// behind those turned to it, so they are left out; through a translucent tile they show, and
// then every cell is sent.
struct DomeTiles {
    HubTriangles points;  // every tile's points and colours; the indices are the chosen view's
    struct Tile {
        unsigned first;  // its first point
        bool cells;      // its grid of (domeTileCuts + 1)^2 points, else a flat quad of 4
        int ring;
    };
    std::vector<Tile> tiles;
    // Per triangle of each tile, in the order they are sent, its unit normal on the dome's outside.
    std::vector<ofVec3f> outward;
    void clear();
    void add(const DomeTileMesh& mesh, int ring, const ofColor& colour);
    // Each tile's points in its ring's colour.
    void recolour(const ofColor ringColours[], int rings);
    // The triangles to send seen from the direction toViewer (a unit vector in the tiles' space).
    void chooseFor(ofVec3f toViewer, bool opaque);
    void draw() const { points.draw(); }

    bool chosen = false;  // the indices hold the triangles of chosenFacing and chosenOpaque
    ofVec3f chosenFacing;
    bool chosenOpaque = false;
};

// Whether a piece drawn at this alpha (0..255) leaves the same window drawn straight onto it as
// painted premultiplied into a clear buffer and shown from there: it covers wholly or not at all.
inline bool opaqueOrNone(float alpha) { return alpha == 0 || alpha == 255; }

// What the dome's outline segments are built from: their shape (the window, the dome's rise and
// radius, the tilt they face and are lifted along, their growth) and the passes' colours.
struct HubSegmentKey {
    int width = 0, height = 0;
    float tilt = 0, rise = 0, radius = 0;
    float first = 0, second = 0, third = 0;
    float outer = 0, inner = 0;  // the bright passes' alphas (the other two are always opaque)
    bool upperHalfOnly = false;
    bool operator==(const HubSegmentKey&) const = default;
    bool opaque() const { return opaqueOrNone(outer) && opaqueOrNone(inner); }
};

// The whole pixels a set of points touches, grown by a margin and clipped to a w x h target;
// an empty box (x0 >= x1) when there are no points or none near the target.
struct PointBounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    void add(ofVec2f p);
    PixelBox pixels(int margin, int w, int h) const;
};

// The hub's tilted view of the facade plane (and of the dome, with the tilt of the moment):
// an orthographic screen of orthoW x orthoH units over the target, shifted, then turned by
// tilt degrees about the horizontal line y = pivotY (not turned while tilt <= 0).
struct HubView {
    float orthoW, orthoH;
    float shiftX, shiftY;
    float pivotY;
    float tilt;
    bool operator==(const HubView&) const = default;
};
// At intro time t: the zoom-out between t = 24 and 36, the shift that follows shiftTilt and the
// turn by tilt.
HubView hubView(int w, int h, float t, float shiftTilt, float tilt);
// Sets the view through the kit (projection and model-view).
void applyHubView(const HubView& view);
// Where the view puts the point p on a w x h target, in pixels from the top left.
ofVec2f viewToPixel(const HubView& view, ofVec3f p, int w, int h);
