// Where the title's mostly clear pictures are drawn: every pixel that filters ink from the picture
// must lie wholly inside one drawn part, as it lay inside the whole quad, and the parts must never
// overlap, or a pixel would be blended twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "screens/TitleInk.h"

namespace {

ofPixels picture(int w, int h, const std::function<bool(int x, int y)>& inked) {
    ofPixels p;
    p.allocate(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.setColor(x, y, inked(x, y) ? ofColor(200, 150, 40, 90) : ofColor(9, 9, 9, 0));
    return p;
}

// Whether a pixel centre at (s, t) of the picture filters any inked texel: the two columns and the
// two rows around it, clamped to the edges.
bool filtersInk(const ofPixels& p, float s, float t) {
    const float u = s * float(p.getWidth()) - 0.5f, v = t * float(p.getHeight()) - 0.5f;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int x = std::clamp(int(std::floor(u)) + dx, 0, p.getWidth() - 1);
            const int y = std::clamp(int(std::floor(v)) + dy, 0, p.getHeight() - 1);
            if (p.getColor(x, y).a > 0) return true;
        }
    return false;
}

struct InkCase {
    const char* what;
    int texW, texH;
    std::function<bool(int, int)> inked;

    bool anyInk() const {
        for (int y = 0; y < texH; ++y)
            for (int x = 0; x < texW; ++x)
                if (inked(x, y)) return true;
        return false;
    }
};

const std::vector<InkCase>& inkCases() {
    static const std::vector<InkCase> cases = {
        {"two spots and a line", 60, 30,
         [](int x, int y) { return (x == 20 && y == 12) || (x >= 41 && x <= 43 && y == 20) || y == 25; }},
        {"ink on every edge", 40, 24, [](int x, int y) { return x == 0 || y == 0 || x == 39 || y == 23; }},
        {"one texel in a corner", 32, 32, [](int x, int y) { return x == 31 && y == 31; }},
        {"nothing", 16, 16, [](int, int) { return false; }},
    };
    return cases;
}

}  // namespace

TEST(TitleInk, EveryPixelThatFiltersInkLiesWhollyInOneStretchAndNoStretchesOverlap) {
    struct Layout {
        const char* what;
        FlatQuad quad;
        int windowH, bandRows;
        float joinPixels;
    };
    const Layout layouts[] = {
        {"enlarged, cut off by the window's foot", {10.3f, 57.3f, 83}, 50, 8, 6},
        {"shrunk, wholly inside the window", {3.6f, 25.1f, 37}, 41, 4, 3},
        {"joined across wide gaps", {0, 40, 120}, 40, 16, 200},
    };
    for (const InkCase& c : inkCases()) {
        const ofPixels p = picture(c.texW, c.texH, c.inked);
        for (const Layout& l : layouts) {
            SCOPED_TRACE(std::string(c.what) + ", " + l.what);
            const FlatQuad& q = l.quad;
            const std::vector<InkStretch> stretches = inkedStretches(p, q, l.windowH, l.bandRows, l.joinPixels);
            const float h = q.bottom - q.top, w = q.width;
            for (const InkStretch& a : stretches) {
                EXPECT_LT(a.y0, a.y1);
                EXPECT_LT(a.s0, a.s1);
                EXPECT_GE(a.y0, q.top);
                EXPECT_LE(a.y1, std::min(q.bottom, float(l.windowH)));
                EXPECT_GE(a.s0, 0);
                EXPECT_LE(a.s1, 1);
                // A band ends on a quad edge or on whole rows counted from the window's foot.
                for (float edge : {a.y0, a.y1}) {
                    const bool quadEdge = edge == q.top || edge == q.bottom || edge == float(l.windowH);
                    const float fromFoot = float(l.windowH) - edge;
                    EXPECT_TRUE(quadEdge || std::fmod(fromFoot, float(l.bandRows)) == 0) << edge;
                }
                for (const InkStretch& b : stretches) {
                    if (&a == &b) continue;
                    const bool apart = a.y1 <= b.y0 || b.y1 <= a.y0 || a.s1 <= b.s0 || b.s1 <= a.s0;
                    EXPECT_TRUE(apart) << "stretches overlap at rows " << a.y0 << " and " << b.y0;
                }
            }
            for (int j = int(std::floor(q.top)); j < std::min(int(std::ceil(q.bottom)), l.windowH); ++j)
                for (int x = 0; x < int(std::ceil(w)); ++x) {
                    if (!filtersInk(p, (float(x) + 0.5f) / w, (float(j) + 0.5f - q.top) / h)) continue;
                    // The pixel's square as the whole quad covers it.
                    const float x0 = float(x) / w, x1 = std::min(float(x + 1) / w, 1.0f);
                    const float y0 = std::max(float(j), q.top), y1 = std::min(float(j + 1), q.bottom);
                    const bool held = std::any_of(stretches.begin(), stretches.end(), [&](const InkStretch& a) {
                        return a.s0 <= x0 && x1 <= a.s1 && a.y0 <= y0 && y1 <= a.y1;
                    });
                    EXPECT_TRUE(held) << "pixel " << x << ", " << j << " filters ink outside every stretch";
                }
            if (!c.anyInk()) {
                EXPECT_TRUE(stretches.empty()) << "stretches of a clear picture";
            }
        }
    }
}

