// The motion-track reader: the file format, the conversion and placement of each file's
// units, the frame shown at a run time, and what a damaged file leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "chapters/MotionTrack.h"

namespace {

// Checks the motion-track reader by setting up a track by hand, feeding it text or a file, and
// comparing the stored and placed poses with worked values. An entry is one x, y, angle triple;
// entries run body by body within each frame, so bodies times frames is the expected count. The
// frame kind and both counts are set before reading, because they decide the conversion and where
// reading ends. The last tests go through load() and also compare what it writes to stderr.
MotionTrack trackOf(TrackFrame frame, int bodies, int frames) {
    MotionTrack t;
    t.fileName = "test-track.txt";
    t.frame = frame;
    t.bodies = bodies;
    t.frames = frames;
    return t;
}

// Goes through the stream reader, so no file is needed; returns the number of usable triples.
int readText(MotionTrack& t, const std::string& text) {
    std::istringstream in(text);
    return t.read(in);
}

TEST(Chapter1Track, LineLayoutCarriesNoMeaning) {
    MotionTrack byLine = trackOf(TrackFrame::DesignByHeight, 2, 2);
    MotionTrack oneLine = byLine;
    readText(byLine, "683 384 30\n700 10 -5\n1 2 3\n\t4 5e1 6.5\n");
    readText(oneLine, "683 384 30 700 10 -5   1 2 3 4 50 6.5");
    // Two bodies by two frames make four entries; after a short read the loop would only compare
    // filler poses.
    ASSERT_EQ(byLine.goodEntries, 4);
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(byLine.points[e].x, oneLine.points[e].x);
        EXPECT_EQ(byLine.points[e].y, oneLine.points[e].y);
        EXPECT_EQ(byLine.angles[e], oneLine.angles[e]);
    }
}

TEST(Chapter1Track, NumbersAfterTheLastTripleAreIgnored) {
    MotionTrack t = trackOf(TrackFrame::CentredEighths, 1, 2);
    // One body and two frames take two triples, so reading ends before the 99s and the word.
    EXPECT_EQ(readText(t, "0 0 0  8 8 10  99 99 99  junk"), 2);
    EXPECT_FLOAT_EQ(t.points[1].x, 1);
    EXPECT_FLOAT_EQ(t.angles[1], 10);
}

struct ConversionCase {
    const char* name;
    TrackFrame frame;
    float convertedShiftX, placedShiftX, angleShift;
    float x, y, a;
    float X, Y;                  // as stored
    float W, H;                  // window
    float placedX, placedY, placedAngle;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Chapter1TrackConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Chapter1TrackConversion, ConvertsAndPlaces) {
    const ConversionCase& c = GetParam();
    MotionTrack t = trackOf(c.frame, 1, 1);
    t.convertedShiftX = c.convertedShiftX;
    t.placedShiftX = c.placedShiftX;
    t.angleShift = c.angleShift;
    std::ostringstream text;
    text << c.x << ' ' << c.y << ' ' << c.a;
    ASSERT_EQ(readText(t, text.str()), 1);
    // convertedShiftX is already part of the stored x (Six stores 0.1 for 0), while placedShiftX
    // is not: Level13 stores 0 and moves only when placed.
    EXPECT_NEAR(t.points[0].x, c.X, 1e-6);
    EXPECT_NEAR(t.points[0].y, c.Y, 1e-6);
    // The angle is stored as recorded; angleShift enters in place(), so Level31S1 stores 90 and
    // places 0.
    EXPECT_FLOAT_EQ(t.angles[0], c.a);
    const TrackPose p = t.place(0, 0, c.W, c.H);
    EXPECT_NEAR(p.x, c.placedX, 1e-3);
    EXPECT_NEAR(p.y, c.placedY, 1e-3);
    EXPECT_NEAR(p.angle, c.placedAngle, 1e-5);
}

