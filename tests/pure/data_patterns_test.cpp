// The grid tool's stamp file: its byte layout, the reader's cell order, and what each stamp shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "pure/data_support.h"

using namespace datatest;

namespace {

using Grid = std::array<std::array<bool, 10>, 10>;  // [row][column]

std::vector<std::string> records() {
    std::string text = readFile(gamePath("KufficScripts.txt"));
    std::vector<std::string> out;
    for (size_t i = 0; i + 100 < text.size() + 1; i += 101) out.push_back(text.substr(i, 100));
    return out;
}

// The reader's rule: character i is cell [x][y] with x = i / 10, y = i % 10 (x right, y down).
Grid asGrid(const std::string& r) {
    Grid g{};
    for (int i = 0; i < 100; ++i) g[size_t(i % 10)][size_t(i / 10)] = r[size_t(i)] == '1';
    return g;
}

Grid quarterTurn(const Grid& g) {
    Grid t{};
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) t[size_t(r)][size_t(c)] = g[size_t(9 - c)][size_t(r)];
    return t;
}

Grid mirrored(const Grid& g) {
    Grid t{};
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) t[size_t(r)][size_t(c)] = g[size_t(r)][size_t(9 - c)];
    return t;
}

TEST(DataPatterns, FileIsOneHundredRecordsOfZerosAndOnesEachEndedByOneLineFeed) {
    std::string text = readFile(gamePath("KufficScripts.txt"));
    ASSERT_EQ(text.size(), 10100u);
    // The reader makes size / 102 + 1 passes: one per record, no more than its 100 slots.
    EXPECT_EQ(text.size() / 102 + 1, 100u);
    for (size_t r = 0; r < 100; ++r) {
        for (size_t i = 0; i < 100; ++i) {
            char ch = text[r * 101 + i];
            ASSERT_TRUE(ch == '0' || ch == '1') << "record " << r << " place " << i;
        }
        ASSERT_EQ(text[r * 101 + 100], '\n') << "record " << r;
    }
}

TEST(DataPatterns, BaseSpiralIsStoredColumnByColumn) {
    auto rs = records();
    ASSERT_EQ(rs.size(), 100u);
    EXPECT_EQ(rs[10], "1011111111101000000110101111011010100101101011010110101101011010000101101111110110000000011111111111");
    // Its first ten characters are the left column, top to bottom: the walk starts at the top left.
    Grid g = asGrid(rs[10]);
    EXPECT_TRUE(g[0][0]);
    EXPECT_TRUE(g[0][9]) << "the first run goes right along the top row";
}

TEST(DataPatterns, EveryStampIsDrawableAndDistinct) {
    std::set<std::string> seen;
    for (const std::string& r : records()) {
        long set = std::count(r.begin(), r.end(), '1');
        EXPECT_GE(set, 8) << r;
        EXPECT_GE(100 - set, 16) << r;
        EXPECT_TRUE(seen.insert(r).second) << "repeated: " << r;
    }
}

TEST(DataPatterns, NoStampIsAHookedCross) {
    // A hooked cross turns into itself by a quarter turn yet has no mirror line. Any stamp with
    // quarter-turn symmetry must therefore also be mirror-symmetric.
    for (const std::string& r : records()) {
        Grid g = asGrid(r);
        if (quarterTurn(g) != g) continue;
        bool mirrorLine = mirrored(g) == g;
        Grid diag{};
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) diag[size_t(a)][size_t(b)] = g[size_t(b)][size_t(a)];
        mirrorLine = mirrorLine || diag == g;
        EXPECT_TRUE(mirrorLine) << r;
    }
}

}  // namespace
