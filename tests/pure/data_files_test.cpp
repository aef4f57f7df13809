// The generated data set against its catalogue: every file there, in its format, with the size,
// alpha use, tiling and length the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "pure/data_support.h"

using namespace datatest;
using datagen::Alpha;
using datagen::Edges;
using datagen::Entry;
using datagen::Kind;
namespace fs = std::filesystem;

namespace {

// Returns pointers into the catalogue itself, in catalogue order, so nothing is copied and they
// stay usable as long as the catalogue does. A kind with no entries gives an empty list, and a
// loop over it then checks nothing.
std::vector<const Entry*> entriesOf(Kind k) {
    std::vector<const Entry*> out;
    for (const Entry& e : datagen::catalogueEntries)
        if (e.kind == k) out.push_back(&e);
    return out;
}

TEST(DataFiles, EveryCatalogueFileExistsAndIsNotEmpty) {
    for (const Entry& e : datagen::catalogueEntries) {
        SCOPED_TRACE(e.path);
        // This must stop the test on a missing file: fs::file_size on the next line throws for a
        // path that does not exist.
        ASSERT_TRUE(fs::is_regular_file(gamePath(e.path)));
        EXPECT_GT(fs::file_size(gamePath(e.path)), 0u);
    }
}

TEST(DataFiles, CatalogueCountsMatchTheDesign) {
    // Indexing the map creates a zero for a kind that was not met, so a kind absent from the
    // catalogue fails below as 0 against its expected count.
    std::map<Kind, int> n;
    for (const Entry& e : datagen::catalogueEntries) ++n[e.kind];
    EXPECT_EQ(n[Kind::Picture], 170);
    EXPECT_EQ(n[Kind::Sound], 12);
    EXPECT_EQ(n[Kind::Track], 5);
    EXPECT_EQ(n[Kind::Patterns], 1);
    EXPECT_EQ(n[Kind::Font], 1);
}

TEST(DataFiles, NamesNothingTheGameMustNotFind) {
    // No progress file (a fresh game) and no pause picture for the empty slot.
    EXPECT_FALSE(fs::exists(gamePath("Save.txt")));
    EXPECT_FALSE(fs::exists(gamePath("data/InGameMenu/3.png")));
    // Names are case-sensitive: these exact spellings are what the screens load.
    for (const char* name : {"data/Davat.png", "data/davat2.png", "data/Cube.png", "data/cube01.png",
                             "data/LevelSelect001.png", "data/masjedP1-ss.png", "data/nk4-0.png",
                             "data/NK1-FrameTopLayer.png", "data/Music/Vole 02 (30 sec).mp3", "data/key.wav"})
        EXPECT_TRUE(fs::exists(gamePath(name))) << name;
}

// ---- pictures ----

struct AlphaCensus {
    // The counts are pixels, not channels. A pixel with alpha 1 to 254 is in neither clear nor
    // opaque.
    long clear = 0, opaque = 0, visibleNonWhite = 0;
    // The extremes start at the wrong ends so that the first pixel replaces both.
    int maxAlpha = 0, minAlpha = 255;
};

// Walks the whole picture once. The pixels must have been decoded, so callers check ok first.
AlphaCensus census(const Png& p) {
    AlphaCensus c;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* px = p.at(x, y);
            // A comparison adds 1 or 0, which makes these lines counters.
            c.clear += px[3] == 0;
            c.opaque += px[3] == 255;
            c.maxAlpha = std::max<int>(c.maxAlpha, px[3]);
            c.minAlpha = std::min<int>(c.minAlpha, px[3]);
            // Colour counts only where something shows. A black pixel with alpha 0 is ignored, but
            // the same pixel with alpha 1 is counted.
            c.visibleNonWhite += px[3] > 0 && (px[0] != 255 || px[1] != 255 || px[2] != 255);
        }
    return c;
}

