#include "screens/SelectChapterPicture.h"

#include <algorithm>
#include <cmath>

#include "core/DrawHelper.h"
#include "kit/render.h"
#include "screens/SelectPictures.h"

namespace {

// The picture's breathing brightness, "t2" = sin(t) x depth + base.
constexpr float breathBase = 1.05f, breathDepth = 0.1f;
// The glint's band, exp(-d^2) at d band widths from its middle line (light.frag's bandWidth along
// u + v): beyond this many widths it adds under a thousandth of a colour level, and the disc is
// lit without it.
constexpr float glintBandWidth = 0.22f;
constexpr float glintNegligibleWidths = 3.5f;

// Whatever lies this close to the edge of the chapter picture's opaque disc may still show through
// its filtered, antialiased rim, and the rim may reach this far past its last texel that is not
// clear: in window pixels, and in the picture's texels.
constexpr float hiddenMarginPixels = 2, hiddenMarginTexels = 2;

// The chapter picture is drawn as a polygon of this many corners round its medallion, cut off at
// its square's sides, rather than as the whole square with its clear corners.
constexpr int pictureRimCorners = 64;
// Its opaque disc is drawn single-sampled, which leaves the disc's edge hard: the ring round it
// starts this far inside the disc and lays its own edge, multisampled, over that one. A pixel
// the disc leaves out still has samples within a pixel's half diagonal of its edge.
constexpr float ringOverDiscPixels = 2;

const SelectColour white{};

// How far from its middle the picture is opaque, as a fraction of its side: the distance to the
// nearest texel that is not. 0 for a picture without pixels.
float opaqueFractionOf(const ofPixels& pixels) {
    const int w = pixels.getWidth(), h = pixels.getHeight();
    const unsigned char* texels = pixels.getPixels();
    if (!texels || w <= 0 || h <= 0) return 0;
    const float cx = float(w) / 2, cy = float(h) / 2;
    float nearest = std::min(cx, cy);
    for (int y = 0; y < h; ++y) {
        const float dy = float(y) + 0.5f - cy;
        // Rows wholly beyond the nearest clear texel found so far cannot bring it closer.
        if (std::fabs(dy) >= nearest) continue;
        for (int x = 0; x < w; ++x) {
            if (texels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] == 255) continue;
            const float dx = float(x) + 0.5f - cx;
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
        }
    }
    return nearest / float(w);
}

// How far from its middle the picture has texels that are not clear, as a fraction of its side:
// the farthest of them. 0 for a picture without pixels or with none.
float inkedFractionOf(const ofPixels& pixels) {
    const int w = pixels.getWidth(), h = pixels.getHeight();
    const unsigned char* texels = pixels.getPixels();
    if (!texels || w <= 0 || h <= 0) return 0;
    const float cx = float(w) / 2, cy = float(h) / 2;
    auto clear = [&](int x, int y) { return texels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] == 0; };
    float farthest = 0;
    for (int y = 0; y < h; ++y) {
        // The farthest texel of a row is one of its two outermost that are not clear.
        int left = 0, right = w - 1;
        while (left <= right && clear(left, y)) ++left;
        while (right > left && clear(right, y)) --right;
        if (left > right) continue;
        const float dy = float(y) + 0.5f - cy;
        for (int x : {left, right}) {
            const float dx = float(x) + 0.5f - cx;
            farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy));
        }
    }
    return farthest / float(w);
}

// The convex polygon `corners` cut off where it passes beyond the line where the coordinate
// `along` (x or y) is `at`, keeping the side below it or the side above.
void cutAtSide(std::vector<ofVec2f>& corners, float ofVec2f::*along, float at, bool keepBelow) {
    std::vector<ofVec2f> kept;
    const size_t n = corners.size();
    auto inside = [&](const ofVec2f& p) { return keepBelow ? p.*along <= at : p.*along >= at; };
    for (size_t i = 0; i < n; ++i) {
        const ofVec2f a = corners[i], b = corners[(i + 1) % n];
        if (inside(a)) kept.push_back(a);
        if (inside(a) != inside(b)) {
            ofVec2f cut = a + (b - a) * ((at - a.*along) / (b.*along - a.*along));
            cut.*along = at;  // exactly on the line, where the square's edge lies
            kept.push_back(cut);
        }
    }
    corners = kept;
}

}  // namespace

