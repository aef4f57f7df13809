// The hub's geometry and laws without a window: the facade view against the mouse projection,
// the dome's height and tile corners, the pieces of a dome segment, the placed quads, the
// reflection map, the door glow, the boxes of the dome pass's tiles, and the intro's timeline
// from its two starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/DrawHelper.h"
#include "screens/HubDome.h"
#include "screens/HubFacade.h"
#include "screens/HubFrame.h"
#include "screens/HubHotspots.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"

namespace {

constexpr float afterIntro = 36;  // intro time once the zoom-out is complete
constexpr float fullTilt = 90;

// The facade point (a, b) of a w x h window.
ofVec3f facadePoint(double a, double b, int w, int h) {
    return ofVec3f(float(w) / 2 + float(a * h), 0, 0.06f * float(h) - float(b * h));
}

// Every point the player can point at matters: the parts and the door, the edges of the window.
TEST(HubView, ProjectingTheMouseIsTheExactInverseOfTheFacadeView) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{640, 360}, {1343, 756}};
    struct Point {
        const char* what;
        double a, b;
    };
    const Point points[] = {
        {"chapter 1's part", -0.642222, 0.473889}, {"chapter 5's part", 0.637222, 0.472083},
        {"chapter 6's part", 0.423334, 0.213333},  {"the door", -0.00127754, 0.400833},
        {"a minaret tip", -0.395945, -0.604722},    {"the ground at the axis", 0, 0.634},
        {"left of the window", -0.95, 0.2},         {"below the window", 0.3, 0.72},
    };
    for (const Size& size : sizes) {
        const HubView view = hubView(size.w, size.h, afterIntro, fullTilt, fullTilt);
        const float w = float(size.w), h = float(size.h);
        for (const Point& point : points) {
            SCOPED_TRACE(std::string(point.what) + " at " + std::to_string(size.w) + " x " + std::to_string(size.h));
            const ofVec3f p = facadePoint(point.a, point.b, size.w, size.h);
            const ofVec2f pixel = viewToPixel(view, p, size.w, size.h);
            EXPECT_NEAR(pixel.x, (p.x + 0.2f * w) / 1.4f, 1e-3);
            EXPECT_NEAR(pixel.y, (0.73f * h - p.z) / 1.4f, 1e-3);
            const ofVec3f back = projectToFacade(pixel.x, pixel.y, size.w, size.h);
            EXPECT_NEAR(back.x, p.x, 2e-3);
            EXPECT_EQ(back.y, 0);
            EXPECT_NEAR(back.z, p.z, 2e-3);
        }
        const ofVec3f topLeft = projectToFacade(0, 0, size.w, size.h);
        EXPECT_FLOAT_EQ(topLeft.x, w / 2 - 0.7f * w);
        EXPECT_FLOAT_EQ(topLeft.z, 0.73f * h);
        EXPECT_NEAR(projectToFacade(0, h, size.w, size.h).z, -0.67f * h, 1e-3);
    }
}

TEST(HubParts, PartAndChapterNumbersConvertBothWays) {
    for (int part = 0; part < hubPartCount; ++part) EXPECT_EQ(hubChapterPart(hubPartChapter(part)), part);
    for (int chapter = 1; chapter <= 6; ++chapter) EXPECT_EQ(hubPartChapter(hubChapterPart(chapter)), chapter);
    for (int chapter : {0, 7, -1}) EXPECT_EQ(hubChapterPart(chapter), -2) << chapter;
    for (int part : {6, -1}) EXPECT_EQ(hubPartChapter(part), -2) << part;
    // The picks follow the shell's order: chapters 1, 2, 3, 5, 4, 6.
    const int chapterOfPick[] = {0, 1, 2, 3, 5, 4, 6};
    for (int part = 0; part < hubPartCount; ++part)
        EXPECT_EQ(chapterOfPick[hubPartRows[part].pick], hubPartRows[part].chapter) << part;
}