// Level31S1Offset traced: (1366 - 683) / 1366 and (1067 - 384) / 1366 both store 0.5. In the 1000
// by 600 window both scale by the width, giving 500 + 500 = 1000 and 300 + 500 = 800; scaling y by
// the height would give 600 instead.
INSTANTIATE_TEST_SUITE_P(
    Files, Chapter1TrackConversion,
    ::testing::Values(
        // The design centre lands on the window's centre line, scaled by the height.
        ConversionCase{"Level12", TrackFrame::DesignByHeight, 0, 0, 0, 683, 384, 30, 0, 0.5f, 1344, 756, 672, 378, 30},
        // "Level13.txt" sits 0.05 H further right.
        ConversionCase{"Level13", TrackFrame::DesignByHeight, 0, 0.05f, 0, 683, 384, 0, 0, 0.5f, 1344, 756,
                       672 + 37.8f, 378, 0},
        // Scaled by the width about the window centre; the recorded angle is a quarter on.
        ConversionCase{"Level31S1", TrackFrame::DesignByWidth, 0, 0, -90, 683, 384, 90, 0, 0, 1344, 756, 672, 378, 0},
        ConversionCase{"Level31S1Offset", TrackFrame::DesignByWidth, 0, 0, -90, 1366, 1067, 180, 0.5f, 0.5f, 1000,
                       600, 1000, 800, 90},
        // y up, one unit an eighth of the height.
        ConversionCase{"Five", TrackFrame::CentredEighths, 0, 0, 0, 8, 8, 0, 1, -1, 1344, 756, 672 + 756, 378 - 756,
                       0},
        ConversionCase{"Six", TrackFrame::CentredEighths, 0.1f, 0, 0, 0, 0, 0, 0.1f, 0, 1344, 756, 672 + 75.6f, 378,
                       0}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// lastShown is the frame reached at playTime and firstShown the lowest one shown; neither has to
// match the file's frame count, as level 6 shows 20 to 310 of 360.
struct FrameCase {
    const char* name;
    float playTime;
    int lastShown, firstShown, frames;
    float runTime;
    int expected;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class Chapter1TrackFrameChoice : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Chapter1TrackFrameChoice, PicksTheFrameOfTheRunTime) {
    const FrameCase& c = GetParam();
    MotionTrack t = trackOf(TrackFrame::DesignByHeight, 1, c.frames);
    t.playTime = c.playTime;
    t.lastShownFrame = c.lastShown;
    t.firstShownFrame = c.firstShown;
    EXPECT_EQ(t.frameAt(c.runTime), c.expected);
}

// The expected frame is runTime / playTime * lastShown, cut to a whole number and held between
// firstShown and lastShown. Level 2 halfway gives 1.8 / 3.6 * 309 = 154.5, so 154. Level 6 gives
// 20.9 at 0.27 s, still 20, and 21.08 at 0.272 s, so 21.
INSTANTIATE_TEST_SUITE_P(
    Levels, Chapter1TrackFrameChoice,
    ::testing::Values(FrameCase{"Level2Halfway", 3.6f, 309, 0, 310, 1.8f, 154},
                      FrameCase{"Level2HoldsAtTheEnd", 3.6f, 309, 0, 310, 3.6f, 309},
                      FrameCase{"Level2HoldsUntilTheRunEnds", 3.6f, 309, 0, 310, 4.0f, 309},
                      FrameCase{"Level2AtRest", 3.6f, 309, 0, 310, 0, 0},
                      FrameCase{"Level6HoldsItsFirstShownFrame", 4, 310, 20, 360, 0.27f, 20},
                      FrameCase{"Level6LeavesItAfter21Of310", 4, 310, 20, 360, 0.272f, 21},
                      FrameCase{"Level6LastFrame", 4, 310, 20, 360, 5, 310},
                      FrameCase{"Level4NeverBelowOne", 6, 500, 1, 861, 0.001f, 1},
                      FrameCase{"NegativeTimeRests", 6, 500, 1, 861, -3, 1}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// A damaged file keeps what it read; the rest repeat each body's last good pose, and a body
// without any good pose is marked so its level leaves it at its start.
struct DamageCase {
    const char* name;
    const char* text;
    // Triples accepted before the first bad one, which is also the index of the first filled-in
    // entry.
    int good;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class Chapter1TrackDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Chapter1TrackDamage, KeepsGoodPosesAndRepeatsTheLast) {
    const DamageCase& c = GetParam();
    MotionTrack t = trackOf(TrackFrame::CentredEighths, 2, 4);
    EXPECT_EQ(readText(t, c.text), c.good);
    ASSERT_EQ(int(t.points.size()), 8);
    for (int e = c.good; e < 8; ++e) {
        // Entries alternate between the two bodies, so e - 2 is the same body one frame earlier.
        // With 3 good entries, entry 3 repeats 1 and entry 4 repeats 2.
        const int body = e % 2;
        // Also keeps e - 2 from going negative: a posed body has its first pose at entry 0 or 1,
        // so its repeats start at 2 or later.
        if (!t.bodyPosed[body]) continue;
        EXPECT_EQ(t.points[e].x, t.points[e - 2].x) << "entry " << e;
        EXPECT_EQ(t.points[e].y, t.points[e - 2].y) << "entry " << e;
        EXPECT_EQ(t.angles[e], t.angles[e - 2]) << "entry " << e;
    }
    for (int e = 0; e < 8; ++e) {
        // Covers bodies without a good pose too: their entries must still be finite.
        EXPECT_TRUE(std::isfinite(t.points[e].x) && std::isfinite(t.points[e].y) && std::isfinite(t.angles[e]));
        EXPECT_LE(std::fabs(t.points[e].x), 1e5f);
    }
    EXPECT_EQ(t.bodyPosed[0], c.good >= 1);
    EXPECT_EQ(t.bodyPosed[1], c.good >= 2);
}

// Reading stops at the first bad triple instead of skipping it, so the closing 1 1 1 of
// DecimalComma is not counted. 1e39 exceeds the range of a float. The size limit is inclusive:
// 100000 passes, 100001 does not.
INSTANTIATE_TEST_SUITE_P(
    Files, Chapter1TrackDamage,
    ::testing::Values(DamageCase{"Empty", "", 0},
                      DamageCase{"ShortInTheFirstFrame", "1 2 3", 1},
                      DamageCase{"Short", "1 2 3  4 5 6  7 8 9", 3},
                      DamageCase{"BrokenTriple", "1 2 3  4 5 6  7 8", 2},
                      DamageCase{"DecimalComma", "1 2 3  4 5 6  7 8,5 9  1 1 1", 2},
                      DamageCase{"NotANumber", "1 2 3  4 5 6  7 8 9  nan 1 1", 3},
                      DamageCase{"Infinite", "1 2 3  4 5 6  inf 8 9", 2},
                      DamageCase{"Overflowing", "1 2 3  4 5 6  7 1e39 9", 2},
                      DamageCase{"TooLarge", "1 2 3  4 5 6  7 8 9  1 100001 1", 3},
                      DamageCase{"LargestAllowed", "1 2 3  4 5 6  7 8 9  1 100000 1  1 1 1  1 1 1  1 1 1  1 1 1", 8}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(Chapter1Track, MissingFileIsNamedOnceAndStaysUsable) {
    MotionTrack t = trackOf(TrackFrame::DesignByHeight, 3, 5);
    t.fileName = "no-such-track-file.txt";
    std::remove(t.fileName.c_str());
    ::testing::internal::CaptureStderr();
    t.load();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(int(t.points.size()), 15);
    EXPECT_EQ(t.goodEntries, 0);
    size_t first = log.find("no-such-track-file.txt");
    // Must end the test when the name is absent: npos + 1 wraps to 0, and the next search would
    // start from the beginning.
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("no-such-track-file.txt", first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("[warning] MotionTrack:"), std::string::npos) << log;
}

// A named pipe or a folder where the file should be is refused at once, where opening the pipe
// to read waited for ever for a writer.
TEST(Chapter1Track, APipeOrAFolderInItsPlaceIsRefusedAtOnce) {
    const std::string pipe = "chapter1-pipe-track.txt", folder = "chapter1-folder-track.txt";
    // Left by a run that was stopped halfway, such as one that hung on the pipe.
    std::remove(pipe.c_str());
    // rmdir removes only an empty folder, which is enough as nothing is put inside. mkfifo and
    // mkdir fail on an existing name, so this comes first.
    rmdir(folder.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (const auto& [name, why] : {std::pair{pipe, "not a regular file"}, std::pair{folder, "a folder, not a file"}}) {
        SCOPED_TRACE(name);
        MotionTrack t = trackOf(TrackFrame::DesignByHeight, 2, 4);
        t.fileName = name;
        ::testing::internal::CaptureStderr();
        t.load();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(int(t.points.size()), 8);
        EXPECT_EQ(t.goodEntries, 0);
        // Comparing the whole log also catches a second message.
        EXPECT_EQ(log, "[warning] MotionTrack: \"" + name + "\": " + why +
                           "; 0 of 8 poses usable; the rest hold the last good pose\n");
    }
    std::remove(pipe.c_str());
    rmdir(folder.c_str());
}

TEST(Chapter1Track, CompleteFileLogsNothing) {
    const std::string name = "chapter1-complete-track.txt";
    {
        // The enclosing block closes the stream, so the text is written out before load() opens
        // the file.
        std::ofstream out(name);
        out << "1 2 3\n4 5 6\n";
    }
    MotionTrack t = trackOf(TrackFrame::DesignByHeight, 1, 2);
    t.fileName = name;
    ::testing::internal::CaptureStderr();
    t.load();
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::remove(name.c_str());
    EXPECT_EQ(t.goodEntries, 2);
    EXPECT_EQ(log, "");
}

}  // namespace
