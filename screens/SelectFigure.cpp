#include "screens/SelectFigure.h"

#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "kit/render.h"

namespace {

// The figures: a line figure's four segments are copied 40 times, 9 degrees apart; the arc
// figure's 39 segments 72 times, 5 degrees apart; each copy is drawn again mirrored. Both turn
// at one degree per second of elapsed time.
constexpr int lineFigureCopies = 40;
constexpr float lineFigureCopyStep = 9;
constexpr float lineFigureSway = 0.07f, lineFigureSwayRate = 0.02f;  // units of H; radians per second and point
constexpr int arcFigurePointCount = 40;
constexpr int arcFigureCopies = 72;
constexpr float arcFigureCopyStep = 5;
constexpr int arcFigureFirstSwaying = 2;
constexpr float arcSwayRate = 0.1f, arcSwayPhase = 0.2f;  // radians per second, radians per point
constexpr float arcCentreX = 0.6f, arcRadius = 0.3f, arcPointStep = 3;
constexpr float arcEndX = 1, arcEndY = -1;
constexpr float figureTurnRate = 1;  // degrees per second
constexpr float figureHalfWidth = 0.001f;

// The turns of a figure's copies round the centre, worked out once per figure kind.
struct CopyTurns {
    std::vector<Turn> turns;
    CopyTurns(int copies, float step) {
        for (int j = 0; j < copies; ++j) turns.push_back(Turn(j * step));
    }
};

// Whether a segment of that half width from a to b lies wholly beyond one edge of the window
// (W x H): then it would draw nothing.
bool offWindow(ofVec2f a, ofVec2f b, float halfWidth, float W, float H) {
    const float m = halfWidth + 1;
    return (a.x < -m && b.x < -m) || (a.y < -m && b.y < -m) || (a.x > W + m && b.x > W + m) ||
           (a.y > H + m && b.y > H + m);
}

// The figure's thin segments of one run (plain or textured), sent as one draw: as lines of the
// segments' width where a line covers what its quad covers (kit::linesCoverAsRectangles), one
// primitive each where a quad is two that both shade every block of pixels along it; else, and
// into a recording, as the quads. The texture runs along a line as along its quad, from 0 at its
// first end; the layer over the figure is looked up where each pixel lies (underlayer.frag).
class StrokeBatch {
public:
    explicit StrokeBatch(float halfWidth)
        : halfWidth(halfWidth),
          asLines(!drawRecordingInstalled() && !SelectFigureStrokes::asQuadsAlways &&
                  kit::linesCoverAsRectangles(2 * halfWidth)) {}
    ~StrokeBatch() { flush(); }
    StrokeBatch(const StrokeBatch&) = delete;
    StrokeBatch& operator=(const StrokeBatch&) = delete;

    bool lines() const { return asLines; }

