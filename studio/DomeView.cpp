#include "studio/DomeView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "kit/log.h"
#include "studio/ExportFormats.h"
#include "studio/ToolPanel.h"

namespace {
constexpr int ringQuads = 24;
constexpr float ringQuadDegrees = 15;
const ofColor domeInnerColour(145, 186, 200);
const ofColor footRingColour(255, 255, 255, 215);
const ofColor iconTint(255, 255, 255, 150);
// Pixels round a turned view's box: its antialiased edges, and rounding between these sums and
// the renderer's.
constexpr int boxMargin = 3;
constexpr int boxPrismSides = 32;  // of the prism round a turned view's cylinder
// The turned view's field of view, and the nearest depth it shows.
constexpr float viewFieldDegrees = 60;
constexpr float nearShareOfEyeDistance = 0.1f;

ofVec3f onCircle(const ofVec3f& centre, float radius, float degrees, float height) {
    const Turn t(degrees);
    return ofVec3f(centre.x + radius * t.c, centre.y + radius * t.s, height);
}
}  // namespace

float domeHeight(float distance, float l) {
    if (l <= 0 || distance > l) return 0;
    return float(1.5 * double(l) * std::pow(double((l - distance) / l), double(1.0f / 3)));
}

void drawDomeRings(const ofVec3f& centre, float R, int colourStep) {
    if (R <= 0) return;
    // The rings lie on a dome a pixel smaller, so that the design's own heights lift it just
    // above the shaded surface.
    const float surface = R - 1, step = R / 10;
    DrawBatch batch;  // every ring's plain quads, one call
    float inner = 0, outer = step;
    for (int k = 0; k == 0 || outer < R + 2; ++k) {
        const int fade = colourStep * k;
        ofSetColor(domeInnerColour.r - fade, domeInnerColour.g - fade, domeInnerColour.b - fade);
        const float hi = domeHeight(inner, surface), ho = domeHeight(outer, surface);
        for (int q = 0; q < ringQuads; ++q) {
            const float a0 = q * ringQuadDegrees, a1 = a0 + ringQuadDegrees;
            const ofVec3f p1 = onCircle(centre, inner, a0, hi), p2 = onCircle(centre, inner, a1, hi);
            const ofVec3f p3 = onCircle(centre, outer, a1, ho), p4 = onCircle(centre, outer, a0, ho);
            drawTexturedQuad3D(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, p4.x, p4.y, p4.z);
        }
        // Wide steps on the gentle top, finer ones towards the steep foot.
        const float f = outer < 0.75f * R ? 1.2f : outer < 0.9f * R ? 0.4f : 0.6f / (float(k * k) + 0.1f) + 0.05f;
        inner = outer;
        outer = inner + step * f;
    }
}

namespace {
// Drawn into a buffer cleared to transparent white, a texel of colour c and see-through a (the
// ring's own times the picture's) leaves c a + 255 (1 - a) there, of alpha a a, which the
// buffer composited on the window blends in: that colour and alpha, drawn straight in white,
// show the same.
ofImage& washedFootRing(ofImage& picture) {
    static std::map<const ofImage*, ofImage> washed;
    auto at = washed.try_emplace(&picture).first;
    if (at->second.isAllocated()) return at->second;  // made once the picture was there
    ofPixels pixels = picture.getPixelsRef();
    if (!pixels.isAllocated()) return at->second;
    unsigned char* p = pixels.getPixels();
    for (std::size_t i = 0; p && i + 3 < pixels.size(); i += 4) {
        const float a = float(p[i + 3]) * float(footRingColour.a) / (255.f * 255.f);
        for (int k = 0; k < 3; ++k) p[i + k] = (unsigned char)std::lround(float(p[i + k]) * a + 255.f * (1 - a));
        p[i + 3] = (unsigned char)std::lround(255.f * a * a);
    }
    ofDisableArbTex();
    at->second.setFromPixels(pixels);
    ofEnableArbTex();
    return at->second;
}
}  // namespace

void drawFootRing(const ofVec3f& centre, float R, ofImage& shown, int quads, bool onWindow) {
    ofImage* picture = &shown;
    ofColor colour = footRingColour;
    if (onWindow) {
        ofImage& washed = washedFootRing(shown);
        if (washed.isAllocated()) {
            picture = &washed;
            colour = ofColor(255);
        } else {
            // No picture: its texels are white, washed by the ring's see-through alone.
            const float a = float(footRingColour.a) / 255;
            colour = ofColor(255, 255, 255, std::lround(255 * a * a));
        }
    }
    ofSetColor(colour);
    // Put back as found: drawn last, from below, a test left on would discard the panel and
    // everything else the frame draws after it at the same depth.
    kit::DepthTestOff flat;
    picture->bind();
    const float sector = quads == ringQuads ? ringQuadDegrees : 360.f / float(quads > 0 ? quads : 1);
    for (int q = 0; q < quads; ++q) {
        const float a0 = float(q) * sector, a1 = a0 + sector;
        // The picture's top edge on the inner circle.
        const ofVec3f p1 = onCircle(centre, R, a0, 0), p2 = onCircle(centre, R, a1, 0);
        const ofVec3f p3 = onCircle(centre, 2 * R, a1, 0), p4 = onCircle(centre, 2 * R, a0, 0);
        drawTexturedQuad3D(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, p4.x, p4.y, p4.z);
    }
    picture->unbind();
}