TEST(HubDomeShape, HeightRisesWithTheIntroAndFallsToTheRim) {
    constexpr int w = 640, h = 360;
    constexpr float cx = 320, cy = 180, radius = 100;
    struct Case {
        const char* what;
        float t, dx, r, height;
    };
    const Case cases[] = {
        {"before it rises", 5.9f, 0, radius, 0},
        {"half risen", 6.25f, 0, radius, 75},
        {"full at the centre", 7, 0, radius, 150},
        {"an eighth in from the rim", 7, 87.5f, radius, 75},
        {"on the rim", 7, 100, radius, 0},
        {"outside", 7, 130, radius, 0},
        {"a dome of no radius", 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const float height = domeHeight(cx + c.dx, cy, c.t, c.r, w, h);
        EXPECT_TRUE(std::isfinite(height)) << c.what;
        EXPECT_NEAR(height, c.height, 1e-3) << c.what;
    }
    // The centre is the window's integer middle.
    EXPECT_NEAR(domeHeight(160, 90, 7, radius, 321, 181), 150, 1e-3);
}

TEST(HubDomeShape, TileCornersLieOnStraightEdgesAndBuildTheSectorPattern) {
    EXPECT_EQ(domeTileCorner(100, 0, 0, 45).x, 100);
    EXPECT_NEAR(domeTileCorner(100, 0, 0, 45).y, 0, 1e-4);
    ofVec2f c1 = domeTileCorner(100, 0, 1, 45), c3 = domeTileCorner(100, 0, 3, 45);
    EXPECT_NEAR(c1.x, 115.16, 0.01);
    EXPECT_NEAR(c1.y, 15.16, 0.01);
    EXPECT_NEAR(c3.x, 170.71, 0.01);
    EXPECT_NEAR(c3.y, 70.71, 0.01);
    // An edge parallel to the ray has no corner: the point itself comes back, finite.
    ofVec2f parallel = domeTileCorner(100, 0, 2, 15);
    EXPECT_EQ(parallel.x, 100);
    EXPECT_EQ(parallel.y, 0);

    // The dome's own corners at H = 1000: a then b meet where three steps of a's edge end, and
    // the dome reaches two steps along P's edge.
    const float h = 1000;
    const ofVec2f a(0.072f * h, 0), b = ofVec2f(std::cos(float(M_PI / 4)), std::sin(float(M_PI / 4))) * (0.072f * h);
    const ofVec2f p = a + b;
    const ofVec2f t3 = domeTileCorner(a.x, a.y, 3, 45);
    EXPECT_NEAR(t3.x, p.x, 0.01);
    EXPECT_NEAR(t3.y, p.y, 0.01);
    EXPECT_NEAR(p.length(), 133.0, 0.1);
    EXPECT_NEAR((domeTileCorner(p.x, p.y, 3, 65) - p).length(), 75.4, 0.1);
    EXPECT_NEAR(domeTileCorner(p.x, p.y, 2, 65).length(), 157.4, 0.1);
}

TEST(HubDomeShape, ASegmentOnTheDomeIsCutIntoPiecesThatFollowItWithinAQuarterOfAPixel) {
    constexpr int w = 640, h = 360;
    const ofVec3f offset(0, 0, 1);
    const auto same = [](ofVec3f p, ofVec3f q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    const auto joined = [&](const std::vector<DomePiece>& pieces, ofVec3f from, ofVec3f to) {
        if (pieces.empty() || !same(pieces.front().a, from) || !same(pieces.back().b, to)) return false;
        for (size_t i = 1; i < pieces.size(); ++i)
            if (!same(pieces[i].a, pieces[i - 1].b)) return false;
        return true;
    };
    // Flat dome (t before the rise): the pieces' height is the doubled offset alone, and a piece
    // spans at most 16 samples of 4 pixels.
    const ofVec3f from(10, 20, 0), to(10 + 12.2f, 20, 0), far(10 + 100, 20, 0);
    const std::vector<DomePiece> shortLine = domeSegmentPieces(from, to, offset, 0, 100, w, h);
    const ofVec3f lift(0, 0, 2);
    EXPECT_TRUE(joined(shortLine, from + lift, to + lift)) << "the offset counts twice";
    EXPECT_EQ(shortLine.size(), 1u);
    const std::vector<DomePiece> longLine = domeSegmentPieces(from, far, offset, 0, 100, w, h);
    EXPECT_TRUE(joined(longLine, from + lift, far + lift));
    EXPECT_EQ(longLine.size(), 2u) << "25 samples, at most 16 to a piece";
    EXPECT_TRUE(domeSegmentPieces(from, from, offset, 0, 100, w, h).empty());

    // Risen, from the top out past the foot at 100 pixels: every end sits on the dome, and every
    // sample of the line lies within a quarter of a pixel of the piece over it; off the dome the
    // line is flat, one piece.
    const ofVec3f centre(320, 180, 0), out = centre + ofVec3f(130, 0, 0);
    const auto onDome = [&](float x) { return ofVec3f(x, 180, domeHeight(x, 180, 7, 100, w, h) + 2); };
    const std::vector<DomePiece> risen = domeSegmentPieces(centre, out, offset, 7, 100, w, h);
    EXPECT_TRUE(joined(risen, onDome(centre.x), onDome(out.x)));
    for (const DomePiece& piece : risen) EXPECT_FLOAT_EQ(piece.b.z, onDome(piece.b.x).z);
    for (float x = centre.x; x <= out.x; x += 4) {
        const auto over = std::find_if(risen.begin(), risen.end(), [&](const DomePiece& p) { return p.b.x >= x; });
        ASSERT_NE(over, risen.end());
        const float chord = over->a.z + (over->b.z - over->a.z) * (x - over->a.x) / (over->b.x - over->a.x);
        EXPECT_NEAR(chord, onDome(x).z, 0.25f + 1e-3f) << "at " << x - centre.x << " pixels out";
    }
    EXPECT_EQ(std::count_if(risen.begin(), risen.end(), [&](const DomePiece& p) { return p.a.x >= centre.x + 100; }),
              1);
    EXPECT_LT(risen.size(), 20u) << "the flatter middle in longer pieces than the foot's";

    struct Half {
        int half;
        float y0, y1;
        bool draws;
    };
    const Half halves[] = {
        {DomeHalf::Upper, 100, 200, true}, {DomeHalf::Upper, 200, 179, true}, {DomeHalf::Upper, 180, 200, false},
        {DomeHalf::Lower, 180, 200, true}, {DomeHalf::Lower, 179, 300, false}, {DomeHalf::Both, 0, 360, true},
    };
    for (const Half& c : halves)
        EXPECT_EQ(domeHalfDraws(c.half, c.y0, c.y1, h), c.draws) << c.half << " " << c.y0 << " " << c.y1;
}

// The ground a quad covers, corners in order (a shoelace area over x and y).
float quadArea(const DrawRecording::Vertex* q) {
    float twice = 0;
    for (int k = 0; k < 4; ++k) twice += q[k].x * q[(k + 1) % 4].y - q[(k + 1) % 4].x * q[k].y;
    return std::fabs(twice) / 2;
}

// A tile lies on the dome as its grid of cells, or flat on the ground as one quad: the cells on
// the dome go out exactly as they are, and a flat tile covers the same ground as its cells.
TEST(HubDomeShape, ATileKeepsItsCellsOnTheDomeAndMergesItsFlatOnes) {
    const ofVec3f p0(0, 0, 0), p1(0, 40, 0), p2(60, 50, 0), p3(50, 0, 0);  // a skewed tile
    constexpr int n = domeTileCuts;
    constexpr size_t cellCount = size_t(n) * size_t(n);
    struct Case {
        const char* what;
        std::function<float(float, float)> height;
        size_t maxQuads;
    };
    const Case cases[] = {
        {"on the ground", [](float, float) { return 0.0f; }, 1},
        {"all on the dome", [](float x, float y) { return 1 + x + y; }, cellCount},
        {"the dome over its left third", [](float x, float) { return x < 20 ? 20 - x : 0.0f; }, cellCount},
        {"the dome under one corner", [](float x, float y) { return x + y < 10 ? 5.0f : 0.0f; }, cellCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawRecording::Vertex> quads = domeTileQuads(p0, p1, p2, p3, c.height);
        EXPECT_LE(domeTileMesh(p0, p1, p2, p3, c.height).points.size(), size_t(n + 1) * size_t(n + 1)) << "cells share their corners";
        ASSERT_EQ(quads.size() % 4, 0u);
        EXPECT_LE(quads.size() / 4, c.maxQuads);
        // The reference: every cell on its own, as the tile would be without merging.
        std::vector<DrawRecording::Vertex> cells;
        float flatArea = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                DrawRecording::Vertex q[4];
                const int corner[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
                bool flat = true;
                for (int k = 0; k < 4; ++k) {
                    const float u = float(corner[k][1]) / n, v = float(corner[k][0]) / n;
                    const ofVec3f e = p0 + (p3 - p0) * u, f = p1 + (p2 - p1) * u, g = e + (f - e) * v;
                    q[k].x = g.x;
                    q[k].y = g.y;
                    q[k].z = c.height(g.x, g.y);
                    flat = flat && q[k].z == 0;
                }
                if (flat)
                    flatArea += quadArea(q);
                else
                    cells.insert(cells.end(), q, q + 4);
            }
        std::vector<DrawRecording::Vertex> lifted;
        float mergedArea = 0;
        for (size_t k = 0; k < quads.size(); k += 4) {
            const bool flat = quads[k].z == 0 && quads[k + 1].z == 0 && quads[k + 2].z == 0 && quads[k + 3].z == 0;
            if (flat)
                mergedArea += quadArea(&quads[k]);
            else
                lifted.insert(lifted.end(), quads.begin() + long(k), quads.begin() + long(k) + 4);
        }
        EXPECT_NEAR(mergedArea, flatArea, 1e-2) << "the flat quads cover the flat cells' ground";
        ASSERT_EQ(lifted.size(), cells.size()) << "every cell on the dome is kept";
        for (size_t k = 0; k < cells.size(); ++k) {
            EXPECT_EQ(lifted[k].x, cells[k].x);
            EXPECT_EQ(lifted[k].y, cells[k].y);
            EXPECT_EQ(lifted[k].z, cells[k].z);
        }
    }
}

class HubQuads : public ::testing::Test {
protected:
    DrawRecording rec;
    void SetUp() override { setDrawRecording(&rec); }
    void TearDown() override { setDrawRecording(nullptr); }
};

TEST_F(HubQuads, FacadeQuadsLieInTheFacadePlaneAndNegativeSizesMirrorThem) {
    drawFacadeQuad(100, 0, 50, 20, 10, 1, 1, 90);
    ASSERT_EQ(rec.batches.size(), 1u);
    ASSERT_EQ(rec.batches[0].vertices.size(), 4u);
    EXPECT_NEAR(rec.batches[0].vertices[0].x, 95, 1e-4);
    EXPECT_NEAR(rec.batches[0].vertices[0].z, 60, 1e-4);
    for (const DrawRecording::Vertex& v : rec.batches[0].vertices) EXPECT_EQ(v.y, 0);

    // Drawn with both sizes negative, as the hub draws its pictures: the picture's top-left
    // texel lands top right (z up), so the picture shows upright and mirrored.
    rec.batches.clear();
    drawFacadeQuad(100, 0, 50, -20, -10, 1, 1, 0);
    const DrawRecording::Vertex& first = rec.batches.at(0).vertices.at(0);
    EXPECT_EQ(first.s, 0);
    EXPECT_EQ(first.t, 0);
    EXPECT_EQ(first.x, 110);
    EXPECT_EQ(first.z, 55);
}

TEST_F(HubQuads, RippleStripsKeepTheirTopEdgeAndSwayTheOthers) {
    constexpr float windowHeight = 360;
    drawRippleQuad(200, 0, 50, 100, 30, 2048, 103, 3, windowHeight);
    ASSERT_EQ(rec.batches.size(), 1u);
    const std::vector<DrawRecording::Vertex>& v = rec.batches[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    const float s = ofGetElapsedTimef();
    for (int strip = 0; strip < 3; ++strip) {
        SCOPED_TRACE("strip " + std::to_string(strip));
        const DrawRecording::Vertex* q = &v[size_t(strip) * 4];
        const auto shift = [&](int edge) {
            return edge == 0 ? 0.0f : float(std::cos(double(edge - 2 * s))) * windowHeight * -0.003f;
        };
        EXPECT_NEAR(q[0].x, 150 + shift(strip), 1e-4);
        EXPECT_NEAR(q[1].x, 250 + shift(strip), 1e-4);
        EXPECT_NEAR(q[2].x, 250 + shift(strip + 1), 1e-4);
        EXPECT_NEAR(q[0].z, 35 + 10 * strip, 1e-4);
        EXPECT_NEAR(q[3].z, 45 + 10 * strip, 1e-4);
        EXPECT_FLOAT_EQ(q[1].s, 2048);
        EXPECT_NEAR(q[3].t, 103.0f * float(strip + 1) / 3, 1e-3);
    }
    EXPECT_EQ(v[0].x, 150) << "the top edge stays on the facade's base line";
    rec.batches.clear();
    drawRippleQuad(200, 0, 50, 100, 30, 2048, 103, 0, windowHeight);
    EXPECT_TRUE(rec.batches.at(0).vertices.empty());
}

TEST(HubReflection, TheFacadeMapsOntoTheReflectionUpsideDownAndSqueezed) {
    constexpr float w = 1343, h = 756, wr = 2048;
    const ofVec2f base = facadeToReflection(ofVec3f(w / 2, 0, -0.575f * h), wr, w, h);
    EXPECT_NEAR(base.x, wr / 2, 1e-3);
    EXPECT_NEAR(base.y, 0, 1e-3);
    const ofVec2f high = facadeToReflection(ofVec3f(w / 2 - 1.2425f * h, 0, -0.575f * h + 100), wr, w, h);
    EXPECT_NEAR(high.x, 0, 1e-2) << "the facade's left end is the picture's left edge: not mirrored";
    EXPECT_NEAR(high.y, 25, 1e-3) << "higher is further down, at a quarter";
    // No picture or no window: nothing to divide by.
    const ofVec2f none = facadeToReflection(ofVec3f(w / 2, 0, 0), 0, w, h);
    EXPECT_EQ(none.x, 0);
    const ofVec2f flat = facadeToReflection(ofVec3f(10, 0, 10), wr, 0, 0);
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
}

// The copies' alpha goes negative as it fades; it must show nothing then, not wrap round.
TEST(HubDoor, GlowCopiesSpreadFadeAndVanishWithoutWrapping) {
    struct Case {
        float glow;
        int copy, alpha;
        float scale;
    };
    const Case cases[] = {
        {0, 0, 105, 1}, {0, 19, 48, 8.22f}, {0.9f, 5, 1, 1.078f}, {0.9f, 6, 0, 1.113f}, {0.9f, 19, 0, 2.129f},
        {1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doorGlowCopyAlpha(c.copy, c.glow), c.alpha) << "glow " << c.glow << " copy " << c.copy;
        EXPECT_NEAR(doorGlowCopyScale(c.copy, c.glow), c.scale, 0.01) << "glow " << c.glow << " copy " << c.copy;
    }
    for (int copy = 0; copy < doorGlowCopies; ++copy) {
        EXPECT_GE(doorGlowCopyAlpha(copy, 0.95f), 0);
        EXPECT_LE(doorGlowCopyAlpha(copy, 0.95f), 105);
    }
}

// The dome pass clears and shows the tiles it marks as boxes: every marked pixel lies in one box
// and only one, no other pixel in any, the last column and row cut at the buffer's edge; tiles
// marked by the pass before are joined in, and a grid of another size joins in every tile.
TEST(HubDomeCells, TheBoxesOfTheMarkedTilesCoverThemOnceAndNothingElse) {
    constexpr int w = 70, h = 50, side = InkedTiles::tileSize;
    struct Case {
        const char* what;
        std::vector<PixelBox> marks, before;
        int beforeW;
    };
    const Case cases[] = {
        {"nothing", {}, {}, w},
        {"one pixel", {{20, 20, 21, 21}}, {}, w},
        {"a column of tiles", {{1, 0, 2, h}}, {}, w},
        {"a frame round the buffer", {{0, 0, w, 1}, {0, h - 1, w, h}, {0, 0, 1, h}, {w - 1, 0, w, h}}, {}, w},
        {"an L and a stray tile", {{0, 0, 40, 10}, {0, 0, 10, 40}, {60, 40, 70, 50}}, {}, w},
        {"joined with the last pass's", {{0, 0, 5, 5}}, {{40, 30, 41, 31}}, w},
        {"joined with a grid of another size", {{0, 0, 5, 5}}, {{0, 0, 1, 1}}, w + side},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InkedTiles tiles, before;
        tiles.reset(w, h);
        before.reset(c.beforeW, h);
        for (const PixelBox& b : c.marks) tiles.mark(b.x0, b.y0, b.x1, b.y1);
        for (const PixelBox& b : c.before) before.mark(b.x0, b.y0, b.x1, b.y1);
        tiles.join(before);
        const bool everyTile = c.beforeW != w;
        const auto marked = [&](int x, int y) {
            const auto hits = [&](const std::vector<PixelBox>& boxes) {
                for (const PixelBox& b : boxes)
                    if (x / side >= b.x0 / side && x / side <= (b.x1 - 1) / side && y / side >= b.y0 / side &&
                        y / side <= (b.y1 - 1) / side)
                        return true;
                return false;
            };
            return everyTile || hits(c.marks) || hits(c.before);
        };
        std::vector<PixelBox> boxes;
        tiles.boxes(boxes);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int holding = 0;
                for (const PixelBox& b : boxes) holding += x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                wrong += holding != (marked(x, y) ? 1 : 0);
            }
        EXPECT_EQ(wrong, 0);
        for (const PixelBox& b : boxes) {
            EXPECT_TRUE(b.x0 < b.x1 && b.y0 < b.y1 && b.x1 <= w && b.y1 <= h) << "an empty or overhanging box";
        }
        if (std::string(c.what) == "a column of tiles") {
            EXPECT_EQ(boxes.size(), 1u) << "a column is one box";
        }
    }
}

// A view gone bad (a frame time that is not a number) projects points to NaN and infinity: the
// box of what lands on the target stays inside it, where a NaN bound was converted to an int.
TEST(HubDomeCells, APointThatIsNotANumberLeavesTheBoxInsideTheTarget) {
    constexpr int w = 100, h = 80, margin = 2;
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* what;
        std::vector<ofVec2f> points;
        PixelBox want;
    };
    const Case cases[] = {
        {"only NaN", {{nan, nan}}, {0, 0, 0, 0}},
        {"NaN first", {{nan, 5}, {10, 10}}, {8, 8, 12, 12}},
        {"NaN after", {{10, 10}, {5, nan}}, {8, 8, 12, 12}},
        {"infinity", {{10, 10}, {inf, 20}}, {8, 8, w, 22}},
        {"minus infinity", {{10, 10}, {-inf, -inf}}, {0, 0, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointBounds bounds;
        for (const ofVec2f& p : c.points) bounds.add(p);
        const PixelBox b = bounds.pixels(margin, w, h);
        EXPECT_EQ(b.x0, c.want.x0);
        EXPECT_EQ(b.y0, c.want.y0);
        EXPECT_EQ(b.x1, c.want.x1);
        EXPECT_EQ(b.y1, c.want.y1);
    }
    const PixelBox whole = PointBounds{nan, nan, nan, nan, true}.pixels(margin, w, h);
    EXPECT_TRUE(whole.x0 == 0 && whole.y0 == 0 && whole.x1 == w && whole.y1 == h) << "bounds set to NaN cover the target";
}

TEST(HubDomeTimeline, RingsFadeInOneAfterAnotherAndStopAtFull) {
    float ringAlpha[hubRingCount] = {};
    float firstLit[hubRingCount], full[hubRingCount];
    for (int i = 0; i < hubRingCount; ++i) firstLit[i] = full[i] = 1e9f;
    constexpr float dt = 1.0f / 60;
    // Past t = 3 the clock jumps; the rings only ask whether their time has come.
    for (float t = -6.9f; t < 4; t += dt) {
        advanceRingAlphas(ringAlpha, t, dt);
        for (int i = 0; i < hubRingCount; ++i) {
            if (ringAlpha[i] > 0 && firstLit[i] > 1e8f) firstLit[i] = t;
            if (ringAlpha[i] >= 255 && full[i] > 1e8f) full[i] = t;
            ASSERT_LT(ringAlpha[i], 255 + ringFadeRate * dt) << "one step past full at most";
        }
    }
    for (int i = 0; i < hubRingCount; ++i) {
        EXPECT_GT(firstLit[i], ringThresholds[i]);
        EXPECT_LT(firstLit[i], ringThresholds[i] + 2 * dt);
        EXPECT_NEAR(full[i] - firstLit[i], 255 / ringFadeRate, 2 * dt);
        if (i > 0) {
            EXPECT_GT(firstLit[i], firstLit[i - 1]);
        }
    }
}

TEST(HubDomeTimeline, TheDomeTiltsAfterTheJumpAndItsBrightOutlineFadesAndReturns) {
    EXPECT_EQ(domeTiltAt(10), 0);
    EXPECT_NEAR(domeTiltAt(14), 67.5, 1e-3);
    EXPECT_EQ(domeTiltAt(18), 90);
    EXPECT_GT(domeTiltAt(12), domeTiltAt(11.5f));
    struct Case {
        float t, outer, inner;
    };
    const Case cases[] = {{3, 255, 255}, {9.5f, 127.5f, 191.25f}, {12, 0, 0}, {16.9f, 0, 0},
                          {18.5f, 127.5f, 255}, {25, 255, 255}};
    for (const Case& c : cases) {
        const BrightAlphas a = brightPassAlphas(c.t);
        EXPECT_NEAR(a.outer, c.outer, 1e-3) << c.t;
        EXPECT_NEAR(a.inner, c.inner, 1e-3) << c.t;
    }
    EXPECT_EQ(apexAlpha(60), 255);
    EXPECT_NEAR(apexAlpha(70), 85, 1e-3);
    EXPECT_EQ(apexAlpha(76), 0);
}

// The outline's build order: the centre block first, then the wing and the arch, the parts'
// frames and arches in tenths, the minarets last.
TEST(HubDomeTimeline, TheFacadeOutlineIsTracedInItsOrder) {
    const auto done = [](int stroke, float ip) { return strokeFraction(stroke, ip) == 1; };
    const auto started = [](int stroke, float ip) { return strokeFraction(stroke, ip) > 0; };
    for (int stroke = 1; stroke <= hubStrokeCount; ++stroke) {
        EXPECT_FALSE(started(stroke, 0)) << stroke;
        EXPECT_TRUE(done(stroke, 0.975f)) << stroke;
    }
    EXPECT_TRUE(done(1, 0.5f));
    EXPECT_FALSE(started(3, 0.5f));
    EXPECT_FALSE(started(4, 0.725f));
    EXPECT_TRUE(started(4, 0.73f));
    EXPECT_TRUE(done(5, 2.0f / 3 + 1e-4f));
    EXPECT_TRUE(done(6, 0.55f) && !started(8, 0.55f) && !started(10, 0.65f));
    EXPECT_TRUE(done(16, 0.81f) && done(17, 0.81f));
}

TEST(HubFacadeParts, TheCurrentPartRevealsInASecondAndTheOthersFadeBack) {
    constexpr float dt = 1.0f / 60;
    float rising = 0, falling = 1;
    int frames = 0;
    while (rising != 1 || falling != 0) {
        rising = advanceReveal(rising, true, dt);
        falling = advanceReveal(falling, false, dt);
        ASSERT_LT(++frames, 100);
    }
    EXPECT_NEAR(frames, 61, 1) << "a second, then exactly 1 and 0";
    EXPECT_EQ(advanceReveal(1, true, dt), 1);
    EXPECT_EQ(advanceReveal(0, false, dt), 0);
    // The fan of window copies contracts onto the part as it reveals.
    EXPECT_FLOAT_EQ(revealFanScale(9, 0), 1.9f);
    EXPECT_FLOAT_EQ(revealFanScale(9, 1), 1);
}

// The timeline from the two starts a player sees, frame by frame at 60 frames a second.
TEST(HubIntroTimeline, ContinueFadesTheSceneInWithinASecondAndNewGameRunsItAll) {
    struct Start {
        const char* name;
        float t0;  // intro time of the first frame
        float introProgress, layerAlpha, barFactor;
        int pauseAllowedFrom, pauseAllowedUntil;  // frames
    };
    const Start starts[] = {
        {"continue", 30, 1, 1, 0, 60, 62},
        {"new game", -6.9f, 0, 0, 1, 2420, 2450},
    };
    constexpr float dt = 1.0f / 60;
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        HubScreen hub;
        hub.introProgress = start.introProgress;
        hub.layerAlpha = start.layerAlpha;
        hub.barFactor = start.barFactor;
        hub.overlayDelay = -2;
        const float introStart = -start.t0;
        int frame = 0, barsGone = 0, outlineDone = 0, layerDone = 0;
        float elapsed = 0;
        while (hub.sceneAlpha <= pauseAllowedAbove) {
            ASSERT_LT(++frame, 3000) << "the scene never came";
            elapsed += dt;
            hub.introTime = introClock(elapsed, introStart);
            ASSERT_FALSE(hub.introTime > 3 && hub.introTime < 9) << "the clock skips 3 to 9";
            hub.advanceIntroTimeline(dt);
            if (!barsGone && hub.barFactor <= 0) barsGone = frame;
            if (!outlineDone && hub.introProgress == 1) outlineDone = frame;
            if (!layerDone && hub.layerAlpha >= 1) layerDone = frame;
            if (hub.sceneAlpha > 0) {
                ASSERT_EQ(hub.introProgress, 1) << "the outline finishes first";
                ASSERT_GE(hub.layerAlpha, 1) << "then the facade layer";
            }
        }
        EXPECT_GE(frame, start.pauseAllowedFrom);
        EXPECT_LE(frame, start.pauseAllowedUntil);
        EXPECT_LE(hub.barFactor, 0);
        if (start.introProgress == 0) {
            // 17 s of intro time reached after 17.9 s; then the bars go in 1.43 s, the outline in
            // 16.7 s and the facade layer in 5 s.
            EXPECT_NEAR(barsGone / 60.0, 17.9 + 1.43, 0.05);
            EXPECT_NEAR(outlineDone / 60.0, 17.9 + 16.67, 0.05);
            EXPECT_NEAR((layerDone - outlineDone) / 60.0, 5, 0.05);
        }
        hub.advanceIntroTimeline(dt);
        EXPECT_EQ(hub.sceneAlpha, 255) << "and no higher";
    }
}

}  // namespace