// Judges a picture by the totals from census. The checks are EXPECTs, so one picture can report
// several failures and the caller's loop goes on to the next.
void expectAlphaUse(const Png& p, Alpha use) {
    AlphaCensus c = census(p);
    switch (use) {
        // If the smallest alpha is 255, every pixel is opaque.
        case Alpha::Opaque: EXPECT_EQ(c.minAlpha, 255); break;
        case Alpha::Cutout:
            EXPECT_GT(c.clear, 0) << "no transparent pixel";
            EXPECT_GT(c.opaque, 0) << "no opaque pixel";
            break;
        case Alpha::Soft:
            EXPECT_GT(c.clear, 0);
            // One fully opaque pixel is enough to fail, as the largest alpha has to lie between 41
            // and 254.
            EXPECT_LT(c.maxAlpha, 255) << "the ground must show through everywhere";
            EXPECT_GT(c.maxAlpha, 40) << "too faint to see";
            break;
        case Alpha::Mask:
            // The drawing colour multiplies the mask, so a visible pixel that is not white would
            // shift the tint.
            EXPECT_EQ(c.visibleNonWhite, 0) << "a tinted mask must be white";
            EXPECT_GT(c.clear, 0);
            EXPECT_GT(c.maxAlpha, 200);
            break;
    }
}

// Mean difference of two columns (or rows) of a picture.
double lineDifference(const Png& p, bool columns, int i, int j) {
    // The result is in channel levels from 0 to 255, averaged over all four channels, alpha
    // included. Two columns of 2 pixels that differ by 8 in a single channel of one pixel give 8 /
    // (4 * 2) = 1.
    double sum = 0;
    int n = columns ? p.height : p.width;
    for (int k = 0; k < n; ++k) {
        const unsigned char* a = columns ? p.at(i, k) : p.at(k, i);
        const unsigned char* b = columns ? p.at(j, k) : p.at(k, j);
        for (int ch = 0; ch < 4; ++ch) sum += std::abs(int(a[ch]) - int(b[ch]));
    }
    return sum / (4.0 * n);
}

// A seam joins well when crossing it changes no more than a typical step between neighbours.
void expectSeamless(const Png& p, bool columns) {
    // Needs at least two lines in the tested direction, because the typical step is picked from
    // the n - 1 steps between neighbours.
    int n = columns ? p.width : p.height;
    std::vector<double> steps;
    for (int i = 0; i + 1 < n; ++i) steps.push_back(lineDifference(p, columns, i, i + 1));
    std::sort(steps.begin(), steps.end());
    // The step nine tenths of the way up the sorted list: with 100 columns there are 99 steps, and
    // 99 * 9 / 10 picks index 89. The few strongest edges inside the picture therefore do not
    // loosen the limit.
    double typical = steps[steps.size() * 9 / 10];
    // When the tile repeats, its last line lies next to its first, so this is the step the eye
    // would meet. The extra 2 levels keep very smooth pictures, whose typical step is near 0, from
    // failing on rounding.
    EXPECT_LE(lineDifference(p, columns, n - 1, 0), typical + 2.0) << (columns ? "left-right" : "top-bottom") << " seam";
}

TEST(DataPictures, EachIsEightBitRgbaOfItsCatalogueSizeWithoutGammaChunks) {
    for (const Entry* e : entriesOf(Kind::Picture)) {
        SCOPED_TRACE(e->path);
        Png p = readPng(gamePath(e->path));
        // readPng sets ok only for 8-bit RGBA. For another format it still fills in the colour
        // type and depth, so the message can show them; a file that cannot be opened shows -1 and
        // 0.
        ASSERT_TRUE(p.ok) << "colour type " << p.colourType << ", depth " << p.bitDepth;
        EXPECT_EQ(p.width, e->width);
        EXPECT_EQ(p.height, e->height);
        // Gamma and profile chunks let a loader alter the colours, so the stored values would no
        // longer be certain to reach the screen unchanged.
        EXPECT_FALSE(p.gamma);
        EXPECT_FALSE(p.iccProfile);
    }
}

TEST(DataPictures, EachUsesAlphaAsItsScreenDrawsIt) {
    for (const Entry* e : entriesOf(Kind::Picture)) {
        SCOPED_TRACE(e->path);
        Png p = readPng(gamePath(e->path));
        ASSERT_TRUE(p.ok);
        expectAlphaUse(p, e->alpha);
    }
}

TEST(DataPictures, RepeatedTilesJoinAtTheirEdges) {
    int checked = 0;
    for (const Entry* e : entriesOf(Kind::Picture)) {
        // Entries whose edges are Free are skipped. The others must join left to right, and
        // RepeatBoth adds top to bottom.
        if (e->edges == Edges::Free) continue;
        SCOPED_TRACE(e->path);
        Png p = readPng(gamePath(e->path));
        ASSERT_TRUE(p.ok);
        expectSeamless(p, true);
        if (e->edges == Edges::RepeatBoth) expectSeamless(p, false);
        ++checked;
    }
    // Guards the loop itself: if the catalogue stopped marking tiles as repeating, the test would
    // otherwise pass without looking at one.
    EXPECT_EQ(checked, 6);
}

