// The motion tracks as written: exact counts of finite numbers, and motions for which each
// chapter-1 level works; the hint pictures traced from the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "pure/data_support.h"

using namespace datatest;

namespace {

constexpr double pi = 3.14159265358979323846;
double rad(double d) { return d * pi / 180; }

// Serves as a point and as an offset from one; the unit and the direction of y depend on the track
// being read.
struct P {
    double x, y;
};
P add(P a, P b) { return {a.x + b.x, a.y + b.y}; }
// Clockwise on screen by a degrees: y-down and y-up units.
P turnDown(P p, double a) { return {p.x * std::cos(rad(a)) - p.y * std::sin(rad(a)), p.x * std::sin(rad(a)) + p.y * std::cos(rad(a))}; }
// The same as turnDown with the angle negated. Turning (1, 0) by 90 gives (0, -1) here and (0, 1)
// in turnDown, and both lie below the origin in their own units.
P turnUp(P p, double a) { return {p.x * std::cos(rad(a)) + p.y * std::sin(rad(a)), -p.x * std::sin(rad(a)) + p.y * std::cos(rad(a))}; }
double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// std::remainder measures to the nearest multiple, from either side: 89.9999 gives -0.0001 and
// passes, where fmod would leave 89.9999.
bool multipleOf90(double a) { return std::fabs(std::remainder(a, 90.0)) < 1e-3; }

// The corners of a rectangle of w x h centred at c, turned by a (y-down or y-up rule).
std::array<P, 4> corners(P c, double w, double h, double a, bool yUp) {
    std::array<P, 4> out;
    // The corners go round the rectangle in order. overlap depends on this, as it takes each
    // corner and the next as an edge.
    const P local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (int i = 0; i < 4; ++i) out[size_t(i)] = add(c, yUp ? turnUp(local[i], a) : turnDown(local[i], a));
    return out;
}

// Depth of overlap of two convex quadrilaterals by separating axes (0 when they only touch).
double overlap(const std::array<P, 4>& a, const std::array<P, 4>& b) {
    // Starts far above any real depth, so the first axis replaces it. The shapes' edges must not
    // have zero length, since each is divided by its length below.
    double least = 1e9;
    for (const auto* poly : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            P e{(*poly)[size_t((i + 1) % 4)].x - (*poly)[size_t(i)].x, (*poly)[size_t((i + 1) % 4)].y - (*poly)[size_t(i)].y};
            double len = std::hypot(e.x, e.y);
            // The edge's normal, scaled to length 1 so that depths come out in the track's own
            // units.
            P axis{-e.y / len, e.x / len};
            double a0 = 1e9, a1 = -1e9, b0 = 1e9, b1 = -1e9;
            for (const P& p : a) { double d = p.x * axis.x + p.y * axis.y; a0 = std::min(a0, d); a1 = std::max(a1, d); }
            for (const P& p : b) { double d = p.x * axis.x + p.y * axis.y; b0 = std::min(b0, d); b1 = std::max(b1, d); }
            // The shared length of the two shadows on this axis, negative if there is a gap. Unit
            // squares set 0.9 apart along x cover -0.5 to 0.5 and 0.4 to 1.4, which share 0.1;
            // along y they share 1, so the least is 0.1.
            least = std::min(least, std::min(a1, b1) - std::max(a0, b0));
        }
    // A single axis with a gap proves the shapes apart, and its negative value becomes 0.
    return std::max(0.0, least);
}

bool insideRect(P p, P c, double w, double h, double a) {
    // Turns the point back by the rectangle's angle instead of turning the rectangle, so that
    // plain comparisons with the half sizes are enough. A point on the border counts as inside.
    P local = turnDown({p.x - c.x, p.y - c.y}, -a);
    return std::fabs(local.x) <= w / 2 && std::fabs(local.y) <= h / 2;
}

// ---- counts ----

TEST(DataTracks, EachHoldsExactlyItsCountOfFiniteNumbersOneTriplePerLine) {
    for (const datagen::Entry& e : datagen::catalogueEntries) {
        if (e.kind != datagen::Kind::Track) continue;
        SCOPED_TRACE(e.path);
        bool clean = false;
        std::vector<double> v = readNumbers(gamePath(e.path), clean);
        EXPECT_TRUE(clean) << "something other than a number";
        // Three numbers for each body in each frame: nine bodies over 500 frames make 13500
        // numbers on 4500 lines.
        ASSERT_EQ(v.size(), size_t(3) * e.bodies * e.frames);
        // strtod accepts words such as "nan" and "inf", so these would pass as clean and have to
        // be caught here.
        for (double d : v) ASSERT_TRUE(std::isfinite(d) && std::fabs(d) < 1e5) << d;
        std::string text = readFile(gamePath(e.path));
        // Counting line feeds also demands one after the last line.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), long(e.bodies) * e.frames);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find(','), std::string::npos) << "decimal comma";
    }
}

// ---- level 2: the tumbling square ----

TEST(DataTracks, TumblingSquareRestsSquareOnTheFloorAndTumblesRight) {
    auto t = readTrack("Level12.txt");
    ASSERT_EQ(t.size(), 310u);
    // Screen units with y down, so the square's lowest edge is its centre plus half, and resting
    // on the floor puts the centre at 543.36.
    const double half = 76.8, floorY = 620.16;
    // At rest (frame 0) the answer corner is a true corner: angle a multiple of 90.
    EXPECT_TRUE(multipleOf90(t[0].a));
    EXPECT_NEAR(t[0].x, 760.0, 1e-3);
    EXPECT_NEAR(t[0].y + half, floorY, 1e-3);
    // The left edge starts at 760 - 76.8 = 683.2.
    EXPECT_GT(t[0].x - half, 667.6) << "clear of the static box";
    EXPECT_TRUE(multipleOf90(t[309].a));
    EXPECT_NEAR(t[309].y + half, floorY, 1e-3);
    for (size_t f = 0; f < t.size(); ++f) {
        // All four corners are followed in every frame, because the lowest one changes as the
        // square turns.
        for (P c : corners({t[f].x, t[f].y}, 2 * half, 2 * half, t[f].a, false)) {
            EXPECT_LE(c.y, floorY + 1e-2) << "frame " << f << " sinks into the floor";
            EXPECT_GE(c.y, 154) << "frame " << f << " reaches the answer box";
            EXPECT_GE(c.x, 58);
            EXPECT_LE(c.x, 1308);
        }
        if (f) {
            // The angle is a running total. If it jumped from 360 to 0, a reader blending two
            // frames would spin the square backwards.
            EXPECT_GE(t[f].a, t[f - 1].a) << "angles run on, never wrap";
        }
    }
}

// ---- level 3: disc and dominoes ----

TEST(DataTracks, DominoDiscKeepsOneHeightAndStartsClearOfTheBars) {
    auto t = readTrack("Level13.txt");
    ASSERT_EQ(t.size(), 500u * 9);
    // A frame holds nine triples in a row, bars 0 to 7 and then the disc as body 8: the disc in
    // frame 2 is triple 2 * 9 + 8 = 26.
    auto at = [&](int f, int b) { return t[size_t(f) * 9 + b]; };
    for (int f = 0; f < 500; ++f) {
        EXPECT_NEAR(at(f, 8).y, 560.64, 1e-3) << "frame " << f;
        if (f) {
            // Equal positions are allowed, so the disc may stand still; the small margin absorbs
            // rounding.
            EXPECT_GE(at(f, 8).x, at(f - 1, 8).x - 1e-6) << "the disc never rolls back";
        }
    }
    // The point tested against each bar is the disc's centre.
    P disc{at(0, 8).x, at(0, 8).y};
    for (int b = 0; b < 8; ++b)
        EXPECT_FALSE(insideRect(disc, {at(0, b).x, at(0, b).y}, 30.72, 153.6, at(0, b).a)) << "bar " << b;
    // The disc rolls without slipping: its angle follows its distance.
    for (int f = 0; f < 500; f += 7)
        EXPECT_NEAR(rad(at(f, 8).a) * 61.44, at(f, 8).x - at(0, 8).x, 0.01) << "frame " << f;
}

TEST(DataTracks, DominoesFallIntoEachOtherWithoutOverlapAndRestAtFiftyFive) {
    auto t = readTrack("Level13.txt");
    ASSERT_EQ(t.size(), 500u * 9);
    // Gives a bar's corners in one frame, in the order that overlap needs.
    auto bar = [&](int f, int b) {
        const Triple& p = t[size_t(f) * 9 + b];
        return corners({p.x, p.y}, 30.72, 153.6, p.a, false);
    };
    // Samples every third frame and compares each bar with its right-hand neighbour in the
    // numbering, seven pairs for eight bars. Leaning bars touch, so a depth below half a unit is
    // allowed.
    for (int f = 0; f < 500; f += 3)
        for (int b = 0; b < 7; ++b) EXPECT_LT(overlap(bar(f, b), bar(f, b + 1)), 0.5) << "frame " << f << " bar " << b;
    for (int b = 0; b < 8; ++b) {
        EXPECT_NEAR(t[size_t(0) * 9 + b].a, 0, 1e-6);
        // The same angle at frame 478 and at the last frame shows that the bars have come to rest
        // by then.
        EXPECT_NEAR(t[size_t(478) * 9 + b].a, 55, 1e-3);
        EXPECT_NEAR(t[size_t(499) * 9 + b].a, 55, 1e-3);
    }
}

// ---- level 4: the linkage ----

TEST(DataTracks, LinkageRodZeroNeverTurnsAndTracesTheLowerHalfCircle) {
    auto t = readTrack("Level31S1.txt");
    ASSERT_EQ(t.size(), 861u * 2);
    // The crank turns about (683, 330), and rod 0's centre stays 40.98 below the joint at the
    // crank's end. The centre therefore traces the joint's circle moved down by 40.98.
    const P centre{683, 330 + 40.98};
    for (int f = 0; f < 861; ++f) {
        const Triple& r0 = t[size_t(f) * 2];
        // The fixed angle is what keeps the joint straight above rod 0's centre, which the sums
        // for rod 1 below rely on.
        EXPECT_NEAR(r0.a, 180, 1e-6) << "frame " << f;
        EXPECT_NEAR(dist({r0.x, r0.y}, centre), 81.96, 1e-3) << "frame " << f;
        // Rod 1 is the crank: its centre halfway from the pivot to rod 0's joint.
        const Triple& r1 = t[size_t(f) * 2 + 1];
        EXPECT_NEAR(r1.x, (683 + r0.x) / 2, 1e-3);
        // Subtracting 40.98 goes from rod 0's centre up to the joint. In frame 1 that is (330 +
        // 370.98 - 40.98) / 2 = 330, level with the pivot, so the crank lies flat.
        EXPECT_NEAR(r1.y, (330 + r0.y - 40.98) / 2, 1e-3);
    }
    // Shown from frame 1 to 500: from the right end, through the bottom, to the left end.
    EXPECT_NEAR(t[2].x, centre.x + 81.96, 1e-3);
    // With two rods to a frame, triple 2 is rod 0 in frame 1 and triple 1000 is rod 0 in frame
    // 500.
    EXPECT_NEAR(t[2].y, centre.y, 1e-3);
    EXPECT_NEAR(t[1000].x, centre.x - 81.96, 1e-3);
    // y runs down, so a value no smaller than the centre's means the lower half.
    for (int f = 1; f <= 500; ++f) EXPECT_GE(t[size_t(f) * 2].y, centre.y - 1e-3) << "frame " << f;
    EXPECT_GT(t[size_t(250) * 2].y, centre.y + 81.9) << "the bottom, halfway";
}

// ---- level 6: the stair ----

std::array<P, 4> squareAt(const std::vector<Triple>& t, int f, int b) {
    const Triple& p = t[size_t(f) * 6 + b];
    // Six unit squares to a frame, with y up, unlike the tracks of levels 2 to 4.
    return corners({p.x, p.y}, 1, 1, p.a, true);
}

TEST(DataTracks, StairAnswerCornerRestsOnTheFloorClearOfTheOthers) {
    auto t = readTrack("5.txt");
    ASSERT_EQ(t.size(), 360u * 6);
    const Triple& climber = t[size_t(20) * 6 + 1];
    EXPECT_TRUE(multipleOf90(climber.a));
    // The lower-left corner at angle 0, carried round with the square. By frame 20 the turn may
    // have brought it to another side, so it is worked out from the angle.
    P corner = add({climber.x, climber.y}, turnUp({-0.5, -0.5}, climber.a));
    EXPECT_NEAR(corner.x, -3, 1e-3);
    EXPECT_NEAR(corner.y, -2.5, 1e-3);
    for (int b : {0, 2, 3, 4, 5}) {
        const Triple& o = t[size_t(20) * 6 + b];
        // Nearest point of an upright unit square to the corner.
        double dx = std::max(0.0, std::fabs(corner.x - o.x) - 0.5), dy = std::max(0.0, std::fabs(corner.y - o.y) - 0.5);
        EXPECT_GE(std::hypot(dx, dy), 1 - 1e-3) << "square " << b;
    }
}

TEST(DataTracks, StairSquaresNeverOverlapAndHoldTheirUnshownFrames) {
    auto t = readTrack("5.txt");
    ASSERT_EQ(t.size(), 360u * 6);
    // Compares all 15 pairs in each frame. ASSERT stops at the first overlap, so one bad stretch
    // does not fill the log.
    for (int f = 0; f < 360; ++f)
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                ASSERT_LT(overlap(squareAt(t, f, a), squareAt(t, f, b)), 0.01) << "frame " << f << ": " << a << ", " << b;
    for (int b = 0; b < 6; ++b) {
        // Frames 0 and 19 must match frame 20 in height, and frames 311 and 359 must match frame
        // 310 across, so reading just outside the shown range brings no jump.
        for (int f : {0, 19}) EXPECT_NEAR(t[size_t(f) * 6 + b].y, t[size_t(20) * 6 + b].y, 1e-6);
        for (int f : {311, 359}) EXPECT_NEAR(t[size_t(f) * 6 + b].x, t[size_t(310) * 6 + b].x, 1e-6);
    }
    for (int b = 2; b < 6; ++b) EXPECT_NEAR(t[size_t(200) * 6 + b].x, t[size_t(20) * 6 + b].x, 1e-6) << "the stair stays";
}

// ---- level 7: the rolling disc ----

TEST(DataTracks, RollingDiscsTouchButNeverOverlapAndRollWithoutSlipping) {
    auto t = readTrack("6.txt");
    ASSERT_EQ(t.size(), 460u * 6);
    auto at = [&](int f, int b) { return t[size_t(f) * 6 + b]; };
    // Each disc has radius 0.5, so centres 1 apart mean touching and anything less means overlap.
    for (int f = 0; f < 460; ++f)
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                ASSERT_GE(dist({at(f, a).x, at(f, a).y}, {at(f, b).x, at(f, b).y}), 1 - 1e-3) << "frame " << f;
    // Rolling without slipping: the turn (times the radius 0.5) is the distance the centre runs.
    // A frame's chord may cut a corner where the disc climbs onto a bump, never the other way.
    double turned = 0, travelled = 0;
    // Starts at 2 because each step looks back one frame and frame 1 is the resting start.
    for (int f = 2; f <= 455; ++f) {
        double moved = dist({at(f, 1).x, at(f, 1).y}, {at(f - 1, 1).x, at(f - 1, 1).y});
        // Degrees become an arc on the rim: a turn of 3.6 degrees is 0.0628 radians, or 0.0314
        // along the ground.
        double rolled = rad(at(f, 1).a - at(f - 1, 1).a) * 0.5;
        EXPECT_GE(rolled, moved - 3e-4) << "frame " << f << " slides";  // 4-decimal rounding
        EXPECT_LE(rolled, moved * 1.5 + 1e-4) << "frame " << f << " spins";
        turned += rolled;
        travelled += moved;
    }
    // The step checks allow extra turning where a chord cuts a corner. Over the whole run the two
    // sums must still agree within 1 %.
    EXPECT_NEAR(turned, travelled, 0.01 * travelled);
    EXPECT_NEAR(std::remainder(at(1, 1).a, 360.0), 0, 1e-6) << "at rest the top point is on top";
    EXPECT_NEAR(at(0, 1).x, at(1, 1).x, 1e-6);
    EXPECT_NEAR(at(459, 1).x, at(455, 1).x, 1e-6);
    // y runs up in this track, so the disc's top edge stays at or below 0.
    for (int f = 0; f < 460; ++f) EXPECT_LE(at(f, 1).y, -0.5 + 1e-6);
}

// ---- hints: drawn from the same motion as the tracks ----

struct Hint {
    const char* picture;
    // The units differ between hints. Only the shape matters, as the test scales each path to its
    // picture.
    std::vector<P> path;  // screen orientation (y down)
    // Sets the stroke width and the dash gap in pixels, independently of the path's own scale.
    double pxPerH;
};

// Follows one point fixed to a body from frame first to frame last, both included. offset is the
// point's place on the unturned body, and bodies is the number of triples in a frame.
std::vector<P> cornerPath(const char* file, int bodies, int body, int first, int last, P offset, bool yUp) {
    auto t = readTrack(file);
    std::vector<P> out;
    for (int f = first; f <= last; ++f) {
        const Triple& p = t[size_t(f) * bodies + body];
        P q = add({p.x, p.y}, yUp ? turnUp(offset, p.a) : turnDown(offset, p.a));
        // Pictures count rows downwards, so a y-up path is flipped after the turn, not before it.
        out.push_back(yUp ? P{q.x, -q.y} : q);
    }
    return out;
}

std::vector<P> epicyclePath() {
    std::vector<P> out;
    // 501 points for t from 0 to 5. In that time the large circle makes half a turn forwards and
    // the small one a turn and a half backwards, so the path runs from x = -0.125 to x = 0.125 and
    // both ends have y = 0.
    for (int i = 0; i <= 500; ++i) {
        double t = i * 0.01;
        out.push_back({0.15 * std::cos(rad(180 + 36 * t)) + 0.025 * std::cos(rad(-108 * t)),
                       0.15 * std::sin(rad(180 + 36 * t)) + 0.025 * std::sin(rad(-108 * t))});
    }
    return out;
}

std::vector<Hint> hints() {
    // The offsets choose the point followed: the lower-left corner in q12.png and ans6.png, the
    // disc's top in ans7.png. The signs of y differ because Level12.txt has y down and the other
    // two have y up.
    return {{"data/q12.png", cornerPath("Level12.txt", 1, 0, 0, 309, {-76.8, 76.8}, false), 216 / 0.135},
            {"data/ans6.png", cornerPath("5.txt", 6, 1, 20, 310, {-0.5, -0.5}, true), 256 / 0.17},
            {"data/ans7.png", cornerPath("6.txt", 6, 1, 1, 455, {0, 0.5}, true), 256 / 0.17},
            {"data/ans8.png", epicyclePath(), 256 / 0.17}};
}

TEST(DataHints, EachDashedPathFollowsItsAnswerPointAndFillsTheBox) {
    for (const Hint& h : hints()) {
        SCOPED_TRACE(h.picture);
        Png p = readPng(gamePath(h.picture));
        ASSERT_TRUE(p.ok);
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (P q : h.path) { x0 = std::min(x0, q.x); x1 = std::max(x1, q.x); y0 = std::min(y0, q.y); y1 = std::max(y1, q.y); }
        // Fits the path's bounding box into 84 % of the picture. The smaller of the two ratios is
        // used for both directions, which keeps the shape. The path must extend in both
        // directions, or this divides by zero.
        double s = std::min(0.84 * p.width / (x1 - x0), 0.84 * p.height / (y1 - y0));
        // Moves the middle of the path's box to the middle of the picture.
        auto toPx = [&](P q) { return P{p.width / 2.0 + s * (q.x - (x0 + x1) / 2), p.height / 2.0 + s * (q.y - (y0 + y1) / 2)}; };
        std::vector<P> px;
        for (P q : h.path) px.push_back(toPx(q));
        // For q12.png, 216 / 0.135 is 1600, which gives a stroke of 9.6 pixels and a gap of 4.8.
        double width = 0.006 * h.pxPerH, gap = 0.003 * h.pxPerH;
        // Every inked pixel lies on the stroke round the path.
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // Pixels below half strength are the soft rim of the stroke and are not held to
                // the path.
                if (p.at(x, y)[3] < 128) continue;
                double nearest = 1e9;
                for (size_t i = 0; i + 1 < px.size(); ++i) {
                    P a = px[i], b = px[i + 1];
                    double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
                    // Places the pixel's centre along the segment, held between its two ends so
                    // that the distance is to the segment and not to its endless line. A segment
                    // of zero length, from a body at rest, uses its start point.
                    double u = l2 > 0 ? std::clamp(((x + 0.5 - a.x) * dx + (y + 0.5 - a.y) * dy) / l2, 0.0, 1.0) : 0;
                    nearest = std::min(nearest, std::hypot(x + 0.5 - a.x - u * dx, y + 0.5 - a.y - u * dy));
                }
                // Half the stroke plus 1.5 pixels for smoothing and rounding: 6.3 pixels in
                // q12.png.
                ASSERT_LE(nearest, width / 2 + 1.5) << "ink at " << x << ", " << y << " is off the path";
            }
        // And the path is inked all along, but for the dash gaps.
        for (P q : px) {
            bool inked = false;
            // The search must reach across a gap to the next dash, or a point in the middle of a
            // gap would fail. In q12.png it is 4.8 + 9.6, rounded up to 15 pixels each way.
            int r = int(std::ceil(gap + width));
            for (int dy = -r; dy <= r && !inked; ++dy)
                for (int dx = -r; dx <= r && !inked; ++dx) {
                    int x = int(q.x) + dx, y = int(q.y) + dy;
                    // The bounds are tested first, so p.at is not called for a place outside the
                    // picture when the path runs near its edge.
                    inked = x >= 0 && y >= 0 && x < p.width && y < p.height && p.at(x, y)[3] > 128;
                }
            ASSERT_TRUE(inked) << "no ink near " << q.x << ", " << q.y;
        }
    }
}

}  // namespace
