// The grid tool without a window: the tower's and the dome's meshes, the stamp pattern reader
// on good and bad files, the Kufic editor's symmetric writes and hit rules, the stamp's reach,
// the textured model's text and the grid sizes the sliders give.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/harness_fixture.h"
#include "studio/ExportFormats.h"
#include "studio/GridEditing.h"
#include "studio/GridMesh.h"
#include "studio/GridTemplates.h"
#include "studio/GridTool.h"
#include "studio/ToolPanel.h"

namespace {

// Runs the grid tool's functions on tables of cases and compares the results with values worked
// out independently. Mesh tests build into a GridMesh and read back its points, cells and counts;
// the model tests also turn a mesh into text and parse that text again. Pattern tests generate
// records from a formula, feed them through a stream or a scratch file, and check the slots with
// the same formula. Editor tests collect painted cells and links into sets, so an extra or absent
// write shows up. The size test works through the shared panel and gridTool objects, which keep
// the values it sets last.
constexpr float H = 360;
const ofVec3f centre(320, 180, 0);

// Distance from the upright axis through centre. It ignores z, so one radius check serves points
// at any height.
float axisDistance(const ofVec3f& p) { return std::hypot(p.x - centre.x, p.y - centre.y); }

// ---- meshes ----

struct TowerCase { int w, g, rings, perRing; };

TEST(StudioGridMesh, TowerRingsTileTheCylinderAndNameCellsOfTheirGrid) {
    // The expected counts follow from rings = 14 g and perRing = 10 w: 3 x 5 gives 70 rings of 30
    // diamonds. This unequal case would expose swapped width and height.
    const TowerCase cases[] = {{1, 1, 14, 10}, {8, 8, 112, 80}, {20, 20, 280, 200}, {3, 5, 70, 30}};
    // One mesh serves all the cases, and 3 x 5 comes after the larger 20 x 20, so a build that
    // kept earlier counts would fail.
    GridMesh mesh;
    for (const TowerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.g));
        buildTowerMesh(mesh, c.w, c.g, GridTool::towerRepeats, H, centre);
        const int diamonds = c.rings * c.perRing;
        // An ASSERT, because the loops below index points and cells by these counts. Each diamond
        // has four points of its own and two triangles, hence 4 points and 6 indices.
        ASSERT_EQ(mesh.diamondCount, diamonds);
        EXPECT_EQ(mesh.pointCount, 4 * diamonds);
        EXPECT_EQ(mesh.indexCount, 6 * diamonds);
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < mesh.pointCount; ++i) {
            ASSERT_NEAR(axisDistance(mesh.points[i]), 0.1f * H, 1e-2f) << "on the cylinder";
            low = std::min(low, mesh.points[i].z);
            high = std::max(high, mesh.points[i].z);
        }
        // From half a diamond below the first ring to half above the last: (14 g + 1) half chords.
        const float chord = 2 * 0.1f * H * std::sin(3.14159265f / float(c.perRing));
        // For 8 x 8 the chord is 72 sin(pi / 80), about 2.83, and 113 half chords make about
        // 159.7.
        EXPECT_NEAR(high - low, float(14 * c.g + 1) * chord / 2, 1e-3f * H);
        // Height grows with g while the chord shrinks with w, so only square grids keep a steady
        // height. At 1 x 1 the chord is about 22.2 and the tower about 167 tall, too far from 0.44
        // H = 158.4 for the tolerance of 3.6, so small grids are left out.
        if (c.w == c.g && c.w > 2) {
            EXPECT_NEAR(high - low, 0.44f * H, 0.01f * H) << "about 0.44 H tall at every size";
        }
        for (int d = 0; d < diamonds; ++d) {
            ASSERT_LT(mesh.cells[d].x, c.w);
            ASSERT_LT(mesh.cells[d].y, c.g);
        }
        // Ring k + 1's left corner is ring k's top corner: no gap between the rings.
        for (int k : {0, c.rings / 2, c.rings - 2})
            for (int l : {0, c.perRing - 1}) {
                // Diamond l of ring k starts at point 4 (k perRing + l). Its corners are stored
                // left, right, lower, upper, so offset 3 is the top and offset 0 the left.
                const ofVec3f top = mesh.points[4 * (k * c.perRing + l) + 3];
                const ofVec3f left = mesh.points[4 * ((k + 1) * c.perRing + l)];
                EXPECT_NEAR((top - left).length(), 0, 1e-3f * H) << k << " " << l;
            }
        // Each repeat round the axis shows the same cells: diamond l and l + w of a ring.
        for (int l = 0; c.w == c.g && l + c.w < c.perRing; ++l) {
            // The repeat is compared on the first ring only, where diamond l has index l.
            ASSERT_EQ(mesh.cells[l].x, mesh.cells[l + c.w].x);
            ASSERT_EQ(mesh.cells[l].y, mesh.cells[l + c.w].y);
        }
    }
}

