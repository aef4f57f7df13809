#include "core/InkedPicture.h"

#include <algorithm>
#include <cmath>

#include "core/DrawHelper.h"
#include "kit/render.h"

namespace {

// Along an edge from a to b, the point at u of it, exactly a or b at its ends, so that a part
// reaching an edge of the quad ends where the whole quad's edge lies.
template <class V>
V along(const V& a, const V& b, float u) {
    if (u <= 0) return a;
    if (u >= 1) return b;
    return a + (b - a) * u;
}

// The point of a quad at texture coordinates (s, t).
template <class V>
V pointAt(const V (&corners)[4], float s, float t) {
    return along(along(corners[0], corners[1], s), along(corners[3], corners[2], s), t);
}

// Half the extent of a pixel measured along a picture axis whose texel coordinate changes by
// (dx, dy) a pixel: the pixel's square, unturned on that axis, or its disc for any turn.
float halfPixelAlong(float dx, float dy, bool square) {
    return square ? 0.5f * (std::fabs(dx) + std::fabs(dy)) : float(M_SQRT1_2) * std::hypot(dx, dy);
}

}  // namespace

PictureQuad PictureQuad::centred(float x, float y, float w, float h, float degrees) {
    PictureQuad q;
    DrawHelper::rotatedQuadCorners(x, y, w, h, degrees, q.onWindow);
    for (int i = 0; i < 4; ++i) q.corners[i] = {q.onWindow[i].x, q.onWindow[i].y, 0};
    return q;
}

PictureQuad PictureQuad::fromCorner(float x, float y, float w, float h) {
    PictureQuad q;
    const ofVec2f at[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) {
        q.onWindow[i] = at[i];
        q.corners[i] = {at[i].x, at[i].y, 0};
    }
    return q;
}

bool InkedPicture::load(const std::string& file) {
    marked.forget();
    return image.loadImage(file);
}

int InkedPicture::reachFor(const PictureQuad& q) const {
    const float texW = image.getWidth(), texH = image.getHeight();
    if (!(texW > 0) || !(texH > 0)) return -1;
    // Pixels a texel along the picture's rows (a) and columns (d).
    const ofVec2f a = (q.onWindow[1] - q.onWindow[0]) / texW, d = (q.onWindow[3] - q.onWindow[0]) / texH;
    const float det = a.x * d.y - a.y * d.x;
    if (!(std::fabs(det) > 1e-6f)) return -1;
    // Texels a pixel across and down the window, along each of the picture's axes.
    const float ux = d.y / det, uy = -d.x / det, vx = -a.y / det, vy = a.x / det;
    // Unturned or turned by a quarter: each picture axis lies along a window axis.
    const auto tiny = [](float v, float of) { return std::fabs(v) <= 1e-4f * std::fabs(of); };
    const bool square = (tiny(a.y, a.x) && tiny(d.x, d.y)) || (tiny(a.x, a.y) && tiny(d.y, d.x));
    const float half = std::max(halfPixelAlong(ux, uy, square), halfPixelAlong(vx, vy, square));
    if (!(half < float(InkedTiles::tileSize))) return -1;
    return int(std::ceil(1 + half)) + 1;
}

void InkedPicture::draw(std::span<const PictureQuad> quads, const PictureHidden& hidden) {
    if (quads.empty() || !image.isAllocated()) return;
    const int texW = int(image.getWidth()), texH = int(image.getHeight());
    const int firstRow = std::clamp(hidden.firstRow, 0, texH);
    if (firstRow >= texH) return;
    // One reach for them all, so that pieces of one picture turned apart do not mark it in turn.
    int reach = 0;
    for (const PictureQuad& q : quads) {
        const int r = reachFor(q);
        reach = r < 0 || reach < 0 ? -1 : std::max(reach, r);
    }
    const bool whole = wholeQuads || drawRecordingInstalled() || reach < 0;
    if (!whole && !marked.holds(reach)) {
        tiles.reset(texW, texH);
        tiles.markInk(image.getPixelsRef(), reach);
        marked.made(reach);
    }

    ofTexture& texture = image.getTextureReference();
    // A rectangle texture is addressed in texels.
    const bool inTexels = texture.getTarget() == GL_TEXTURE_RECTANGLE;
    const float sScale = inTexels ? texture.getWidth() : 1, tScale = inTexels ? texture.getHeight() : 1;
    static std::vector<PixelBox> boxes;
    static std::vector<DrawRecording::Vertex> vertices;
    static std::vector<bool> hiddenCorners;
    vertices.clear();
    const int tile = InkedTiles::tileSize;
    for (const PictureQuad& q : quads) {
        if (whole) {
            boxes.assign(1, {0, 0, texW, texH});
        } else if (hidden.discRadius > 0) {
            // A tile whose four corners lie inside the disc lies inside it whole, both convex.
            const int columns = tiles.columnCount(), rows = tiles.rowCount();
            hiddenCorners.assign(size_t(columns + 1) * size_t(rows + 1), false);
            for (int j = 0; j <= rows; ++j)
                for (int i = 0; i <= columns; ++i) {
                    const float s = float(std::min(i * tile, texW)) / float(texW);
                    const float t = float(std::min(j * tile, texH)) / float(texH);
                    hiddenCorners[size_t(j) * size_t(columns + 1) + size_t(i)] =
                        (pointAt(q.onWindow, s, t) - hidden.discCentre).length() < hidden.discRadius;
                }
            const auto within = [&](int i, int j) {
                return hiddenCorners[size_t(j) * size_t(columns + 1) + size_t(i)];
            };
            tiles.boxes(boxes, [&](int i, int j) {
                return !(within(i, j) && within(i + 1, j) && within(i, j + 1) && within(i + 1, j + 1));
            });
        } else {
            tiles.boxes(boxes);
        }
        const auto corner = [&](int x, int y) {
            const float s = float(x) / float(texW), t = float(y) / float(texH);
            const ofVec3f p = pointAt(q.corners, s, t);
            DrawRecording::Vertex v;
            v.x = p.x;
            v.y = p.y;
            v.z = p.z;
            v.s = s * sScale;
            v.t = t * tScale;
            v.hasTexCoord = true;
            return v;
        };
        for (const PixelBox& b : boxes) {
            const int y0 = std::max(b.y0, firstRow);
            if (y0 >= b.y1) continue;
            vertices.insert(vertices.end(),
                            {corner(b.x0, y0), corner(b.x1, y0), corner(b.x1, b.y1), corner(b.x0, b.y1)});
        }
    }
    if (vertices.empty()) return;
    kit::SkipTransparent inkOnly;  // most of a part is clear
    texture.bind();
    drawQuadBatch(vertices.data(), int(vertices.size()));
    texture.unbind();
}
