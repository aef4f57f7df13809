/*
 * Builds SVG and OBJ text in memory, in string streams given the shared number format on
 * construction. Elements and vertices are appended in call order, and text() only reads them back.
 * ribbonFaces and quadFaces work out their indices from vertexCount alone, so they run once, after
 * the last vertex, and need the vertices in the pairs or fours they expect.
 */
#include "studio/ExportFormats.h"

#include <cmath>
#include <ios>
#include <locale>

void useExportNumbers(std::ostream& out) {
    out.imbue(std::locale::classic());
    // With neither fixed nor scientific set, the precision counts significant digits, not
    // decimals.
    out.unsetf(std::ios::floatfield);
    out.precision(6);
}

SvgDrawing::SvgDrawing() { useExportNumbers(elements); }

void SvgDrawing::line(float x1, float y1, float x2, float y2, int strokeWidth) {
    // The blank after x1=" and the two before stroke-width are the format's own.
    elements << "<line x1=\" " << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
             << "\" stroke-linecap=\"round\"  stroke-width=\"" << strokeWidth << "\" stroke=\"black\" />\n";
}

void SvgDrawing::moveTo(float x, float y) { elements << "M " << x << " " << y << "\n"; }

void SvgDrawing::arcTo(float radius, float x, float y) {
    elements << "A " << radius << " " << radius << " 0 0 0 " << x << " " << y << "\n";
}

std::string SvgDrawing::header() const {
    std::ostringstream h;
    useExportNumbers(h);
    h << "<svg xmlns=\"" << svgNamespace << "\"";
    if (declaresXlink) h << " xmlns:xlink=\"" << xlinkNamespace << "\"";
    h << " width=\"" << svgSize << "\" height=\"" << svgSize << "\" version=\"1.1\">";
    return h.str();
}

std::string SvgDrawing::text() const { return header() + elements.str() + "\n</svg>"; }

// The newmtl name must equal materialName and the map lines modelTextureFileName, or the model
// loses its material or picture.
const char* const materialText =
    "newmtl t  \n"
    "Ka 1.000 1.000 1.000\n"
    "Kd 1.000 1.000 1.000\n"
    "Ks 0.000 0.000 0.000\n"
    "d 1.0\n"
    "illum 2\n"
    "map_Ka tile001.png\n"
    "map_Kd tile001.png";

namespace {
constexpr float modelUnit = 100;  // window pixels per model unit
}

ObjModel::ObjModel() { useExportNumbers(lines); }

void ObjModel::setCentre(float x, float y, float z) {
    centreX = x;
    centreY = y;
    centreZ = z;
}

// With the centre at (500, 500, 0), the point (650, 400, 50) becomes v 1.5 0.5 -1.
void ObjModel::vertex(float x, float y, float z) {
    lines << "v " << (x - centreX) / modelUnit << " " << (z - centreZ) / modelUnit << " " << (y - centreY) / modelUnit
          << "\n";
    ++vertexCount;
}

void ObjModel::flatVertex(float x, float y) {
    // A literal 0, so that flat geometry never shows a "-0" height.
    lines << "v " << (x - centreX) / modelUnit << " 0 " << (y - centreY) / modelUnit << "\n";
    ++vertexCount;
}

void ObjModel::ribbonSample(float px, float py, float dx, float dy, float halfWidth) {
    float length = std::sqrt(dx * dx + dy * dy);
    // A zero direction stays zero and puts both vertices on p; the pair is still written, so
    // ribbonFaces keeps its count.
    if (length > 0) {
        dx /= length;
        dy /= length;
    }
    float nx = -dy, ny = dx;
    flatVertex(px + nx * halfWidth, py + ny * halfWidth);
    flatVertex(px - nx * halfWidth, py - ny * halfWidth);
}

void ObjModel::face(int a, int b, int c) { lines << "f " << a << " " << b << " " << c << "\n"; }

void ObjModel::ribbonFaces(int pairsPerStrip) {
    int pairs = vertexCount / 2;
    for (int k = 0; k + 1 < pairs; ++k) {
        // Pair k is vertices 2k + 1 and 2k + 2. With three pairs per strip, k = 2 is skipped:
        // vertices 5 and 6 end one strip, 7 and 8 begin the next.
        if (pairsPerStrip > 0 && (k + 1) % pairsPerStrip == 0) continue;  // the end of a strip
        int l = 2 * k + 1;
        face(l + 1, l, l + 3);
        face(l + 2, l + 3, l);
    }
}

void ObjModel::quadFaces() {
    // The second quad has b = 5 and gives 5 6 7 and 7 8 5; an incomplete last four gets no face.
    for (int q = 0; q < vertexCount / 4; ++q) {
        int b = 4 * q + 1;
        face(b, b + 1, b + 2);
        face(b + 2, b + 3, b);
    }
}

void ObjModel::materialLibrary(ofImage& picture) {
    lines << "mtllib " << materialFileName << "\n";
    texture = &picture;
}

void ObjModel::textureCoordinate(float u, float v) { lines << "vt " << u << " " << v << "\n"; }

void ObjModel::horizontalNormal(float nx, float nz) { lines << "vn " << nx << " 0 " << nz << "\n"; }

void ObjModel::useMaterial() { lines << "usemtl " << materialName << "\n"; }

void ObjModel::texturedFace(int a, int ta, int b, int tb, int c, int tc) {
    lines << "f " << a << "/" << ta << "/" << a << " " << b << "/" << tb << "/" << b << " " << c << "/" << tc << "/"
          << c << "\n";
}