TEST(StudioGridMesh, ATowerLargerThanTheArraysStopsAtTheirRoom) {
    GridMesh mesh;
    // 14 x 31 rings of 31 x 10 diamonds give 434 x 310 = 134 540.
    buildTowerMesh(mesh, 31, 31, GridTool::towerRepeats, H, centre);  // 134 540 diamonds wanted
    EXPECT_LE(mesh.pointCount, GridMesh::pointCapacity);
    EXPECT_LE(mesh.indexCount, GridMesh::indexCapacity);
    EXPECT_EQ(mesh.indexCount, 6 * mesh.diamondCount);
    // The index array is the one that runs out first: the build must fill it with whole diamonds
    // of six indices and then stop, not give up early.
    EXPECT_EQ(mesh.diamondCount, GridMesh::indexCapacity / 6);
}

TEST(StudioGridMesh, TheDomeRisesFromATriangularRimAndStaysInsideItsLimit) {
    struct DomeCase { int w, g, repeats; };
    GridMesh mesh;
    for (DomeCase c : {DomeCase{8, 8, 3}, DomeCase{1, 1, 3}, DomeCase{20, 20, 10}, DomeCase{31, 31, 10}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.g) + " x " + std::to_string(c.repeats));
        buildDomeMesh(mesh, c.w, c.g, c.repeats, H, centre);
        // The rim is one ring of w x repeats diamonds, 24 for 8 x 8 x 3, and is stored first. That
        // is why the triangle check below can use d from 0 to n - 1 as diamond indices.
        const int n = c.w * c.repeats;
        ASSERT_GE(mesh.diamondCount, n) << "at least the rim";
        // The four extra points leave room for one diamond that starts just under the limit and
        // ends past it.
        EXPECT_LE(mesh.pointCount, GridMesh::domePointLimit + 4);
        EXPECT_EQ(mesh.indexCount, 6 * mesh.diamondCount);
        // The rim's diamonds are triangles: the outer corner lies on the right one.
        for (int d = 0; d < n; ++d) EXPECT_NEAR((mesh.points[4 * d + 3] - mesh.points[4 * d + 1]).length(), 0, 1e-3f);
        float highest = 0;
        for (int i = 0; i < mesh.pointCount; ++i) {
            // The dome's radius is a quarter of H, 90 here; the added hundredth takes up float
            // rounding.
            ASSERT_LE(axisDistance(mesh.points[i]), 0.25f * H + 1e-2f);
            // centre.z is 0, so a point's z is its height above the rim's level and highest can
            // start from 0.
            highest = std::max(highest, mesh.points[i].z);
        }
        EXPECT_GT(highest, 0.1f * H) << "the dome rises";
        EXPECT_LT(highest, 0.3f * H + 1);
        for (int d = 0; d < mesh.diamondCount; ++d) {
            ASSERT_LT(mesh.cells[d].x, c.w);
            ASSERT_LT(mesh.cells[d].y, c.g);
        }
    }
}