TEST(DataPictures, ChapterTwoBarIsStoredTransposed) {
    // Drawn landscape and written portrait: the file is tall, and its length runs down the rows.
    Png p = readPng(gamePath("data/Cube5.png"));
    ASSERT_TRUE(p.ok);
    EXPECT_GT(p.height, p.width);
    // Symmetric top-bottom as drawn, so left-right as stored.
    EXPECT_LT(lineDifference(p, true, 0, p.width - 1), 1.0);
    // Column 10 from the left has its mirror image at width - 1 - 10. A second pair further in
    // shows that the symmetry is not just two equal borders.
    EXPECT_LT(lineDifference(p, true, 10, p.width - 11), 1.0);
}

TEST(DataPictures, TintCarriersAreLightWhereTheTintShows) {
    // The game multiplies these by a colour: their centre must be near white.
    for (const char* name : {"data/Circle.png", "data/p2.png", "data/bar1.png", "data/tile004.png", "data/tile001.png",
                             "data/LevelBox.png", "data/bg.png", "data/joint1.png"}) {
        SCOPED_TRACE(name);
        Png p = readPng(gamePath(name));
        ASSERT_TRUE(p.ok);
        // Halfway across and five eighths down, so a picture 256 pixels high is sampled in row
        // 160.
        const unsigned char* c = p.at(p.width / 2, p.height * 5 / 8);
        // The smallest of the three channels is tested, so a pale but coloured pixel fails as well
        // as a grey one.
        EXPECT_GE(std::min({c[0], c[1], c[2]}), 225);
        EXPECT_GT(c[3], 200);
    }
}

// Places in a picture whose alpha the drawing code relies on, as fractions of its size.
struct AlphaProbe {
    const char* picture;
    // u runs from the left edge and v from the top, both 0 to 1, so a probe holds at any picture
    // size.
    double u, v;
    // Both ends are allowed values, and equal ends demand that exact alpha.
    int lo, hi;  // allowed alpha
    const char* why;
};

// Probes often come in pairs on either side of an edge. For Dayere.png, v = 0.16 lies 34 % of the
// height above the centre and must be opaque, while v = 0.1 lies 40 % above it and must be clear,
// which pins the rim between them.
const AlphaProbe alphaProbes[] = {
    {"data/mouse.png", 0, 0, 100, 255, "the pointer's tip is the top-left pixel"},
    {"data/mouse.png", 0.99, 0.01, 0, 0, "nothing right of the tip"},
    {"data/Davat.png", 0.5, 0.5, 0, 0, "the code draws its dots in the clear centre"},
    {"data/Davat.png", 0.02, 0.02, 0, 0, "transparent corners"},
    {"data/cube01.png", 0.5, 0.97, 0, 0, "the box's foot hides behind the floor line"},
    {"data/cube01.png", 0.5, 0.9, 255, 255, "the box face down to the floor line"},
    {"data/ansBox.png", 0.5, 0.5, 255, 255, "an opaque interior behind the target figure"},
    {"data/InGameMenu/9.png", 0.5, 0.5, 0, 0, "the check box's filling shows through"},
    {"data/InGameMenu/9.png", 0.19, 0.5, 200, 255, "the frame band"},
    {"data/line1.png", 0.5, 0.0, 250, 255, "the ray starts at full strength"},
    {"data/line1.png", 0.5, 0.999, 0, 5, "and fades out"},
    {"data/innerShadow.png", 0.5, 0.5, 0, 1, "a clear centre"},
    {"data/innerShadow.png", 0.0, 0.0, 240, 255, "dark corners"},
    {"data/NK1-FrameTopLayer.png", 0.5, 0.5, 0, 0, "the cells show through the diamond"},
    {"data/NK1-FrameTopLayer.png", 0.5, 0.1, 0, 0, "up to the diamond's top tip"},
    {"data/NK1-FrameTopLayer.png", 0.03, 0.03, 255, 255, "the corners are covered"},
    {"data/masjedDar0.png", 0.02, 0.5, 0, 0, "outside the door's arch: its glow copies are its silhouette"},
    {"data/masjedDar0.png", 0.5, 0.6, 255, 255, "inside it"},
    {"data/masjedDar0.png", 0.1, 0.05, 0, 0, "beside the pointed top"},
    {"data/ball2.png", 0.5, 0.6, 60, 120, "a glassy interior the stripes show through"},
    {"data/ball2.png", 0.01, 0.01, 0, 0, "transparent outside the disc"},
    {"data/Dayere.png", 0.5, 0.16, 255, 255, "the rosette reaches 36 % from the centre"},
    {"data/Dayere.png", 0.5, 0.1, 0, 0, "and no further"},
};