// The turning ornament's outline must hold the reach of every inked texel with its margin to
// spare, inside the picture's own square, and its triangles must cover it once.
TEST(TitleInk, TheOutlineHoldsEveryInkedTexelsReachAndItsTrianglesCoverIt) {
    const InkCase blob{"a disc off the middle", 48, 40, [](int x, int y) {
                           return std::hypot(float(x) - 30, float(y) - 15) < 9;
                       }};
    const float margin = 2.5f;
    for (const InkCase& c : {inkCases()[0], inkCases()[2], inkCases()[3], blob}) {
        SCOPED_TRACE(c.what);
        const ofPixels p = picture(c.texW, c.texH, c.inked);
        for (int directions : {4, 8, 13}) {
            SCOPED_TRACE(directions);
            const std::vector<ofVec2f> outline = inkOutline(inkReach(p, directions), margin);
            ASSERT_EQ(outline.empty(), !c.anyInk());
            if (outline.empty()) continue;
            const std::size_t n = outline.size();
            double area = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const ofVec2f& a = outline[i];
                const ofVec2f& b = outline[(i + 1) % n];
                EXPECT_TRUE(a.x >= 0 && a.x <= 1 && a.y >= 0 && a.y <= 1);
                area += double(a.x) * b.y - double(b.x) * a.y;
            }
            // Each point at least `margin` texels inside every edge, but for the edges along the
            // picture's border, where the quad itself ends.
            const auto clearOfEdges = [&](float u, float v) {
                for (std::size_t i = 0; i < n; ++i) {
                    const double ax = outline[i].x * c.texW, ay = outline[i].y * c.texH;
                    const double bx = outline[(i + 1) % n].x * c.texW, by = outline[(i + 1) % n].y * c.texH;
                    const double length = std::hypot(bx - ax, by - ay);
                    const double inward = ((bx - ax) * (v - ay) - (by - ay) * (u - ax)) / length * (area > 0 ? 1 : -1);
                    const bool border = (ax == bx && (ax == 0 || ax == c.texW)) || (ay == by && (ay == 0 || ay == c.texH));
                    if (inward < (border ? 0 : margin) - 1e-3) return false;
                }
                return true;
            };
            for (int y = 0; y < c.texH; ++y)
                for (int x = 0; x < c.texW; ++x) {
                    if (!c.inked(x, y)) continue;
                    // Filtering reaches a texel from within one texel of its centre, across and down.
                    for (float dy : {-1.0f, 1.0f})
                        for (float dx : {-1.0f, 1.0f}) {
                            const float u = std::clamp(float(x) + 0.5f + dx, 0.0f, float(c.texW));
                            const float v = std::clamp(float(y) + 0.5f + dy, 0.0f, float(c.texH));
                            EXPECT_TRUE(clearOfEdges(u, v)) << x << ", " << y;
                        }
                }
            const std::vector<unsigned> triangles = zigzagTriangles(int(n));
            ASSERT_EQ(triangles.size(), 3 * (n - 2));
            double covered = 0;
            for (std::size_t k = 0; k < triangles.size(); k += 3) {
                ASSERT_TRUE(triangles[k] < n && triangles[k + 1] < n && triangles[k + 2] < n);
                const ofVec2f a = outline[triangles[k]], b = outline[triangles[k + 1]], d = outline[triangles[k + 2]];
                covered += std::fabs(double(b.x - a.x) * (d.y - a.y) - double(d.x - a.x) * (b.y - a.y));
            }
            EXPECT_NEAR(covered, std::fabs(area), 1e-5) << "the triangles overlap or leave a gap";
        }
    }
}