TEST(StudioGridMesh, DomeShadesRunFromTheRimUpAndSurviveAMeshShorterThanARing) {
    EXPECT_EQ(domeClearColour(0, 80, 8000), ofColor(0, 60, 80));
    // 8000 triangles in rings of 80 make 100 shades, numbered 0 to 99, and triangle 7999 falls in
    // the last. Integer division then gives green 60 + 99 = 159 and blue 80 + 148 = 228.
    const ofColor top = domeClearColour(7999, 80, 8000);
    EXPECT_EQ(top.g, 60 + 100 * 99 / 100);
    EXPECT_EQ(top.b, 80 + 150 * 99 / 100);
    EXPECT_EQ(domeClearColour(5, 80, 10), ofColor(0, 60, 80)) << "fewer triangles than a ring: one shade";
    // A ring size of 0 must not be divided by; the call has to return a colour all the same.
    EXPECT_EQ(domeClearColour(5, 0, 10).r, 0) << "no ring at all";
}

// ---- the pattern file ----

// A different, lopsided pattern per record: cell i of record r is set when (7 i + 3 r) mod 5 is 0.
char expectedCell(int r, int i) { return (7 * i + 3 * r) % 5 == 0 ? '1' : '0'; }
// The formula sets the cells whose index leaves the same remainder by 5 as the record's number:
// record 0 sets 0, 5, 10 and record 1 sets 1, 6, 11. Neighbouring records therefore differ, and a
// reader that slips by one record or one character is noticed.
std::string record(int r) {
    std::string s;
    for (int i = 0; i < recordLength; ++i) s += expectedCell(r, i);
    return s;
}
std::string patternFile(int records, const char* lineEnd, bool finalLineEnd = true) {
    std::string s;
    for (int r = 0; r < records; ++r) {
        s += record(r);
        // finalLineEnd only decides what follows the last record; the records before it are always
        // separated.
        if (r + 1 < records || finalLineEnd) s += lineEnd;
    }
    return s;
}
// How many of the first `records` slots hold exactly their record.
int slotsMatching(const GridTemplate (&slots)[templateSlotCount], int records) {
    int good = 0;
    for (int r = 0; r < records; ++r) {
        bool same = true;
        // Character i belongs to column i / 10 + 1 and row i % 10 + 1. The added 1 skips the
        // border of the 12 x 12 slot, so character 55 is cell [6][6].
        for (int i = 0; i < recordLength; ++i)
            same &= slots[r].cells[i / 10 + 1][i % 10 + 1] == expectedCell(r, i) - '0';
        good += same ? 1 : 0;
    }
    return good;
}
bool onlySingleCell(const GridTemplate& t) {
    // The scan includes the border, so a stamp with anything besides cell [5][5] set fails.
    for (int u = 0; u < 12; ++u)
        for (int v = 0; v < 12; ++v)
            if (t.cells[u][v] != (u == 5 && v == 5 ? 1 : 0)) return false;
    return true;
}
bool isEmpty(const GridTemplate& t) {
    for (int u = 0; u < 12; ++u)
        for (int v = 0; v < 12; ++v)
            if (t.cells[u][v]) return false;
    return true;
}

struct FileCase {
    const char* what;
    std::string text;
    int records;  // slots read
    int matching;  // slots holding their record
    bool problem;
};