TEST(DataPictures, AlphaWhereTheDrawingCodeReliesOnIt) {
    for (const AlphaProbe& p : alphaProbes) {
        Png png = readPng(gamePath(p.picture));
        ASSERT_TRUE(png.ok) << p.picture;
        // The product is cut down to a whole pixel: 0.99 of a width of 64 is 63.36, so column 63.
        // The cap keeps a fraction of 1.0 inside the picture.
        int x = std::min(png.width - 1, int(p.u * png.width)), y = std::min(png.height - 1, int(p.v * png.height));
        int a = png.at(x, y)[3];
        EXPECT_TRUE(a >= p.lo && a <= p.hi) << p.picture << " at " << p.u << ", " << p.v << ": alpha " << a << "; " << p.why;
    }
}

TEST(DataPictures, FacadeSkyIsTransparentAboveTheCentreBlock) {
    // The hub draws its dome there; the centre block's top is at row 583.
    Png p = readPng(gamePath("data/masjedLayer1.png"));
    ASSERT_TRUE(p.ok);
    // Samples columns 900 to 1080. Rows 560 and 600 lie on either side of the block's top, so an
    // edge moved up or down past either row fails.
    for (int x = 900; x < 1090; x += 10) {
        EXPECT_EQ(p.at(x, 560)[3], 0) << x;
        EXPECT_EQ(p.at(x, 600)[3], 255) << x;
    }
}

TEST(DataPictures, WindowMasksAreOpaqueOnlyInTheGlass) {
    for (int i = 1; i <= 6; ++i) {
        std::string name = "data/masjedP" + std::to_string(i) + "-P1.png";
        SCOPED_TRACE(name);
        Png p = readPng(gamePath(name));
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.at(2, p.height / 2)[3], 0) << "outside the window";
        EXPECT_EQ(p.at(p.width / 2, 2)[3], 0) << "above the window";
        int lit = 0;
        // Counts the rows of one column, three tenths across, where the mask is nearly solid. The
        // glass must fill over a fifth of the height there: at 200 rows, at least 41.
        for (int y = 0; y < p.height; ++y) lit += p.at(p.width * 3 / 10, y)[3] > 200;
        EXPECT_GT(lit, p.height / 5);
    }
}

// ---- sounds ----

double peakOf(const Sound& s) {
    // Takes the largest sample of either sign over all channels together. A sound without samples
    // gives 0.
    double peak = 0;
    for (float v : s.frames) peak = std::max(peak, double(std::fabs(v)));
    return peak;
}

double rmsOf(const Sound& s, double from, double to) {
    // Seconds become positions in the interleaved samples: 0.5 s of stereo at 44100 is frame
    // 22050, position 44100. Multiplying by the channels after rounding down keeps the start on a
    // whole frame. The end is capped at the data, but the start must not be negative.
    long a = long(from * s.rate) * s.channels, b = std::min<long>(long(to * s.rate) * s.channels, s.frames.size());
    double sq = 0;
    for (long i = a; i < b; ++i) sq += double(s.frames[size_t(i)]) * s.frames[size_t(i)];
    // An empty window, such as one past the end of the sound, gives 0, the same answer as silence.
    return b > a ? std::sqrt(sq / double(b - a)) : 0;
}

bool isMp3(const Entry& e) { return std::string(e.path).find(".mp3") != std::string::npos; }

TEST(DataSounds, EachIsStereoAtCdRateWithItsCatalogueLengthAndPeak) {
    for (const Entry* e : entriesOf(Kind::Sound)) {
        SCOPED_TRACE(e->path);
        Sound s = readSound(gamePath(e->path));
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.rate, 44100);
        EXPECT_EQ(s.channels, 2);
        // Exact for MP3 too: the encoder's delay and padding are recorded and skipped on reading,
        // which is what lets the music loop without a gap.
        EXPECT_EQ(s.count(), std::lround(e->seconds * 44100));
        // The tiny addend keeps the logarithm finite for a silent file, which comes out at -240
        // dB. A peak of 0.5 is about -6 dB.
        double peakDb = 20 * std::log10(peakOf(s) + 1e-12);
        // Lossy coding does not give back the exact samples, so an MP3's peak may rise a little
        // further above its design value than a WAV's.
        EXPECT_LE(peakDb, e->peakDb + (isMp3(*e) ? 0.6 : 0.05));
        EXPECT_GT(peakDb, e->peakDb - 6) << "far quieter than designed";
    }
}

