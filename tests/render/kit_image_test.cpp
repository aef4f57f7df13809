/*
 * Exercises ofImage from file to screen and back: loading, deferred loading, drawing, copying,
 * allocating and saving, with the failures of each. Most tests write a small PNG with libpng, load
 * it through the kit, and compare the pixels in memory, the texture read back through a buffer,
 * the GL state or the exact text on stderr. The pngCases table supplies both the files and the
 * colours expected from them. The tests share process-wide state, namely the rectangle-texture
 * switch, blending, the data root and the GL error flag, so the fixture resets part of it around
 * each test and the tests set the switch before they make a texture.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "kit/internal.h"
#include "render/kit_gfx_support.h"

using namespace kitgfx;

namespace {

// A 3 x 2 picture with six distinct pixels, row 0 on top. Two pixels carry colour under low or
// zero alpha, which premultiplication would destroy.
const ofColor pictureColours[2][3] = {
    {ofColor(255, 0, 0, 255), ofColor(0, 255, 0, 200), ofColor(0, 0, 255, 128)},
    {ofColor(10, 20, 30, 0), ofColor(200, 100, 50, 64), ofColor(255, 255, 255, 255)},
};
// Grey samples for the formats without colour. The alpha values below repeat those of the colour
// picture, so level 120 sits under alpha 0 and would be lost if the loader premultiplied.
const int greyLevels[2][3] = {{0, 40, 80}, {120, 200, 255}};
const int alphaLevels[2][3] = {{255, 200, 128}, {0, 64, 255}};

using Expected = std::vector<ofColor>;  // row-major, 3 x 2

// With opaque set, the colours stay and alpha becomes 255, which is what a loader must fill in for
// a format that stores no alpha: (0, 255, 0, 200) is expected as (0, 255, 0, 255).
Expected fromPicture(bool opaque) {
    Expected e;
    for (const auto& row : pictureColours)
        for (const ofColor& c : row) e.push_back(opaque ? ofColor(c, 255) : c);
    return e;
}

// A grey level is expected in all three colour channels, so level 40 with its alpha becomes (40,
// 40, 40, 200), and without it (40, 40, 40, 255).
Expected fromGrey(bool withAlpha) {
    Expected e;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) e.push_back(ofColor(greyLevels[y][x], withAlpha ? alphaLevels[y][x] : 255));
    return e;
}

void put16(std::vector<unsigned char>& row, int v8) {
    // Multiplying by 257 repeats the byte: 200 becomes 51400, or 0xC8C8. Reducing it to 8 bits
    // gives 200 again whether the decoder drops the low byte or scales and rounds, so the tests
    // can demand exact equality.
    const int v = v8 * 257;  // the 16-bit value whose high byte is v8
    row.push_back((unsigned char)(v >> 8));
    row.push_back((unsigned char)(v & 0xff));
}

// One file to write and the pixels it must load as, with a name for the failure trace.
struct PngCase {
    const char* name;
    PngSpec spec;
    Expected expected;
};

PngSpec baseSpec(int colorType, int bitDepth) {
    PngSpec s;
    s.width = 3;
    s.height = 2;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    return s;
}

// Tests pick entries by position: index 0 must stay the RGBA picture with varied alpha and index 1
// the opaque RGB one. Add new cases after those two.
std::vector<PngCase> pngCases() {
    std::vector<PngCase> cases;
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_RGBA, 8);
        for (const auto& row : pictureColours) {
            std::vector<unsigned char> r;
            for (const ofColor& c : row) r.insert(r.end(), {c.r, c.g, c.b, c.a});
            s.rows.push_back(r);
        }
        cases.push_back({"rgba8", s, fromPicture(false)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_RGB, 8);
        for (const auto& row : pictureColours) {
            std::vector<unsigned char> r;
            for (const ofColor& c : row) r.insert(r.end(), {c.r, c.g, c.b});
            s.rows.push_back(r);
        }
        cases.push_back({"rgb8", s, fromPicture(true)});
    }
    {
        // The 16-bit cases expect the same colours as their 8-bit twins, since put16 builds
        // samples that reduce exactly.
        PngSpec s = baseSpec(PNG_COLOR_TYPE_RGBA, 16);
        for (const auto& row : pictureColours) {
            std::vector<unsigned char> r;
            for (const ofColor& c : row)
                for (int v : {c.r, c.g, c.b, c.a}) put16(r, v);
            s.rows.push_back(r);
        }
        cases.push_back({"rgba16", s, fromPicture(false)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_RGB, 16);
        for (const auto& row : pictureColours) {
            std::vector<unsigned char> r;
            for (const ofColor& c : row)
                for (int v : {c.r, c.g, c.b}) put16(r, v);
            s.rows.push_back(r);
        }
        cases.push_back({"rgb16", s, fromPicture(true)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_GRAY, 8);
        for (const auto& row : greyLevels) s.rows.push_back({(unsigned char)row[0], (unsigned char)row[1],
                                                        (unsigned char)row[2]});
        cases.push_back({"grey8", s, fromGrey(false)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_GRAY, 16);
        for (const auto& row : greyLevels) {
            std::vector<unsigned char> r;
            for (int v : row) put16(r, v);
            s.rows.push_back(r);
        }
        cases.push_back({"grey16", s, fromGrey(false)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_GRAY_ALPHA, 8);
        for (int y = 0; y < 2; ++y) {
            std::vector<unsigned char> r;
            for (int x = 0; x < 3; ++x)
                r.insert(r.end(), {(unsigned char)greyLevels[y][x], (unsigned char)alphaLevels[y][x]});
            s.rows.push_back(r);
        }
        cases.push_back({"grey-alpha8", s, fromGrey(true)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_GRAY_ALPHA, 16);
        for (int y = 0; y < 2; ++y) {
            std::vector<unsigned char> r;
            for (int x = 0; x < 3; ++x) {
                put16(r, greyLevels[y][x]);
                put16(r, alphaLevels[y][x]);
            }
            s.rows.push_back(r);
        }
        cases.push_back({"grey-alpha16", s, fromGrey(true)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_PALETTE, 8);
        for (const auto& row : pictureColours)
            for (const ofColor& c : row) {
                // Palette and alpha grow together, so entry i of one belongs to entry i of the
                // other. Filling them row by row makes the index of pixel (x, y) equal to y * 3 +
                // x, which the rows below spell out.
                s.palette.push_back(png_color{c.r, c.g, c.b});
                s.paletteAlpha.push_back(c.a);
            }
        s.rows = {{0, 1, 2}, {3, 4, 5}};
        cases.push_back({"palette8 with transparency", s, fromPicture(false)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_PALETTE, 4);
        for (const auto& row : pictureColours)
            for (const ofColor& c : row) s.palette.push_back(png_color{c.r, c.g, c.b});
        // Three 4-bit indices need 12 bits, so each row takes two bytes and the last four bits are
        // padding: 0x01 0x20 reads as 0, 1, 2. No alpha table is written here, so the result must
        // be opaque.
        s.rows = {{0x01, 0x20}, {0x34, 0x50}};  // indices packed two to a byte
        cases.push_back({"palette4 opaque", s, fromPicture(true)});
    }
    {
        PngSpec s = baseSpec(PNG_COLOR_TYPE_GRAY, 1);
        // One bit a pixel, highest bit first: 0x40 is 0100 0000, and the first three bits are the
        // pixels. A set bit must load as 255, not as 1.
        s.rows = {{0x40}, {0xa0}};  // 0 1 0 / 1 0 1
        const ofColor black(0, 0, 0, 255), white(255, 255, 255, 255);
        cases.push_back({"grey1", s, {black, white, black, white, black, white}});
    }
    return cases;
}

class KitImage : public ::testing::Test {
protected:
    void SetUp() override {
        startKit();
        // Clears an error left by start-up or an earlier test, so the check at the end of a test
        // speaks for that test alone.
        takeGlError();
    }
    // Runs even when an ASSERT leaves a test early. Several tests turn the switch or blending off,
    // and others rely on rectangle textures being the setting they start with.
    void TearDown() override {
        ofEnableArbTex();
        ofEnableAlphaBlending();
    }

    // What the image's texture holds, drawn 1:1 into a buffer with blending off.
    ofPixels drawnCopy(ofImage& img) {
        ofFbo fbo;
        fbo.allocate(int(img.getWidth()), int(img.getHeight()));
        // Blending must be off for the texture's own values to arrive: with it on, the pixel (10,
        // 20, 30, 0) would add nothing and its colour could not be checked. White leaves the
        // texture's colours unscaled. Blending is on when this returns, whatever it was before.
        glDisable(GL_BLEND);
        ofSetColor(255);
        fbo.begin();
        img.draw(0, 0);
        fbo.end();
        ofEnableAlphaBlending();
        ofPixels out;
        fbo.readToPixels(out);
        return out;
    }
};

// Checks the decoded pixels in memory first and the texture second, so a failure tells whether
// decoding or the upload and drawing went wrong.
TEST_F(KitImage, EveryPngTypeLoadsAsStraightRgba8TopRowFirst) {
    const std::vector<PngCase> cases = pngCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PngCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string name = "type-" + std::to_string(i) + ".png";
        // Written under the full path, then loaded by its bare name, which also proves that
        // relative names resolve in the data folder.
        ASSERT_TRUE(writePng(dataFile(name), c.spec));
        ofImage img;
        ASSERT_TRUE(img.loadImage(name));
        ASSERT_EQ(img.getWidth(), 3.0f);
        ASSERT_EQ(img.getHeight(), 2.0f);
        const ofPixels& p = img.getPixelsRef();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(p.getColor(x, y), c.expected[std::size_t(y * 3 + x)])
                    << "pixel " << x << "," << y << " is " << describe(p.getColor(x, y));

        // The exact comparison covers pixels under low and zero alpha, which drawnCopy preserves.
        const ofPixels drawn = drawnCopy(img);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(drawn.getColor(x, y), c.expected[std::size_t(y * 3 + x)])
                    << "texture pixel " << x << "," << y << " is " << describe(drawn.getColor(x, y));
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitImage, DrawnImageIsUprightOnTheWindowForBothTargets) {
    PngSpec spec = pngCases()[1].spec;  // opaque RGB: the window grab forces alpha to 255
    ASSERT_TRUE(writePng(dataFile("upright.png"), spec));
    for (bool arb : {true, false}) {
        SCOPED_TRACE(arb ? "rectangle" : "2D");
        // Must come before the load, because the target is chosen when the texture is made.
        if (arb) ofEnableArbTex(); else ofDisableArbTex();
        ofImage img;
        ASSERT_TRUE(img.loadImage("upright.png"));
        EXPECT_EQ(img.getTextureReference().getTarget(), GLenum(arb ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D));
        runFrame([&] {
            ofBackground(0);
            ofSetColor(255);
            // Each source pixel becomes an 11 x 11 block. The centre of a block's sixth pixel lies
            // at 5.5 / 11, half a texel in, so linear filtering returns that texel unmixed.
            img.draw(20, 10, 33, 22);  // 11 x 11 blocks: the middle pixel samples a texel centre
        });
        ofPixels window;
        ASSERT_TRUE(kit::harness::grabWindow(window));
        // Block (2, 1) is sampled at x = 20 + 22 + 5 = 47 and y = 10 + 11 + 5 = 26. A flipped
        // picture would put the other row's colours there.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_PRED3(near, window.getColor(20 + x * 11 + 5, 10 + y * 11 + 5),
                             ofColor(pictureColours[y][x], 255), 2)
                    << "block " << x << "," << y;
        // The quad starts at (20, 10), so this pixel must still show the background.
        EXPECT_EQ(window.getColor(5, 5), ofColor(0, 0, 0, 255)) << "nothing outside the quad";
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D) || glIsEnabled(GL_TEXTURE_RECTANGLE))
            << "draw leaves texturing disabled";
    }
}

TEST_F(KitImage, SavedPngDecodesUprightInTrueChannelOrder) {
    // Buffer -> pixels -> image -> file, then decoded by another library.
    ofFbo fbo;
    fbo.allocate(6, 4);
    // Without blending the buffer stores the translucent blue as given, alpha 100 included,
    // instead of mixing it with what lies beneath.
    glDisable(GL_BLEND);
    fbo.begin();
    ofSetColor(255, 0, 0);
    fillRect(0, 0, 3, 2);  // top-left red
    ofSetColor(0, 0, 255, 100);
    fillRect(3, 0, 3, 2);  // top-right blue, translucent
    fbo.end();
    ofEnableAlphaBlending();
    ofPixels pixels;
    // The order of rows and channels can go wrong at each hand-over from here to the file, so the
    // test judges only the end of the chain.
    fbo.readToPixels(pixels);
    ofImage img;
    img.setFromPixels(pixels);
    const std::string path = dataFile("saved.png");
    ASSERT_TRUE(img.saveImage(path));

    DecodedPng png;
    ASSERT_TRUE(readPng(path, png));
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(png.bitDepth, 8);
    ASSERT_EQ(png.width, 6);
    ASSERT_EQ(png.height, 4);
    // Three corners tell the mistakes apart: swapped red and blue would show blue at (0, 0), and a
    // vertical flip would put red at (0, 3). That corner was never painted, so it also shows that
    // a new buffer starts out transparent.
    EXPECT_EQ(png.at(0, 0), ofColor(255, 0, 0, 255));
    EXPECT_EQ(png.at(5, 0), ofColor(0, 0, 255, 100));
    EXPECT_EQ(png.at(0, 3), ofColor(0, 0, 0, 0));
}

TEST_F(KitImage, OpaquePictureIsStillSavedWithAlpha) {
    ofPixels p;
    p.allocate(2, 2, 4);
    // The red channel follows x and the green follows y, so (1, 0) is (100, 0, 7) and (0, 1) is
    // (0, 100, 7). Swapped axes or a swapped red and blue would show.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) p.setColor(x, y, ofColor(x * 100, y * 100, 7, 255));
    ofImage img;
    img.setFromPixels(p);
    ASSERT_TRUE(img.saveImage(dataFile("opaque.png")));
    DecodedPng png;
    ASSERT_TRUE(readPng(dataFile("opaque.png"), png));
    // Alpha is 255 throughout, yet the file must keep its fourth channel and not be reduced to
    // RGB.
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.at(1, 0), ofColor(100, 0, 7, 255));
    EXPECT_EQ(png.at(0, 1), ofColor(0, 100, 7, 255));

    // Loaded back, the kit's own decoder agrees with the pixels it saved.
    ofImage again;
    ASSERT_TRUE(again.loadImage(dataFile("opaque.png")));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(again.getPixelsRef().getColor(x, y), p.getColor(x, y));
}

// The one line says why, where it said only that the picture did not load.
TEST_F(KitImage, FailedLoadLogsOnceAndLeavesTheImageEmpty) {
    ASSERT_TRUE(writePng(dataFile("good.png"), pngCases()[0].spec));
    {
        std::ofstream junk(dataFile("junk.png"), std::ios::binary);
        junk << "this is not a picture";
    }
    std::filesystem::create_directory(dataFile("folder.png"));
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {{"missing.png", "No such file or directory"},
                          {"junk.png", "its content is no picture in a format the kit reads"},
                          {"folder.png", "a folder, not a picture"}};
    for (const Case& c : cases) {
        const char* name = c.name;
        SCOPED_TRACE(name);
        ofImage img;
        // The image holds a good picture first, so the checks below prove that a failed load drops
        // the old pixels and size, not just that an unused image stays empty.
        ASSERT_TRUE(img.loadImage("good.png"));
        // Capture begins after the good load, so the text belongs to the failing one. Comparing
        // the whole text, final newline included, proves that exactly one line was logged.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(img.loadImage(name));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, std::string("[error] ofImage: loadImage(): couldn't load \"") + name + "\": " + c.why + "\n");
        EXPECT_FALSE(img.isAllocated());
        EXPECT_EQ(img.getWidth(), 0.0f);
        EXPECT_EQ(img.getHeight(), 0.0f);
        EXPECT_FALSE(img.getPixelsRef().isAllocated());
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// A picture loaded for its first use: the same pixels, target and set-up as loaded at once, the
// same log for a file that is not there, and a file whose pixels are damaged fails at its
// first use as loadImage fails, leaving the image empty.
TEST_F(KitImage, APictureLoadedForItsFirstUseDecodesThenAsLoadImageWould) {
    const PngCase rgba = pngCases()[0];
    ASSERT_TRUE(writePng(dataFile("later.png"), rgba.spec));
    {
        // The header reads; the pixel data stops short.
        std::ifstream in(dataFile("later.png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Cuts 20 bytes: the 12 of the closing IEND chunk, the 4 of the pixel chunk's checksum and
        // the last 4 of its data. The temporary stream closes at the end of this statement.
        std::ofstream(dataFile("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    }
    ofImage::FirstUse use;
    use.mipmaps = true;
    use.wrap = GL_REPEAT;

    // The three rows cover the three outcomes: accepted and decoded later, refused at the call,
    // and accepted but failing at the first use. An error is due once in the last two, at
    // different moments.
    struct Case {
        const char* name;
        bool accepted;       // what loadImageOnFirstUse returns
        bool loggedAtLoad;   // the error comes with the call, not at the first use
        bool decodes;
        const char* why;  // of the error, FreeImage's own for the damaged pixels
    } cases[] = {{"later.png", true, false, true, ""},
                 {"missing.png", false, true, false, "No such file or directory"},
                 {"cut.png", true, false, false, "Read error: invalid or corrupted PNG file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No newline at the end, because countLines compares lines without theirs.
        const std::string error =
            std::string("[error] ofImage: loadImage(): couldn't load \"") + c.name + "\": " + c.why;
        ofImage img;
        // The switch is off only for the call and on again before the first use, so the target
        // checked further down shows which of the two moments counted.
        ofDisableArbTex();
        testing::internal::CaptureStderr();
        EXPECT_EQ(img.loadImageOnFirstUse(c.name, use), c.accepted);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(log, error), c.loggedAtLoad ? 1 : 0) << log;
        ofEnableArbTex();

        // A first use in the middle of a draw leaves the unit and binding it found.
        ofDisableArbTex();
        ofImage other;
        ASSERT_TRUE(other.loadImage("later.png"));
        ofEnableArbTex();
        const GLint otherId = GLint(other.getTextureReference().getTextureID());
        // Unit 0 holds the other picture's texture while unit 1 is active. A decode that binds its
        // new texture or changes the unit without restoring them would disturb one or the other.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GLuint(otherId));
        glActiveTexture(GL_TEXTURE1);
        testing::internal::CaptureStderr();
        // Asking whether the image is allocated is the first use and starts the decode, so capture
        // must already be running.
        EXPECT_EQ(img.isAllocated(), c.decodes);
        log = testing::internal::GetCapturedStderr();
        // Holds for cut.png alone. The missing file was reported at the call and must not be
        // reported again here.
        EXPECT_EQ(countLines(log, error), c.accepted && !c.decodes ? 1 : 0) << log;
        GLint unit = 0, bound = -1;
        // The active unit is read before switching to unit 0, since the binding query answers for
        // whichever unit is active.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(unit, GL_TEXTURE1);
        EXPECT_EQ(bound, otherId);

        // A failed picture has no texture to inspect, so the rest of the loop is for the one that
        // decoded.
        if (!c.decodes) {
            EXPECT_EQ(img.getWidth(), 0.0f);
            EXPECT_FALSE(img.getPixelsRef().isAllocated());
            continue;
        }
        // The switch as it was at the call, not at the first use; mipmaps and the wrap applied.
        EXPECT_EQ(img.getTextureReference().getTarget(), GLenum(GL_TEXTURE_2D));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(img.getPixelsRef().getColor(x, y), rgba.expected[y * 3 + x]);
        GLint minFilter = 0, wrapS = 0, wrapT = 0, level1Width = 0;
        glBindTexture(GL_TEXTURE_2D, img.getTextureReference().getTextureID());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        // A 3 x 2 picture has a 1 x 1 level below it. The width of a level that was never made
        // reads as 0, so a positive one shows that the mipmaps exist and not just the filter that
        // asks for them.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_GT(level1Width, 0);
        EXPECT_EQ(wrapS, GL_REPEAT);
        EXPECT_EQ(wrapT, GL_REPEAT);

        // Copies and moves of a picture not yet decoded carry it.
        ofImage waiting;
        ASSERT_TRUE(waiting.loadImageOnFirstUse(c.name, {}));
        // The declarators run left to right, so the copy is taken before the move empties its
        // source.
        ofImage copied(waiting), moved(std::move(waiting));
        // Each asks for its size separately, which shows that both received the pending load and
        // can finish it on their own.
        EXPECT_EQ(copied.getWidth(), 3.0f);
        EXPECT_EQ(moved.getWidth(), 3.0f);
        EXPECT_EQ(drawnCopy(moved).getColor(0, 0), rgba.expected[0]);
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// A failed save says why in its one line, a full disk above all, where it said only that it
// failed; the caller that names the file itself gets the reason and no line.
TEST_F(KitImage, FailedSaveLogsWhyAndReturnsFalse) {
    // Never allocated, so it has no pixels to save. The other image is valid, which leaves the
    // path as the cause in its cases.
    ofImage empty;
    ofImage img;
    img.allocate(2, 2, OF_IMAGE_COLOR_ALPHA);
    // Creating a link throws when the name already exists, so a leftover is removed first. The
    // device opens normally and fails when written, so this case reaches errors that come after a
    // successful open.
    std::filesystem::remove(dataFile("full.png"));
    std::filesystem::create_symlink("/dev/full", dataFile("full.png"));
    struct Case {
        const char* what;
        // A reference, so the table uses the two images above without copying them.
        ofImage& image;
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"no pixels", empty, dataFile("empty.png"), "the image holds no pixels"},
        {"a missing folder", img, dataFile("no-such-folder/out.png"), "No such file or directory"},
        // A name that leads to the device that is always full: the disk's own "no space".
        {"a full disk", img, dataFile("full.png"), "No space left on device"},
        {"a name of no format", img, dataFile("out.unknown"), "its extension names no picture format the kit writes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        // This overload logs the reason. The one below hands it back in a string and must stay
        // silent; both run on the same path, so their reasons can be compared.
        EXPECT_FALSE(c.image.saveImage(c.path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[error] ofImage: saveImage(): couldn't save \"" + c.path + "\": " + c.why + "\n");
        std::string why;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.image.saveImage(c.path, why));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(why, c.why);
    }
}

// With no data folder the log names it, once and before the files' own lines, where hundreds of
// lines named only the files; a link to a folder that is gone (a deleted build) is named as one.
TEST_F(KitImage, AMissingDataFolderIsNamedOnceBeforeTheFiles) {
    // The data root is process-wide, so it is saved here and put back after the loop. The checks
    // in between are EXPECTs, which don't return early and so can't skip the restore.
    const std::string before = kit::detail::dataRoot();
    const std::string root = testsupport::makeScratchFolder("kit-no-data");
    struct Case {
        const char* what;
        bool link;
        std::string why;
    };
    const Case cases[] = {{"none", false, "No such file or directory"},
                          {"link", true, "it links to \"" + root + "/gone\", which is not there"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = root + "/" + c.what;
        // Only the parent is created. The first case has no "data" inside it at all, the second a
        // link to a target that doesn't exist.
        std::filesystem::create_directory(folder);
        if (c.link) std::filesystem::create_directory_symlink(root + "/gone", folder + "/data");
        // The kit looks for "data" below this root. Each case sets a new root, and each expects
        // the folder to be named again.
        kit::detail::setDataRoot(folder);
        ofImage image;
        ofShader shader;
        testing::internal::CaptureStderr();
        // Two kinds of loader take turns, so the single folder line must be shared between them
        // and not kept per class or per object. The shader stops at its first unreadable file and
        // says nothing of the second.
        EXPECT_FALSE(image.loadImage("a.png"));
        EXPECT_FALSE(shader.load("shaders/b.vert", "shaders/b.frag"));
        EXPECT_FALSE(image.loadImage("c.png"));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "[error] kit: no data folder \"" + folder + "/data\" (" + c.why +
                           "): the pictures, shaders and sounds are read from it\n"
                           "[error] ofImage: loadImage(): couldn't load \"a.png\": No such file or directory\n"
                           "[error] ofShader: load(): couldn't read \"shaders/b.vert\": No such file or directory\n"
                           "[error] ofImage: loadImage(): couldn't load \"c.png\": No such file or directory\n");
    }
    // With the working root back, a missing picture must log its own line without the one about
    // the folder.
    kit::detail::setDataRoot(before);
    ofImage image;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(image.loadImage("a.png"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[error] ofImage: loadImage(): couldn't load \"a.png\": No such file or directory\n")
        << "the data folder is there";
}

TEST_F(KitImage, BindingAFailedImageDrawsThePlainColour) {
    ASSERT_TRUE(writePng(dataFile("texture.png"), pngCases()[1].spec));
    ofImage textured, failed;
    ASSERT_TRUE(textured.loadImage("texture.png"));
    testing::internal::CaptureStderr();
    // The result is ignored, since the point is what an image without a texture does when it is
    // bound.
    failed.loadImage("missing.png");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log, "[error] ofImage: loadImage(): couldn't load \"missing.png\": No such file or directory"),
              1)
        << log;

    for (bool arb : {true, false}) {
        SCOPED_TRACE(arb ? "rectangle" : "2D");
        if (arb) ofEnableArbTex(); else ofDisableArbTex();
        // Loaded again on each pass so that its texture is made for the target now selected.
        ASSERT_TRUE(textured.loadImage("texture.png"));
        ofFbo fbo;
        fbo.allocate(8, 8);
        fbo.begin();
        ofSetColor(255);
        textured.bind();  // left bound on purpose: the empty bind must still win
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(4, 0);
        glTexCoord2f(1, 1);
        glVertex2f(4, 4);
        glTexCoord2f(0, 1);
        glVertex2f(0, 4);
        glEnd();
        failed.bind();
        // Binding the empty image has to switch off the texturing that the other image left
        // enabled, for either target.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D) || glIsEnabled(GL_TEXTURE_RECTANGLE));
        // A colour the picture doesn't contain, so finding it means that no texture was applied.
        ofSetColor(10, 200, 30);
        glBegin(GL_QUADS);
        // A valid texture coordinate is set, so a texture that was still enabled would be sampled
        // and tint this quad.
        glTexCoord2f(0.5f, 0.5f);
        glVertex2f(0, 4);
        glVertex2f(8, 4);
        glVertex2f(8, 8);
        glVertex2f(0, 8);
        glEnd();
        failed.unbind();
        fbo.end();
        ofPixels p;
        fbo.readToPixels(p);
        // Both samples lie in the lower quad, which spans y 4 to 8. The sample at (1, 1) is the
        // control: the upper quad must look different, or the test would pass with texturing
        // broken throughout.
        EXPECT_EQ(p.getColor(2, 6), ofColor(10, 200, 30, 255)) << describe(p.getColor(2, 6));
        EXPECT_EQ(p.getColor(6, 6), ofColor(10, 200, 30, 255));
        EXPECT_NE(p.getColor(1, 1), ofColor(10, 200, 30, 255)) << "the first quad was textured";
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitImage, SwitchIsReadWhenTheTextureIsMade) {
    ASSERT_TRUE(writePng(dataFile("switch.png"), pngCases()[1].spec));
    // Two textures are made while the switch is off and two after it is on, by loading, allocating
    // and setting pixels, so each way of making one is tied to the switch at that moment.
    ofDisableArbTex();
    EXPECT_FALSE(kit::usingArbTex());
    ofImage flat;
    ASSERT_TRUE(flat.loadImage("switch.png"));
    ofImage allocatedFlat;
    allocatedFlat.allocate(4, 4, OF_IMAGE_COLOR_ALPHA);
    ofEnableArbTex();
    EXPECT_TRUE(kit::usingArbTex());
    ofImage rect;
    ASSERT_TRUE(rect.loadImage("switch.png"));
    ofImage fromPixels;
    // The pixels come from an image with a 2D texture, but pixels carry no target, so the new
    // texture follows the switch.
    fromPixels.setFromPixels(flat.getPixelsRef());

    EXPECT_EQ(flat.getTextureReference().getTarget(), GLenum(GL_TEXTURE_2D)) << "kept after the switch moved";
    EXPECT_EQ(allocatedFlat.getTextureReference().getTarget(), GLenum(GL_TEXTURE_2D));
    EXPECT_EQ(rect.getTextureReference().getTarget(), GLenum(GL_TEXTURE_RECTANGLE));
    EXPECT_EQ(fromPixels.getTextureReference().getTarget(), GLenum(GL_TEXTURE_RECTANGLE));

    // A copy keeps its source's target, not the switch's.
    ofImage copy(flat);
    EXPECT_EQ(copy.getTextureReference().getTarget(), GLenum(GL_TEXTURE_2D));
    // Different names mean that the copy owns a texture of its own. The next checks show that its
    // pixels and its texture were both filled.
    EXPECT_NE(copy.getTextureReference().getTextureID(), flat.getTextureReference().getTextureID());
    EXPECT_EQ(copy.getPixelsRef().getColor(2, 1), flat.getPixelsRef().getColor(2, 1));
    const ofPixels drawn = drawnCopy(copy);
    EXPECT_EQ(drawn.getColor(0, 0), ofColor(255, 0, 0, 255));
}

TEST_F(KitImage, LoadLeavesTheNewTextureBoundForMipmapping) {
    ASSERT_TRUE(writePng(dataFile("mip.png"), pngCases()[0].spec));
    ofDisableArbTex();
    // The binding query and the texture calls below act on the active unit, so it is fixed before
    // the load.
    glActiveTexture(GL_TEXTURE0);
    ofImage img;
    ASSERT_TRUE(img.loadImage("mip.png"));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), img.getTextureReference().getTextureID());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "bound, not enabled";
    // Neither call names a texture: they reach the new one only because loading left it bound.
    // Callers that build mipmaps right after a load depend on this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));

    // The default parameters: linear filtering and an edge clamp.
    ofImage fresh;
    // The queries below also read whichever texture is bound, here the one this load has just
    // made.
    ASSERT_TRUE(fresh.loadImage("mip.png"));
    GLint wrapS = 0, wrapT = 0, mag = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(mag, GL_LINEAR);
}

TEST_F(KitImage, RepeatWrapAppliesTo2DAndIsRefusedOnRectangles) {
    // One texture of each kind, made in turn because the switch is read at creation.
    ofDisableArbTex();
    ofImage flat;
    flat.allocate(4, 4, OF_IMAGE_COLOR_ALPHA);
    ofEnableArbTex();
    ofImage rect;
    rect.allocate(4, 4, OF_IMAGE_COLOR_ALPHA);

    testing::internal::CaptureStderr();
    flat.getTextureReference().setTextureWrap(GL_REPEAT, GL_REPEAT);
    const std::string quiet = testing::internal::GetCapturedStderr();
    // Captured apart from the next call, so a warning can be laid to the right texture.
    EXPECT_EQ(quiet.find("[warning]"), std::string::npos) << quiet;

    testing::internal::CaptureStderr();
    rect.getTextureReference().setTextureWrap(GL_REPEAT, GL_REPEAT);
    const std::string warned = testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("[warning] ofTexture: "), std::string::npos) << warned;
    // OpenGL rejects repeat on rectangle textures with an error. None may be pending here, so the
    // kit has to refuse the request before it reaches GL.
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));

    GLint wrap = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, flat.getTextureReference().getTextureID());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    glBindTexture(GL_TEXTURE_RECTANGLE, rect.getTextureReference().getTextureID());
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_T, &wrap);
    // The refused call leaves the rectangle at its edge clamp.
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_RECTANGLE, 0);
}

TEST_F(KitImage, AllocateTakesOnlyRgbaAndStartsTransparent) {
    ofImage img;
    testing::internal::CaptureStderr();
    // A format without alpha is refused with an error and leaves the image empty, and the same
    // object can still be allocated properly afterwards.
    img.allocate(4, 4, OF_IMAGE_COLOR);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[error] ofImage: "), std::string::npos) << log;
    EXPECT_FALSE(img.isAllocated());

    // Unequal sides, so a swapped width and height would show.
    img.allocate(5, 3, OF_IMAGE_COLOR_ALPHA);
    ASSERT_TRUE(img.isAllocated());
    EXPECT_EQ(img.getWidth(), 5.0f);
    EXPECT_EQ(img.getHeight(), 3.0f);
    // Reads the texture itself, which must have been cleared: memory that was only reserved could
    // hold anything.
    const ofPixels drawn = drawnCopy(img);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(drawn.getColor(x, y), ofColor(0, 0, 0, 0));
}

TEST_F(KitImage, PicturesBeyondTheTextureLimitFailToLoad) {
    GLint limit = 0;
    // The rectangle limit applies because the switch starts each test on. One pixel more is the
    // smallest width that must fail, and a height of 1 with one byte a pixel keeps the file small.
    glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    PngSpec s = baseSpec(PNG_COLOR_TYPE_GRAY, 8);
    s.width = limit + 1;
    s.height = 1;
    s.rows = {std::vector<unsigned char>(std::size_t(limit + 1), 77)};
    ASSERT_TRUE(writePng(dataFile("wide.png"), s));
    ofImage img;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(img.loadImage("wide.png"));
    const std::string log = testing::internal::GetCapturedStderr();
    // The message names the lower of the driver's limit and 16384. With a limit of 32768 the file
    // is 32769 wide and the text still says 16384.
    const int side = std::min(int(limit), 16384);
    EXPECT_EQ(countLines(log, "[error] ofImage: loadImage(): couldn't load \"wide.png\": " + std::to_string(limit + 1) +
                                  " x 1 is larger than " + std::to_string(side) + " a side"),
              1)
        << log;
    EXPECT_EQ(img.getWidth(), 0.0f);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// Appends one PNG chunk: length, type, data, and the CRC over type and data.
void appendChunk(std::string& png, const char* type, const std::string& data) {
    // PNG stores its numbers with the highest byte first: 17000 is 0x4268 and becomes 00 00 42 68.
    auto be32 = [&png](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
    };
    be32(uint32_t(data.size()));
    // Type and data are joined because the checksum runs over both, but not over the length. The
    // type must have at least four characters; empty data is fine and gives length 0.
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// Headers declaring pictures of gigabytes, with a few bytes of pixels behind them: refused from
// the header, naming the size, before any pixel is decoded.
TEST_F(KitImage, AbsurdHeaderSizesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        uint32_t width, height;
    };
    // The first would need 17000 x 17000 x 4 bytes, about 1.16 GB. The second would need just
    // 800000, so it fails on its height alone and shows that each side is checked, not only the
    // total.
    const Case cases[] = {{"square.png", 17000, 17000}, {"tall.png", 2, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string png = "\x89PNG\r\n\x1a\n";
        std::string ihdr;
        for (uint32_t v : {c.width, c.height})
            for (int shift = 24; shift >= 0; shift -= 8) ihdr += char((v >> shift) & 0xff);
        // The length is given because the text holds zero bytes, where a plain C string would end.
        // With two 4-byte sizes before it the header comes to the 13 bytes that PNG requires. The
        // pixel chunk below passes its length for the same reason.
        ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
        appendChunk(png, "IHDR", ihdr);
        appendChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
        appendChunk(png, "IEND", "");
        {
            std::ofstream out(dataFile(c.name), std::ios::binary);
            out << png;
        }
        ofImage img;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(img.loadImage(c.name));
        const std::string log = testing::internal::GetCapturedStderr();
        // The search stops before the limit, which depends on the driver. The declared size in the
        // text shows that the header was read.
        EXPECT_NE(log.find(std::string("[error] ofImage: loadImage(): couldn't load \"") + c.name + "\": " +
                           std::to_string(c.width) + " x " + std::to_string(c.height) + " is larger than "),
                  std::string::npos)
            << log;
        // A single newline means that the decoder added no complaint of its own about the pixel
        // data.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_FALSE(img.isAllocated());
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

}  // namespace