TEST(StudioGridPatterns, RecordsFillTheirSlotsWhateverTheFileEndsWith) {
    std::string stray = patternFile(3, "\n");
    stray[1] = 'x';          // cell [1][2] of slot 0 stays as it was
    // A record and its line feed take 101 characters, so this is character 55 of record 1. That
    // cell is clear in the pattern, so leaving it as it was still gives a matching slot.
    stray[101 + 55] = '\0';  // one of slot 1
    std::string binary;
    // 131 is odd, so the bytes run through all 256 values before repeating, line ends and zero
    // bytes included. 30 000 of them are more than enough for 100 records.
    for (int i = 0; i < 30000; ++i) binary += char((i * 131 + 7) % 256);
    const FileCase cases[] = {
        {"100 records, LF", patternFile(100, "\n"), 100, 100, false},
        {"100 records, CR LF", patternFile(100, "\r\n"), 100, 100, false},
        {"CR LF without a final line end", patternFile(100, "\r\n", false), 100, 100, false},
        {"LF without a final line end", patternFile(7, "\n", false), 7, 7, false},
        {"150 records, CR LF", patternFile(150, "\r\n"), 100, 100, true},
        {"101 records, LF", patternFile(101, "\n"), 100, 100, true},
        {"empty", "", 0, 0, true},
        {"a record cut short at the end", patternFile(2, "\n") + record(2).substr(0, 40), 3, 2, true},
        {"a short record shifts the ones after it", record(0) + "\n" + record(1).substr(0, 90) + "\n" +
                                                          record(2) + "\n" + record(3) + "\n",
         4, 1, true},
        {"binary", binary, 100, 0, true},
    };
    // The short-record row holds 100 + 90 + 100 + 100 = 390 cells once line ends are skipped, so
    // four slots are started. Slot 1 borrows ten cells from record 2, slot 2 ten from record 3,
    // and slot 3 ends ten short, so only slot 0 matches.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        GridTemplate slots[templateSlotCount];
        std::istringstream in(c.text);
        const TemplateRead read = readTemplates(in, slots);
        EXPECT_EQ(read.records, c.records);
        EXPECT_EQ(slotsMatching(slots, c.records), c.matching);
        // Slots past the last record read must be left empty, up to but not including the
        // single-cell slot.
        for (int r = c.records; r < fileTemplateSlots; ++r) ASSERT_TRUE(isEmpty(slots[r])) << r;
        EXPECT_TRUE(onlySingleCell(slots[singleCellSlot])) << "slot 100 is the single-cell stamp, never a record";
        EXPECT_EQ(!read.problems().empty(), c.problem) << read.problems();
    }

    GridTemplate slots[templateSlotCount];
    // The pattern has this cell clear. Setting it first shows that the stray 'x' neither clears
    // nor sets it, and it also makes slot 0 the one of three that does not match.
    slots[0].cells[1][2] = 1;
    std::istringstream in(stray);
    TemplateRead read = readTemplates(in, slots);
    EXPECT_EQ(read.strayCharacters, 2);
    EXPECT_EQ(slots[0].cells[1][2], 1) << "a stray character leaves its cell as it was";
    EXPECT_EQ(slotsMatching(slots, 3), 2);

    const std::string lone = "1" + std::string(99, '0') + "\n";
    GridTemplate one[templateSlotCount];
    std::istringstream loneIn(lone);
    readTemplates(loneIn, one);
    for (int u = 1; u <= 10; ++u)
        for (int v = 1; v <= 10; ++v) EXPECT_EQ(one[0].cells[u][v], u == 1 && v == 1 ? 1 : 0);
    // Ten characters are one column: character 10 is cell [2][1].
    const std::string second = std::string(10, '0') + "1" + std::string(89, '0');
    std::istringstream secondIn(second);
    // Reads into the slots already filled by the previous stream.
    readTemplates(secondIn, one);
    EXPECT_EQ(one[0].cells[2][1], 1);
}

TEST(StudioGridPatterns, AMissingEmptyOrUnreadableFileLeavesTheSlotsEmptyAndSaysSoOnce) {
    const std::string folder = testsupport::makeScratchFolder("studio-grid-patterns");
    const std::string empty = folder + "/grid-empty.txt", good = folder + "/grid-good.txt";
    { std::ofstream(empty, std::ios::binary); }
    { std::ofstream(good, std::ios::binary) << patternFile(100, "\r\n"); }
    // Opened to read, a named pipe would wait for a writer that never comes.
    const std::string pipe = folder + "/grid-pipe.txt";
    // mkfifo fails if the path already exists, so the scratch folder must not still hold a pipe
    // from an earlier run.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case { const char* what; std::string path; const char* logged; };
    for (const Case& c : {Case{"missing", folder + "/no-such-file.txt", "No such file"},
                          Case{"empty", empty, "no record in it"}, Case{"a named pipe", pipe, "not a regular file"},
                          Case{"a folder", folder, "a folder, not a file"}, Case{"good", good, nullptr}}) {
        SCOPED_TRACE(c.what);
        GridTemplate slots[templateSlotCount];
        // A failed load must clear this cell too, or an old pattern would pass for one from the
        // new file.
        slots[3].cells[2][2] = 1;  // left from an earlier read
        // Capture starts just before the load and ends just after it, so the log holds this load's
        // output alone.
        testing::internal::CaptureStderr();
        loadTemplates(c.path, slots);
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
            // One line end means one message, even when a failure could be noticed at several
            // stages.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            for (int r = 0; r < fileTemplateSlots; ++r) EXPECT_TRUE(isEmpty(slots[r])) << r;
        } else {
            EXPECT_EQ(log, "");
            EXPECT_EQ(slotsMatching(slots, 100), 100);
        }
        EXPECT_TRUE(onlySingleCell(slots[singleCellSlot]));
    }
}