void SelectChapterPicture::load() {
    lightProgram.load("shaders/light.vert", "shaders/light.frag", "");
    const bool arbTexWasOn = kit::usingArbTex();
    ofDisableArbTex();
    image.loadImage(row->file);
    if (row->repeats) image.getTextureReference().setTextureWrap(GL_REPEAT, GL_REPEAT);
    if (arbTexWasOn) ofEnableArbTex();
    opaqueFraction = opaqueFractionOf(image.getPixelsRef());
    inkedFraction = inkedFractionOf(image.getPixelsRef());
    mesh = {};
}

float SelectChapterPicture::hiddenRadius(int height) const {
    const float side = row->size * float(height);
    const float texel = image.getWidth() > 0 ? side / image.getWidth() : 0;
    return opaqueFraction * side - hiddenMarginPixels - hiddenMarginTexels * texel;
}

// The medallion's polygon: a polygon of pictureRimCorners round the texels that are not clear,
// with its margin, cut off at the square's sides; and within the opaque disc a polygon through
// points on the same rays, so that the two share the rays and the ring between them is made of
// one quad per side.
void SelectChapterPicture::fitMesh(int width, int height) {
    const float side = row->size * float(height);
    const float texel = image.getWidth() > 0 ? side / image.getWidth() : 0;
    const float outer = inkedFraction * side + hiddenMarginPixels + hiddenMarginTexels * texel;
    const float inner = std::max(hiddenRadius(height), 0.0f);
    SelectPictureMesh& m = mesh;
    if (m.width == width && m.height == height && m.inner == inner && m.outer == outer && !m.xyz.empty()) return;
    static unsigned builds = 0;
    m = {};
    m.width = width;
    m.height = height;
    m.inner = inner;
    m.outer = outer;
    m.build = ++builds;
    const ofVec2f centre(float(width) / 2, float(height) / 2);
    const ofVec2f low = centre - ofVec2f(side, side) / 2, high = centre + ofVec2f(side, side) / 2;
    // Its sides touch the circle of the outer reach.
    const float cornerReach = outer / float(std::cos(M_PI / pictureRimCorners));
    std::vector<ofVec2f> rim;
    for (int k = 0; k < pictureRimCorners; ++k) {
        const double a = 2 * M_PI * k / pictureRimCorners;
        rim.push_back(centre + ofVec2f(float(std::cos(a)), float(std::sin(a))) * cornerReach);
    }
    for (float ofVec2f::*along : {&ofVec2f::x, &ofVec2f::y}) {
        cutAtSide(rim, along, low.*along, false);
        cutAtSide(rim, along, high.*along, true);
    }
    // Vertex 0 the centre, then each rim corner followed by its point on the opaque disc and the
    // ring's first point, a little inside the disc.
    auto add = [&](ofVec2f p) {
        m.xyz.insert(m.xyz.end(), {p.x, p.y, 0});
        m.st.insert(m.st.end(), {(p.x - low.x) / side, (p.y - low.y) / side});
    };
    const float ringFrom = std::max(inner - ringOverDiscPixels, 0.0f);
    add(centre);
    for (const ofVec2f& r : rim) {
        const ofVec2f out = (r - centre).getNormalized();
        add(r);
        add(centre + out * inner);
        add(centre + out * ringFrom);
    }
    const unsigned n = unsigned(rim.size());
    for (unsigned k = 0; k < n; ++k) {
        const unsigned rimK = 1 + 3 * k, rimNext = 1 + 3 * ((k + 1) % n);
        const unsigned discK = rimK + 1, discNext = rimNext + 1;
        const unsigned ringK = rimK + 2, ringNext = rimNext + 2;
        if (inner > 0) m.disc.insert(m.disc.end(), {0, discK, discNext});
        m.ring.insert(m.ring.end(), {ringK, ringNext, rimNext, ringK, rimNext, rimK});
    }
}

