#pragma once
// The text of an exported design: the SVG drawing and the OBJ model every tool writes through,
// with the number format, the document frame, the line element and the two face schemes the
// tools share. Nothing here touches a file; the export (DesignExport) writes the text out.
#include <ostream>
#include <sstream>
#include <string>

class ofImage;

// Numbers as every exported text file writes them, whatever the process's locale: the C
// locale, general notation with 6 significant digits (12.5, 0.123457, 1.25e+06, -3e-05).
void useExportNumbers(std::ostream& out);

constexpr const char* svgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* xlinkNamespace = "http://www.w3.org/1999/xlink";
constexpr int svgSize = 1000;  // user units each way; a tool puts its design centre at (500, 500)
constexpr int svgLineWidth = 5;
constexpr int svgRepeatLineWidth = 3;  // the repeat tool's motif

// One SVG 1.1 document: the tool writes its elements into `elements`, each ending with a line
// break; text() frames them with the header and the trailer.
class SvgDrawing {
public:
    std::ostringstream elements;
    bool declaresXlink = false;  // the repeat tool's <use> elements refer to a group through XLink

    SvgDrawing();
    // <line x1=" X1" y1="Y1" x2="X2" y2="Y2" ...>, in final drawing coordinates.
    void line(float x1, float y1, float x2, float y2, int strokeWidth = svgLineWidth);
    // Path data: "M x y" and a quarter-circle "A r r 0 0 0 x y" (small arc, sweep 0). The flags
    // are separated by blanks: a flag glued to the coordinate is valid SVG, but older viewers
    // and editors misread it.
    void moveTo(float x, float y);
    void arcTo(float radius, float x, float y);

    std::string header() const;
    std::string text() const;  // header, elements, then "\n</svg>" with no final line break
};

constexpr const char* materialFileName = "mat.mtl";
constexpr const char* modelTextureFileName = "tile001.png";
constexpr const char* materialName = "t";
// The material the grid tool's textured models use, as written beside them.
extern const char* const materialText;

// One Wavefront OBJ model. Positions are window pixels: the model stores them relative to the
// design centre and divided by 100, the screen's y becoming the model's Z axis and the height
// its Y axis. Faces are triangles with 1-based indices, written after all the vertices.
class ObjModel {
public:
    std::ostringstream lines;
    int vertexCount = 0;
    float centreX = 0, centreY = 0, centreZ = 0;
    ofImage* texture = nullptr;  // set by materialLibrary: saved with the material beside the model

    ObjModel();
    void setCentre(float x, float y, float z = 0);

    // "v X Y Z" for the point (x, y) at the height z.
    void vertex(float x, float y, float z);
    // "v X 0 Z": a point of flat geometry.
    void flatVertex(float x, float y);

    // One sample of a flat strip along a curve: the direction (dx, dy) is normalised (when it
    // has a length) and turned into the normal n = (-dy, dx); the vertices p + n hw, p - n hw.
    void ribbonSample(float px, float py, float dx, float dy, float halfWidth);
    // Two triangles joining each sample pair to the next. With pairsPerStrip > 0 the samples
    // form strips of that many pairs and no face joins the last pair of a strip to the next.
    void ribbonFaces(int pairsPerStrip = 0);
    // Vertices written in fours, the corners of one quad in order around it: two triangles each.
    void quadFaces();

    // The textured model: "mtllib mat.mtl" (first, before any vertex), texture coordinates,
    // horizontal normals "vn nx 0 nz", "usemtl t" and faces of vertex/texture/normal corners
    // with the same number for the vertex and its normal.
    void materialLibrary(ofImage& picture);
    void textureCoordinate(float u, float v);
    void horizontalNormal(float nx, float nz);
    void useMaterial();
    void texturedFace(int a, int ta, int b, int tb, int c, int tc);

    std::string text() const { return lines.str(); }

private:
    void face(int a, int b, int c);
};