// ---- editors ----

using Cell = std::pair<int, int>;
std::set<Cell> setCells(const int (&grid)[gridCellCapacity][gridCellCapacity]) {
    // The whole capacity is scanned, not just the N x N part in use, so a write outside the
    // current grid appears in the set.
    std::set<Cell> s;
    for (int x = 0; x < gridCellCapacity; ++x)
        for (int y = 0; y < gridCellCapacity; ++y)
            if (grid[x][y]) s.insert({x, y});
    return s;
}
using Link = std::tuple<char, int, int>;  // 'v' or 'h', x, y
std::set<Link> setLinks(const GridCells& g) {
    std::set<Link> s;
    for (int x = 0; x < gridLinkCapacity; ++x)
        for (int y = 0; y < gridLinkCapacity; ++y) {
            if (g.kuficVerticalLinks[x][y]) s.insert({'v', x, y});
            if (g.kuficHorizontalLinks[x][y]) s.insert({'h', x, y});
        }
    return s;
}

TEST(StudioGridEditors, KuficCellsArePaintedInFourQuarterTurns) {
    struct Case { int N, x, y; std::set<Cell> painted; };
    // A quarter turn takes (x, y) to (N - 1 - y, x). With N = 5, (0, 1) goes to (3, 0), (4, 3),
    // (1, 4) and back to (0, 1).
    const Case cases[] = {
        {5, 0, 1, {{0, 1}, {3, 0}, {1, 4}, {4, 3}}},
        {5, 2, 2, {{2, 2}}},  // the centre of an odd grid maps onto itself
        {6, 0, 0, {{0, 0}, {5, 0}, {0, 5}, {5, 5}}},
        {31, 30, 0, {{30, 0}, {30, 30}, {0, 0}, {0, 30}}},
    };
    for (const Case& c : cases) {
        GridCells g;
        g.paintKuficCell(c.x, c.y, c.N, 1);
        EXPECT_EQ(setCells(g.kuficCells), c.painted) << c.N << ": " << c.x << "," << c.y;
        // Painting every cell of the orbit gives the same orbit; clearing one clears all four.
        for (const Cell& p : c.painted) g.paintKuficCell(p.first, p.second, c.N, 1);
        EXPECT_EQ(setCells(g.kuficCells), c.painted);
        g.paintKuficCell(c.x, c.y, c.N, 0);
        EXPECT_TRUE(setCells(g.kuficCells).empty());
    }
}

TEST(StudioGridEditors, ConnectorsArePaintedInFourQuarterTurnsInsideTheirGrids) {
    GridCells g;
    // A turn swaps the two kinds of link: vertical (x, y) becomes horizontal (N - y, x), and
    // horizontal (x, y) becomes vertical (N - 1 - y, x). So v(0, 0) goes to h(5, 0), v(4, 5), h(0,
    // 4) and back.
    g.paintVerticalLink(0, 0, 5, 1);
    EXPECT_EQ(setLinks(g), (std::set<Link>{{'v', 0, 0}, {'h', 5, 0}, {'h', 0, 4}, {'v', 4, 5}}));
    // The orbit is closed: painting any of its links paints the same four.
    for (int N : {5, 6, 31})
        for (int x = 0; x <= N; ++x)
            for (int y = 0; y <= N; ++y)
                for (char kind : {'v', 'h'}) {
                    // Vertical links have N places in x and N + 1 in y, horizontal ones the
                    // reverse. The loops run to N in both, so the place each kind lacks is
                    // skipped.
                    if ((kind == 'v' && x == N) || (kind == 'h' && y == N)) continue;
                    GridCells one;
                    kind == 'v' ? one.paintVerticalLink(x, y, N, 1) : one.paintHorizontalLink(x, y, N, 1);
                    const std::set<Link> orbit = setLinks(one);
                    for (const Link& l : orbit) {
                        ASSERT_LE(std::get<1>(l), N);
                        ASSERT_LE(std::get<2>(l), N);
                        GridCells again;
                        std::get<0>(l) == 'v' ? again.paintVerticalLink(std::get<1>(l), std::get<2>(l), N, 1)
                                              : again.paintHorizontalLink(std::get<1>(l), std::get<2>(l), N, 1);
                        ASSERT_EQ(setLinks(again), orbit) << N << " " << kind << " " << x << "," << y;
                    }
                }
}

