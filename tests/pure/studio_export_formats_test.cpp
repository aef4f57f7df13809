// The text every exported drawing and model shares: numbers, the SVG frame and elements, the
// OBJ vertex lines and the two face schemes, the grid's material.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "kit/of.h"
#include "studio/ExportFormats.h"

namespace {

// Pins down the exact text that SvgDrawing and ObjModel produce, since the exports are built from
// these pieces. Small drawings and models are filled by a few calls and their accumulated text is
// compared with literal strings, spaces and line breaks included. The number table is run twice,
// once under the default locale and once under one with a decimal comma. Face tests first keep a
// copy of the text holding the vertices, then compare just what the face call appended.
struct NumberCase {
    float value;
    const char* text;
};
// General notation, 6 significant digits.
const NumberCase numberCases[] = {
    {12.5f, "12.5"}, {0.1234567f, "0.123457"}, {1250000.f, "1.25e+06"}, {-0.00003f, "-3e-05"}, {500.f, "500"},
};

// Reads elements instead of text(), so the number sits at a fixed place without the document frame
// before it.
std::string svgLineOf(float value) {
    SvgDrawing d;
    d.line(value, 0, 0, 0);
    return d.elements.str();
}

// The model's centre is left at its default, so 12.5 goes in as 1250 and comes out as "v 12.5 0
// 0". Rounding from the scaling is too small to show in six digits.
std::string objVertexOf(float value) {
    ObjModel m;
    m.vertex(value * 100, 0, 0);  // the model divides by 100
    return m.text();
}

void expectNumbersAsWritten() {
    for (const NumberCase& c : numberCases) {
        // The 11 is the length of the text before the number, from "<line" to the space after the
        // opening quote.
        EXPECT_EQ(svgLineOf(c.value).substr(0, 11 + std::string(c.text).size()), std::string("<line x1=\" ") + c.text)
            << c.text;
        EXPECT_EQ(objVertexOf(c.value), std::string("v ") + c.text + " 0 0\n") << c.text;
    }
}

TEST(StudioExportText, NumbersInGeneralNotationWithSixDigits) { expectNumbersAsWritten(); }

// A save dialog or a library may switch the process to the player's locale; the files must
// still read "0.5", not "0,5".
TEST(StudioExportText, NumbersStayClassicUnderADecimalCommaLocale) {
    // Checked first because the std::locale constructor below throws when the locale is missing.
    // At this point a failed ASSERT can return with nothing left to restore.
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "de_DE.UTF-8 is missing: tools/setup-test-locale makes it";
    // C++ streams take the global std::locale when they are constructed, while printf-style
    // functions follow setlocale, so both are switched. The checks that follow use EXPECT, which
    // carries on after a failure and so reaches the restoring lines at the end.
    std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    expectNumbersAsWritten();
    SvgDrawing d;
    d.line(1234.5f, 2, 3, 4);
    EXPECT_EQ(d.elements.str().find(','), std::string::npos) << d.elements.str();
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

TEST(StudioExportText, SvgDocumentFrameAndLineElement) {
    SvgDrawing d;
    d.line(500, 250.5f, 12, 1000);
    d.line(1, 2, 3, 4, svgRepeatLineWidth);
    EXPECT_EQ(d.text(),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\" version=\"1.1\">"
              "<line x1=\" 500\" y1=\"250.5\" x2=\"12\" y2=\"1000\" stroke-linecap=\"round\"  stroke-width=\"5\" "
              "stroke=\"black\" />\n"
              "<line x1=\" 1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke-linecap=\"round\"  stroke-width=\"3\" "
              "stroke=\"black\" />\n"
              "\n</svg>");

    SvgDrawing linked;
    // Set after construction and still effective, because text() writes the opening tag when it is
    // called.
    linked.declaresXlink = true;
    EXPECT_EQ(linked.text(),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
              "width=\"1000\" height=\"1000\" version=\"1.1\">\n</svg>");
}

TEST(StudioExportText, ArcFlagsAreSeparatedFromTheEndPoint) {
    SvgDrawing d;
    d.moveTo(510, 490.25f);
    // The one radius is written twice, for both axes of the SVG ellipse; the three zeros are the
    // axis rotation, the large-arc flag and the sweep flag.
    d.arcTo(14.1421f, 512, 500);
    EXPECT_EQ(d.elements.str(), "M 510 490.25\nA 14.1421 14.1421 0 0 0 512 500\n");
}

TEST(StudioExportText, ObjVerticesAreRelativeToTheCentreInHundredthsWithHeightAsY) {
    ObjModel m;
    // For the first vertex, x is (783 - 683) / 100 = 1, the height (60 - 10) / 100 = 0.5 becomes
    // Y, and the screen's y, (278 - 378) / 100 = -1, becomes Z. Flat vertices have height 0
    // whatever the centre's height.
    m.setCentre(683, 378, 10);
    m.vertex(783, 278, 60);   // 100 right, 100 up the screen, 50 above the centre's height
    m.flatVertex(683, 378);   // the centre itself
    m.flatVertex(682.5f, 379);
    EXPECT_EQ(m.text(), "v 1 0.5 -1\nv 0 0 0\nv -0.005 0 0.01\n");
    EXPECT_EQ(m.vertexCount, 3);
}

// A pairsPerStrip of 0 treats all samples as one strip. With 4 samples in strips of 2, pairs 1-2
// and 3-4 are joined, and no face links vertices 3 and 4 to 5 and 6.
struct RibbonCase {
    const char* name;
    int samples;
    int pairsPerStrip;
    const char* faces;
};
// Pair k (vertices 2k+1, 2k+2) joins pair k+1 with two triangles.
const RibbonCase ribbonCases[] = {
    {"one pair has no face", 1, 0, ""},
    {"two pairs make one quad", 2, 0, "f 2 1 4\nf 3 4 1\n"},
    {"three pairs make two", 3, 0, "f 2 1 4\nf 3 4 1\nf 4 3 6\nf 5 6 3\n"},
    {"two strips are not joined", 4, 2, "f 2 1 4\nf 3 4 1\nf 6 5 8\nf 7 8 5\n"},
};

TEST(StudioExportText, RibbonFacesJoinNeighbouringPairsOnly) {
    for (const RibbonCase& c : ribbonCases) {
        ObjModel m;
        for (int i = 0; i < c.samples; ++i) m.ribbonSample(float(100 * i), 0, 1, 0, 1);
        EXPECT_EQ(m.vertexCount, 2 * c.samples) << c.name;
        std::string before = m.text();
        m.ribbonFaces(c.pairsPerStrip);
        EXPECT_EQ(m.text().substr(before.size()), c.faces) << c.name;
    }
}

// The direction's length does not widen the ribbon: (0, 50) with half width 100 still gives sides
// at -1 and 1. Dividing a zero direction by its length would put NaN into the file.
TEST(StudioExportText, RibbonSidesFollowTheNormalOfTheDirection) {
    ObjModel m;
    m.ribbonSample(0, 0, 0, 50, 100);  // heading down the screen: the normal points to -x
    m.ribbonSample(0, 0, 0, 0, 100);   // no direction: the normal stays (0, 0), both sides on p
    EXPECT_EQ(m.text(), "v -1 0 0\nv 1 0 0\nv 0 0 0\nv 0 0 0\n");
}

// Vertices 4k+1 to 4k+4 form quad k, split along the diagonal from its first to its third corner.
// Nine vertices make two quads and the ninth stays unused.
TEST(StudioExportText, QuadFacesTakeTheVerticesInFours) {
    struct Case { int vertices; const char* faces; };
    const Case cases[] = {
        {0, ""},
        {3, ""},  // an incomplete quad has no face
        {4, "f 1 2 3\nf 3 4 1\n"},
        {9, "f 1 2 3\nf 3 4 1\nf 5 6 7\nf 7 8 5\n"},
    };
    for (const Case& c : cases) {
        ObjModel m;
        for (int i = 0; i < c.vertices; ++i) m.flatVertex(0, 0);
        std::string before = m.text();
        m.quadFaces();
        EXPECT_EQ(m.text().substr(before.size()), c.faces) << c.vertices;
    }
}

TEST(StudioExportText, TexturedModelLinesAndTheirMaterial) {
    ObjModel m;
    ofImage texture;
    m.materialLibrary(texture);
    // The model holds the image's address, not a copy, so the image has to live until the model is
    // saved.
    EXPECT_EQ(m.texture, &texture) << "saved beside the model with the material";
    m.setCentre(10, 10, 0);
    m.vertex(20, 10, 5);
    m.textureCoordinate(1, 0.495f);
    m.horizontalNormal(0.6f, -0.8f);
    m.useMaterial();
    // The arguments are pairs of vertex and texture index: (1, 3), (2, 2), (3, 1). The normal's
    // index repeats the vertex's, which gives 1/3/1, so normals have to be written in the same
    // order as vertices.
    m.texturedFace(1, 3, 2, 2, 3, 1);
    EXPECT_EQ(m.text(), "mtllib mat.mtl\nv 0.1 0.05 0\nvt 1 0.495\nvn 0.6 0 -0.8\nusemtl t\nf 1/3/1 2/2/2 3/1/3\n");
    EXPECT_STREQ(materialText,
                 "newmtl t  \nKa 1.000 1.000 1.000\nKd 1.000 1.000 1.000\nKs 0.000 0.000 0.000\nd 1.0\nillum 2\n"
                 "map_Ka tile001.png\nmap_Kd tile001.png");
}

}  // namespace