TEST(DataSounds, FilesNamedMp3AreMpegAndTheRestWav) {
    for (const Entry* e : entriesOf(Kind::Sound)) {
        SCOPED_TRACE(e->path);
        SF_INFO info{};
        SNDFILE* f = sf_open(gamePath(e->path).c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr);
        sf_close(f);
        // The format word also holds the sample encoding and byte order, so it is masked down to
        // the container type. info is a local struct filled on opening and stays valid after the
        // file is closed.
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, isMp3(*e) ? SF_FORMAT_MPEG : SF_FORMAT_WAV);
    }
}

TEST(DataSounds, LoopsJoinWithoutAClick) {
    for (const Entry* e : entriesOf(Kind::Sound)) {
        if (!e->loops) continue;
        SCOPED_TRACE(e->path);
        Sound s = readSound(gamePath(e->path));
        ASSERT_TRUE(s.ok);
        // The step across the joint must be no bigger than the file's ordinary large steps.
        std::vector<double> steps;
        // Steps are measured on the left channel, at the even positions of stereo data, and the
        // limit drawn from them serves both channels.
        for (long i = 0; i + 1 < s.count(); ++i)
            steps.push_back(std::fabs(s.frames[size_t(2 * (i + 1))] - s.frames[size_t(2 * i)]));
        // Only the element at this position is put in its sorted place, which is cheaper than a
        // full sort. The next line must therefore read the very same index. About one step in a
        // thousand is larger than it.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 0.999), steps.end());
        double large = steps[size_t(steps.size() * 0.999)];
        for (int ch = 0; ch < 2; ++ch) {
            // Compares the first frame with the last in the same channel, as playback goes from
            // one straight to the other.
            double joint = std::fabs(s.frames[size_t(ch)] - s.frames[size_t(2 * (s.count() - 1) + ch)]);
            EXPECT_LE(joint, large) << "channel " << ch;
        }
        // Sound on both sides of the joint: no gap of silence either.
        EXPECT_GT(rmsOf(s, 0, 0.5), 1e-3);
        // The last half second is measured back from the real length, so padding with silence at
        // the end would fail here.
        EXPECT_GT(rmsOf(s, s.seconds() - 0.5, s.seconds()), 1e-3);
    }
}

TEST(DataSounds, CreditsEndInSilenceBeforeTheLevelStopsThem) {
    Sound s = readSound(gamePath("data/Music/Credits.mp3"));
    ASSERT_TRUE(s.ok);
    // The pair of windows shows that the music is still sounding late in the file and has stopped
    // by 92.2 s. An RMS of 0.01 is -40 dB and 0.001 is -60 dB.
    EXPECT_GT(rmsOf(s, 84, 88), 0.01) << "the cadence sounds";
    EXPECT_LT(rmsOf(s, 92.2, 95.5), 1e-3) << "silent from 92 s";
}

TEST(DataSounds, UnlockSoundOutlastsTheSelectScreensTest) {
    // Played at speed 1.2 and tested while playing for 0.5 s.
    Sound s = readSound(gamePath("data/Music/effect0.mp3"));
    ASSERT_TRUE(s.ok);
    // Playing at 1.2 shortens the sound, so the file must hold at least 0.6 * 1.2 = 0.72 s to
    // leave 0.1 s beyond the test.
    EXPECT_GE(s.seconds() / 1.2, 0.6);
    // These are file times: at speed 1.2 they are heard from 0.5 to 1.0 s, so the sound is still
    // audible when the test ends.
    EXPECT_GT(rmsOf(s, 0.6, 1.2), 1e-3);
}

// ---- font ----

TEST(DataFont, IsATrueTypeFileWithItsLicenceBeside) {
    std::string font = readFile(gamePath("data/frabk.ttf"));
    // readFile gives an empty string for a file it cannot open, so a missing font stops here.
    ASSERT_GE(font.size(), 4u);
    // The length has to be given: the signature begins with a zero byte, and without it the string
    // would be empty.
    EXPECT_EQ(font.substr(0, 4), std::string("\x00\x01\x00\x00", 4));
    EXPECT_NE(readFile(gamePath("data/frabk.LICENSE.txt")).find("Bitstream"), std::string::npos);
}

}  // namespace