// The disc's colours and the vignette's keep painted again when the screen, the window size, the
// picture or the shell's shade changed; false without the programs.
bool SelectChapterPicture::paintDisc(int width, int height, bool shaded) {
    SelectPaintedDisc& d = selectShared().disc;
    if (mesh.disc.empty() || !d.ready()) return false;
    const unsigned shade = shaded ? selectShared().shade.vignette.painting() : 0;
    const SelectPaintedDisc::Key key{mesh.build, image.getTextureReference().getTextureID(), shade};
    if (!d.colours.stale(key, width, height)) return true;
    d.colours.begin();
    {
        kit::BlendingOff opaque;
        d.paint.begin();
        d.paint.setUniform1f("shaded", shade ? 1 : 0);
        d.paint.setUniform1f("windowWidth", float(width));
        d.paint.setUniform1f("windowHeight", float(height));
        if (shade) d.paint.setUniformTexture("shade", selectShared().shade.kept, 1);
        setColour(white);
        image.bind();
        // The ring's pixels too: a pixel on the disc's edge takes the colour at its middle,
        // which may lie just outside the disc.
        drawTriangles(mesh.disc);
        drawTriangles(mesh.ring);
        image.unbind();
        d.paint.end();
    }
    d.colours.end(key);
    return true;
}

void SelectChapterPicture::drawTriangles(const std::vector<unsigned>& triangles) const {
    const SelectPictureMesh& m = mesh;
    kit::drawIndexedVertexArrays(GL_TRIANGLES, int(triangles.size()), triangles.data(), int(m.xyz.size() / 3),
                                 m.xyz.data(), m.st.data(), nullptr);
}

// Whether the glint's band, its middle line at u + v = sweep, adds nothing to the opaque disc:
// u + v runs across the disc from 1 - r to 1 + r, r its radius over the side times root 2.
bool SelectChapterPicture::glintOffDisc(float sweep, int height) const {
    const float side = row->size * float(height);
    const float reach = side > 0 ? float(M_SQRT2) * mesh.inner / side : 0;
    return std::fabs(sweep - 1) - reach >= glintNegligibleWidths * glintBandWidth;
}

void SelectChapterPicture::draw(int width, int height, bool shaded) {
    const SelectPicture& p = *row;
    const float W = float(width), H = float(height);
    const float t = ofGetElapsedTimef();
    const float cycle = t / p.sweepPeriod;
    const float sweep = (cycle - std::floor(cycle)) * p.sweepSpan - p.sweepStart;
    const float breath = float(std::sin(double(t))) * breathDepth + breathBase;
    fitMesh(width, height);
    const bool fromPaintedDisc = !selectShared().disc.colours.drawnDirectly && paintDisc(width, height, shaded);
    if (fromPaintedDisc) {
        ofShader& light = glintOffDisc(sweep, height) ? selectShared().disc.breath : selectShared().disc.light;
        // Opaque, the disc replaces what lies under it as blending it would; and single-sampled it
        // writes each pixel's samples at once, all alike inside it, its edge under the ring's.
        kit::BlendingOff opaque;
        kit::SingleSampled whole;
        light.begin();
        light.setUniform1f("t1", sweep);
        light.setUniform1f("t2", breath);
        light.setUniform1f("windowWidth", W);
        light.setUniform1f("windowHeight", H);
        light.setUniformTexture("painted", selectShared().disc.colours.buffer.pixels(), 1);
        setColour(white);
        drawTriangles(mesh.disc);
        light.end();
    }
    kit::SkipTransparent corners;  // the picture's clear corners round its medallion
    lightProgram.begin();
    lightProgram.setUniform1f("t1", sweep);
    lightProgram.setUniform1f("t2", breath);
    lightProgram.setUniform1f("shaded", shaded ? 1 : 0);
    lightProgram.setUniform1f("windowWidth", W);
    lightProgram.setUniform1f("windowHeight", H);
    if (shaded) lightProgram.setUniformTexture("shade", selectShared().shade.kept, 1);
    setColour(white);
    image.bind();
    if (fromPaintedDisc)
        drawTriangles(mesh.ring);
    else
        DrawHelper::drawQuad(W / 2, H / 2, p.size * H, p.size * H, 1, 1);
    image.unbind();
    lightProgram.end();
}