TEST(StudioGridEditors, ACellTakesTheMouseInsideItsCircleAndAConnectorInsideItsDiamond) {
    const float e = 10;
    struct Case { float dx, dy; bool cell, link; };
    // With half size 10, the offset (-6, 6) is about 8.5 from the centre, inside the circle, but
    // its |dx| + |dy| is 12, outside the diamond. The offset (10, 0) lies on both edges and counts
    // as outside.
    const Case cases[] = {
        {0, 0, true, true},      {9.9f, 0, true, true},  {-6, 6, true, false},  // inside the circle, off the diamond
        {9.5f, 9.5f, false, false},                                               // the corner of the cell
        {0, -9.9f, true, true},  {3, 3, true, true},    {10, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(insideCell(100 + c.dx, 50 + c.dy, 100, 50, e), c.cell) << c.dx << "," << c.dy;
        EXPECT_EQ(insideLink(100 + c.dx, 50 + c.dy, 100, 50, e), c.link) << c.dx << "," << c.dy;
    }
}

TEST(StudioGridEditors, TheStampReachesFromEightCellHalvesBeforeTheMouseToTwelveAfter) {
    // Cells are 2 e = 8 apart, and u is the whole number of cells from the mouse, rounded down,
    // plus 5. A centre at 164 is -4.5 cells away, which rounds to -5 and gives 0; 236 is 4.5 away
    // and gives 9.
    const float e = 4, mouse = 200;
    struct Case { float cellCentre; int u; };
    // Cell 5 lies on the first cell at or past the mouse.
    for (Case c : {Case{200, 5}, Case{207, 5}, Case{208, 6}, Case{192, 4}, Case{168, 1}, Case{164, 0},
                   Case{236, 9}, Case{240, 10}, Case{247.9f, 10}, Case{248, 11}})
        EXPECT_EQ(stampCell(c.cellCentre, mouse, e), c.u) << c.cellCentre;
    // A float this large does not fit in an int, and converting it directly is undefined in C++,
    // so the range has to be dealt with before the conversion.
    EXPECT_EQ(stampCell(1e30f, 0, e), 0) << "far off it covers nothing, and converts safely";
    GridTemplate t;
    t.cells[1][1] = t.cells[10][10] = 1;
    t.cells[0][0] = t.cells[11][11] = 1;  // the border: never part of a stamp
    // Covered means set and inside 1 to 10. The uncovered pairs try the set border, indices
    // outside the array, and a clear cell.
    for (auto uv : {std::pair{1, 1}, std::pair{10, 10}}) EXPECT_TRUE(t.covers(uv.first, uv.second));
    for (auto uv : {std::pair{0, 0}, std::pair{11, 11}, std::pair{-3, 5}, std::pair{5, 400}, std::pair{2, 2}})
        EXPECT_FALSE(t.covers(uv.first, uv.second)) << uv.first << "," << uv.second;
    // The preview's first cell: the centre of the first editor cell at or past the mouse.
    EXPECT_FLOAT_EQ(stampPreviewStart(100, 117, e), 124);
    // Centres lie at 100 plus multiples of 8, on either side. From 117 the next is 124, as 116 is
    // already behind; from 93 it is 100, as 92 is behind.
    EXPECT_FLOAT_EQ(stampPreviewStart(100, 93, e), 100);
    // Only template slots are stamps: the connector layer's 101 paints freely.
    for (auto c : {std::pair{-1, -1}, std::pair{0, 0}, std::pair{100, 100}, std::pair{101, -1}, std::pair{-7, -1}})
        EXPECT_EQ(stampSlotOf(c.first), c.second) << c.first;
}

// ---- the textured model ----

std::vector<std::string> linesOf(const std::string& text, const std::string& start) {
    // rfind with position 0 tests only the beginning of the line. Callers pass the trailing space
    // as well, so "v " does not pick up "vt " or "vn " lines.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) out.push_back(line);
    return out;
}

TEST(StudioGridModel, FacesTakeTheirHalfOfTheTextureAndWindOutward) {
    // Two diamonds of a tower: the first shows a set cell, the second a clear one.
    GridCells grids;
    // The first diamond's cell is set and takes texture heights up to 0.495; the second's is clear
    // and starts at 0.505. The gap keeps each off the other's half.
    grids.cells[0][0] = 1;
    struct Case { bool dome; std::vector<std::string> vt, faces; };
    const Case cases[] = {
        {false,
         {"vt 0 0", "vt 1 0", "vt 1 0.495", "vt 0 0.495", "vt 0 0.505", "vt 1 0.505", "vt 1 1", "vt 0 1"},
         {"f 4/3/4 2/2/2 3/1/3", "f 1/2/1 4/1/4 3/3/3", "f 8/7/8 6/6/6 7/5/7", "f 5/6/5 8/5/8 7/7/7"}},
        {true,
         {"vt 0 0.05", "vt 1 0.05", "vt 1 0.495", "vt 0 0.495", "vt 0 0.505", "vt 1 0.505", "vt 1 0.995", "vt 0 0.995"},
         {"f 2/2/2 4/1/4 3/3/3", "f 4/1/4 1/2/1 3/3/3", "f 6/6/6 8/5/8 7/7/7", "f 8/5/8 5/6/5 7/7/7"}},
    };
    GridMesh mesh;
    mesh.clear(centre, 2);
    const float R = 36;
    mesh.addDiamond({R, -5, 0}, {R, 5, 0}, {R, 0, -5}, {R, 0, 5}, {0, 0});
    mesh.addDiamond({R, 5, 0}, {R, 15, 0}, {R, 10, -5}, {R, 10, 5}, {1, 0});
    for (const Case& c : cases) {
        ObjModel model;
        writeGridModel(model, mesh, grids, c.dome);
        const std::string text = model.text();
        EXPECT_EQ(linesOf(text, "vt "), c.vt);
        EXPECT_EQ(linesOf(text, "f "), c.faces);
        // The corner (36, -5, 0) is written divided by 100 with height as the second number. The
        // normal on the next line is (36, -5) divided by its length, about 36.35.
        EXPECT_EQ(linesOf(text, "v ").front(), "v 0.36 0 -0.05");
        EXPECT_EQ(linesOf(text, "vn ").front(), "vn 0.990492 0 -0.137568");
        EXPECT_EQ(linesOf(text, "vn ").size(), 8u);
        EXPECT_NE(text.find("usemtl t\n"), std::string::npos);
    }
}

// Every face of a real mesh turns its front away from the axis, as its corners' normals do.
TEST(StudioGridModel, EveryFaceOfTheTowerAndTheDomeFacesItsNormals) {
    for (bool dome : {false, true}) {
        SCOPED_TRACE(dome ? "dome" : "tower");
        GridMesh mesh;
        if (dome)
            buildDomeMesh(mesh, 4, 4, 3, H, centre);
        else
            buildTowerMesh(mesh, 3, 3, GridTool::towerRepeats, H, centre);
        GridCells grids;
        grids.cells[1][2] = 1;
        ObjModel model;
        writeGridModel(model, mesh, grids, dome);
        std::vector<ofVec3f> v;  // as the file has them: x, height, y
        for (const std::string& line : linesOf(model.text(), "v ")) {
            ofVec3f p;
            // The file's second number is the height, so here p.y is up and the axis runs along y.
            std::sscanf(line.c_str(), "v %f %f %f", &p.x, &p.y, &p.z);
            v.push_back(p);
        }
        ASSERT_EQ(int(v.size()), mesh.pointCount);
        int faces = 0, outward = 0, degenerate = 0;
        for (const std::string& line : linesOf(model.text(), "f ")) {
            int a, ta, na, b, tb, nb, c, tc, nc;
            ASSERT_EQ(std::sscanf(line.c_str(), "f %d/%d/%d %d/%d/%d %d/%d/%d", &a, &ta, &na, &b, &tb, &nb, &c, &tc, &nc), 9);
            // Position and normal share an index within a corner, while the texture index may
            // differ. Indices in the text start at 1, hence the - 1 when v is read below.
            ASSERT_TRUE(a == na && b == nb && c == nc);
            ASSERT_TRUE(a >= 1 && b >= 1 && c >= 1 && a <= mesh.pointCount && b <= mesh.pointCount && c <= mesh.pointCount);
            const ofVec3f e1 = v[b - 1] - v[a - 1], e2 = v[c - 1] - v[a - 1];
            // The cross product of two edges: its direction is the side the face turns to the
            // front by its corner order. Swapping y and height mirrors the model, so the order has
            // to suit the written coordinates, not the mesh's.
            const ofVec3f n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
            const ofVec3f mid = (v[a - 1] + v[b - 1] + v[c - 1]) / 3;
            ++faces;
            if (n.length() < 1e-7f) {
                ++degenerate;  // the dome rim's first triangle has no area
                continue;
            }
            // Only the horizontal parts are compared, as the normal must point away from the axis
            // whatever the face's slope.
            if (n.x * mid.x + n.z * mid.z > 0) ++outward;
        }
        EXPECT_EQ(faces, mesh.triangleCount());
        EXPECT_EQ(outward, faces - degenerate);
        // The 4 x 4 dome with 3 repeats has 12 rim diamonds, each of which may lose one triangle;
        // the tower may lose none.
        EXPECT_LE(degenerate, dome ? 12 : 0);
    }
}

// ---- sizes from the sliders ----

TEST(StudioGridSizes, TheSizeSliderGivesEachModeItsGrid) {
    ToolPanel& panel = getToolPanel();
    struct Case { float W, H, size; GridMode mode; int cells; };
    const Case cases[] = {
        {640, 360, 0, GridMode::Tower, 1},   {640, 360, 1, GridMode::Tower, 20}, {640, 360, 0.4f, GridMode::Dome, 8},
        {640, 360, 1, GridMode::Kufic, 31},  {640, 360, 0.4f, GridMode::Kufic, 13},
        {288, 360, 1, GridMode::Tower, 14},  // a window 0.8 times as wide as it is high
        {20, 360, 1, GridMode::Dome, 1},     // narrower still: never an empty grid
    };
    for (const Case& c : cases) {
        // gridSizeFor is given only the mode, so panel width, cell size and slider value must all
        // be set before the call. The panel takes 0.3 of the window's width, while the cell size
        // follows its height.
        panel.panelWidth = 0.3f * c.W;
        gridTool.cellHalfSize = GridTool::cellHalfShare * c.H;
        gridTool.sizeValue = c.size;
        EXPECT_EQ(gridTool.gridSizeFor(c.mode), c.cells) << c.W << " " << c.size << " " << int(c.mode);
    }
    struct RepeatCase { float value; GridMode mode; int repeats; };
    for (RepeatCase c : {RepeatCase{0.3f, GridMode::Dome, 3}, RepeatCase{0, GridMode::Dome, 1},
                         RepeatCase{1, GridMode::Dome, 10}, RepeatCase{0.9f, GridMode::Tower, 10},
                         RepeatCase{0.3f, GridMode::Kufic, 6}}) {
        // The slider moves the dome's repeats between 1 and 10. The tower and Kufic rows expect 10
        // and 6, the tower's being the count its mesh test uses.
        gridTool.repeatValue = c.value;
        EXPECT_EQ(gridTool.repeatCountFor(c.mode), c.repeats) << c.value << " " << int(c.mode);
    }
}

}  // namespace