FootRingOrder footRingOrder(float tilt) {
    const int q = int(std::fabs(tilt) + 90) % 360;
    if (q < 180) return FootRingOrder::BeforeDome;
    if (q > 180) return FootRingOrder::AfterDome;
    return FootRingOrder::None;
}

Tool::Box turnedViewBox(const ofVec3f& centre, float reach, float zLow, float zHigh, float tilt, float w, float h) {
    const Tool::Box whole{0, 0, w, h};
    // As ofSetupScreenPerspective and TurnedViewPasses::begin place a point in a buffer (whose
    // rows run as GL's do, with no mirror): tilted about the middle line, then seen from the eye.
    // The cylinder is held in a prism round it, whose corners are all the box needs.
    const float eye = (h / 2) / std::tan(degreesToRadians(viewFieldDegrees / 2));
    const Turn aboutX(-tilt);
    const float corner = reach / std::cos(degreesToRadians(180.f / float(boxPrismSides)));
    float x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int k = 0; k < boxPrismSides; ++k) {
        const Turn round(360.f * float(k) / float(boxPrismSides));
        for (float z : {zLow, zHigh}) {
            const float x = centre.x + corner * round.c;
            const float y = centre.y + corner * round.s - h / 2;
            const float turnedY = y * aboutX.c - z * aboutX.s, turnedZ = y * aboutX.s + z * aboutX.c;
            const float depth = eye - turnedZ;
            if (!(depth > nearShareOfEyeDistance * eye)) return whole;
            const float px = w / 2 + (x - w / 2) * eye / depth, py = h / 2 + turnedY * eye / depth;
            x0 = std::min(x0, px);
            y0 = std::min(y0, py);
            x1 = std::max(x1, px);
            y1 = std::max(y1, py);
        }
    }
    const float m = float(boxMargin);
    return Tool::Box{std::max(std::floor(x0) - m, 0.f), std::max(std::floor(y0) - m, 0.f),
                     std::min(std::ceil(x1) + m, w), std::min(std::ceil(y1) + m, h)};
}

Tool::Box turnedDomeBox(const ofVec3f& centre, float R, float reach, float lift, float tilt, float w, float h) {
    // The ring lies flat; the dome and whatever rides on it stand within its radius; the rest of
    // the design lies on the ground round it.
    const float top = domeHeight(0, R) + lift;
    Tool::Box box = turnedViewBox(centre, 2 * R, 0, 0, tilt, w, h);
    box = joinedBoxes(box, turnedViewBox(centre, std::min(reach, R) + lift, -lift, top, tilt, w, h));
    if (reach > R) box = joinedBoxes(box, turnedViewBox(centre, reach, -lift, lift, tilt, w, h));
    return box;
}

void setUpTurnedView(ofFbo& result, const ofVec3f& centre, float tilt, float spin) {
    ofSetupScreenPerspective(-1, -1, viewFieldDegrees, 0, 0);
    const float middle = result.getHeight() / 2;
    ofTranslate(0, middle, 0);
    ofRotateX(-tilt);
    ofTranslate(0, -middle, 0);
    ofTranslate(centre.x, centre.y, 0);
    ofRotateZ(spin);
    ofTranslate(-centre.x, -centre.y, 0);
}

ofVec3f viewDirection(const ofVec3f& up, float tilt, float spin) {
    const Turn aboutX(tilt), aboutZ(-spin);
    const ofVec3f v(up.x, up.y * aboutX.c - up.z * aboutX.s, up.y * aboutX.s + up.z * aboutX.c);
    return ofVec3f(v.x * aboutZ.c - v.y * aboutZ.s, v.x * aboutZ.s + v.y * aboutZ.c, v.z);
}

ModeButtons ModeButtons::inHeader(float flatIconShare, float raisedIconShare) {
    const ToolPanel& panel = getToolPanel();
    const float f = panel.footerHeight, middle = panel.panelWidth / 2 + panel.margin;
    ModeButtons buttons;
    buttons.x[0] = middle - 0.7f * f;
    buttons.x[1] = middle + 0.7f * f;
    buttons.y = panel.margin + 0.7f * f;
    buttons.size[0] = buttons.size[1] = 0.9f * f;
    buttons.iconSize[0] = flatIconShare * f;
    buttons.iconSize[1] = raisedIconShare * f;
    return buttons;
}

int ModeButtons::held() const {
    int held = -1;
    for (int b = 0; b < 2; ++b)
        if (ToolPanel::isButtonHeld(x[b], y, size[b])) held = b;
    return held;
}

void ModeButtons::draw(ofImage* icons[2]) const {
    ToolPanel& panel = getToolPanel();
    for (int b = 0; b < 2; ++b) {
        ofSetColor(255);
        panel.drawButton(x[b], y, size[b], size[b]);
        ofSetColor(iconTint);
        icons[b]->bind();
        DrawHelper::drawRotatedQuad(x[b], y, iconSize[b], iconSize[b], 1, 1, 0);
        icons[b]->unbind();
    }
    ofSetColor(255);
}

void loadToolPicture(ofImage& image, const char* file) {
    ofDisableArbTex();
    image.loadImage(file);
    ofEnableArbTex();
}

bool finishQuadModel(ObjModel& model, const char* design) {
    if (model.vertexCount == 0) {
        kit::log(kit::LogLevel::Notice, "studio",
                 std::string("the ") + design + " design has no piece to model: no OBJ file written");
        return false;
    }
    model.quadFaces();
    return true;
}