    void add(ofVec2f a, ofVec2f b) {
        if (!asLines) {
            DrawHelper::drawSegment(a.x, a.y, b.x, b.y, halfWidth);
            return;
        }
        xyz.insert(xyz.end(), {a.x, a.y, 0, b.x, b.y, 0});
        st.insert(st.end(), {0.5f, 0, 0.5f, 1});
    }
    void flush() {
        quads.flush();
        if (xyz.empty()) return;
        const float widthBefore = kit::lineWidth();
        ofSetLineWidth(2 * halfWidth);
        kit::drawVertexArrays(GL_LINES, int(xyz.size() / 3), xyz.data(), st.data(), nullptr);
        ofSetLineWidth(widthBefore);
        xyz.clear();
        st.clear();
    }

private:
    float halfWidth;
    bool asLines;
    DrawBatch quads;
    // Kept from frame to frame: the arc figure sends thousands of segments.
    static inline std::vector<float> xyz, st;
};

// One segment in every copy round the centre, and its mirror image across the copy's axis. The
// copies that fall outside the window are not sent.
void drawCopies(StrokeBatch& strokes, ofVec2f centre, ofVec2f a, ofVec2f b, const CopyTurns& copies,
                float halfWidth) {
    const ofVec2f ma(a.x, -a.y), mb(b.x, -b.y);
    const float W = 2 * centre.x, H = 2 * centre.y;
    auto draw = [&](ofVec2f from, ofVec2f to) {
        if (!offWindow(from, to, halfWidth, W, H)) strokes.add(from, to);
    };
    for (const Turn& turn : copies.turns) {
        draw(centre + turn.apply(a), centre + turn.apply(b));
        draw(centre + turn.apply(ma), centre + turn.apply(mb));
    }
}

// The figure's segments in order, segment i from end(i, i) to end(i + 1, i), each in every copy:
// thousands of thin segments sent as one draw on each side of the textured segment and one for
// it. A segment whose every copy lies within `hidden` of the centre, under the chapter picture's
// opaque disc, is left out: the copies turn round the centre, so its ends tell. (One cut short
// where it passes under the disc would keep its visible part, but not its edges to the sample:
// its corners round to other points.) Through `underLayer` (when given) the textured segment's
// picture is switched on in the program. True when the segments went as lines.
template <class End>
bool drawFigureSegments(const SelectFigure& f, int segments, const CopyTurns& copies, float W, float H, float hidden,
                        ofShader* underLayer, End end) {
    const ofVec2f centre(W / 2, H / 2);
    const float halfWidth = figureHalfWidth * H;
    // A stroke's corners lie at most its half width beyond its ends.
    const float within = hidden - halfWidth;
    ofImage& ray = getImageBank().line1;
    setColour(f.colour);
    StrokeBatch strokes(halfWidth);
    for (int i = 0; i < segments; ++i) {
        const bool textured = i == f.texturedSegment;
        const ofVec2f a = end(i, i), b = end(i + 1, i);
        if (within > 0 && a.length() < within && b.length() < within) continue;
        if (textured) {
            strokes.flush();
            ray.bind();
            if (underLayer) underLayer->setUniform1f("textured", 1);
        }
        drawCopies(strokes, centre, a, b, copies, halfWidth);
        if (textured) {
            strokes.flush();
            ray.unbind();
            if (underLayer) underLayer->setUniform1f("textured", 0);
        }
    }
    return strokes.lines();
}

bool drawLineFigure(const SelectFigure& f, float W, float H, float t, float hidden, ofShader* underLayer) {
    const Turn spin(t * figureTurnRate);
    auto end = [&](int k, int) {
        ofVec2f p(f.points[k][0] * H, f.points[k][1] * H);
        p.y += lineFigureSway * H * float(std::sin(double(lineFigureSwayRate) * t * k));
        return spin.apply(p);
    };
    static const CopyTurns copies(lineFigureCopies, lineFigureCopyStep);
    return drawFigureSegments(f, lineFigurePointCount - 1, copies, W, H, hidden, underLayer, end);
}

bool drawArcFigure(const SelectFigure& f, float W, float H, float t, float hidden, ofShader* underLayer) {
    const Turn spin(t * figureTurnRate);
    // The segments from arcFigureFirstSwaying on sway, both their ends.
    auto end = [&](int k, int segment) {
        ofVec2f p = spin.apply(arcFigurePoint(k) * H);
        if (segment >= arcFigureFirstSwaying)
            p.y += f.swayAmplitude * H * float(std::sin(double(arcSwayRate) * t + double(arcSwayPhase) * k));
        return p;
    };
    static const CopyTurns copies(arcFigureCopies, arcFigureCopyStep);
    return drawFigureSegments(f, arcFigurePointCount - 1, copies, W, H, hidden, underLayer, end);
}

}  // namespace

void SelectFigureStrokes::draw(const SelectFigure& figure, float W, float H, float t, float hidden,
                               ofShader* underLayer) {
    if (figure.kind == FigureKind::Lines)
        lined = drawLineFigure(figure, W, H, t, hidden, underLayer);
    else
        lined = drawArcFigure(figure, W, H, t, hidden, underLayer);
}

ofVec2f arcFigurePoint(int k) {
    if (k >= arcFigurePointCount - 1) return {arcEndX, arcEndY};
    const float a = k * arcPointStep;
    const Turn turn(a);
    return {arcCentreX - arcRadius * turn.c, -arcRadius * turn.s};
}
