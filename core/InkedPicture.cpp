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

// Runs along the rows of tiles (InkedTiles::runs, row by row) as triangles that meet edge to
// edge: where runs of two rows share a stretch of the line between them, each is split there
// wherever a run of either row begins or ends, so that no corner of one lies along another's
// edge. There the rasteriser, snapping each corner to its grid, would leave a sample under both
// edges or under neither, blended twice or not at all.
template <class Corner>
void addMeetingTriangles(const std::vector<PixelBox>& runs, Corner corner,
                         std::vector<DrawRecording::Vertex>& out) {
    // Where each row's runs begin and end, and where the line above it is split.
    struct Row {
        size_t first, end;  // its runs
        int y0, y1;
        std::vector<int> above;
    };
    static std::vector<Row> rows;
    rows.clear();
    for (size_t i = 0; i < runs.size(); ++i) {
        if (rows.empty() || runs[i].y0 != rows.back().y0) rows.push_back({i, i, runs[i].y0, runs[i].y1, {}});
        rows.back().end = i + 1;
    }
    // Where the runs of rows `a` and `b` (none for -1) begin and end, in order, each once.
    const auto splits = [&](int a, int b, std::vector<int>& into) {
        into.clear();
        for (int k : {a, b})
            if (k >= 0)
                for (size_t i = rows[size_t(k)].first; i < rows[size_t(k)].end; ++i)
                    into.insert(into.end(), {runs[i].x0, runs[i].x1});
        std::sort(into.begin(), into.end());
        into.erase(std::unique(into.begin(), into.end()), into.end());
    };
    const int count = int(rows.size());
    const auto meets = [&](int k) { return k + 1 < count && rows[size_t(k)].y1 == rows[size_t(k + 1)].y0; };
    for (int k = 0; k < count; ++k) splits(k, k > 0 && meets(k - 1) ? k - 1 : -1, rows[size_t(k)].above);
    static std::vector<int> below;
    for (int k = 0; k < count; ++k) {
        const Row& r = rows[size_t(k)];
        if (meets(k))
            below = rows[size_t(k + 1)].above;
        else
            splits(k, -1, below);
        for (size_t i = r.first; i < r.end; ++i) {
            const PixelBox& b = runs[i];
            // The splits along its top and its bottom, from its first column to its last.
            auto top = std::lower_bound(r.above.begin(), r.above.end(), b.x0);
            const auto topEnd = std::upper_bound(top, r.above.end(), b.x1);
            auto bottom = std::lower_bound(below.begin(), below.end(), b.x0);
            const auto bottomEnd = std::upper_bound(bottom, below.end(), b.x1);
            // Along both from the left, a triangle a step along the one whose next split comes first.
            while (top + 1 != topEnd || bottom + 1 != bottomEnd) {
                const bool alongTop = bottom + 1 == bottomEnd || (top + 1 != topEnd && top[1] <= bottom[1]);
                if (alongTop) {
                    out.insert(out.end(), {corner(top[0], b.y0), corner(top[1], b.y0), corner(bottom[0], b.y1)});
                    ++top;
                } else {
                    out.insert(out.end(), {corner(top[0], b.y0), corner(bottom[1], b.y1), corner(bottom[0], b.y1)});
                    ++bottom;
                }
            }
        }
    }
}

}  // namespace

bool PictureQuad::alongAxes() const {
    const ofVec3f* c = corners;
    // Flat in one coordinate, its edges along the other two, a and b.
    const auto flatAlong = [c](float ofVec3f::*flat, float ofVec3f::*a, float ofVec3f::*b) {
        const bool flatIn = c[0].*flat == c[1].*flat && c[1].*flat == c[2].*flat && c[2].*flat == c[3].*flat;
        const bool upright = c[0].*a == c[3].*a && c[1].*a == c[2].*a && c[0].*b == c[1].*b && c[3].*b == c[2].*b;
        const bool quarter = c[0].*a == c[1].*a && c[3].*a == c[2].*a && c[0].*b == c[3].*b && c[1].*b == c[2].*b;
        return flatIn && (upright || quarter);
    };
    const ofVec2f* w = onWindow;
    const auto near = [](float a, float b, float of) { return std::fabs(a - b) <= 1e-4f * of; };
    const float size = (w[2] - w[0]).length();
    const bool onWindowAxes = (near(w[0].x, w[3].x, size) && near(w[0].y, w[1].y, size)) ||
                              (near(w[0].x, w[1].x, size) && near(w[0].y, w[3].y, size));
    return (flatAlong(&ofVec3f::z, &ofVec3f::x, &ofVec3f::y) || flatAlong(&ofVec3f::y, &ofVec3f::x, &ofVec3f::z)) &&
           onWindowAxes;
}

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
    // Boxes spanning rows of tiles put corners along the edges of the boxes beside them, which lie
    // on those edges exactly only where every quad stands along the axes; otherwise the parts are
    // runs along the rows, cut into triangles that meet edge to edge.
    const bool boxed = whole || std::all_of(quads.begin(), quads.end(), [](const PictureQuad& q) {
                           return q.alongAxes();
                       });
    static std::vector<PixelBox> parts;
    static std::vector<DrawRecording::Vertex> vertices;
    static std::vector<bool> hiddenCorners;
    vertices.clear();
    const int tile = InkedTiles::tileSize;
    for (const PictureQuad& q : quads) {
        // A tile whose four corners lie inside the disc lies inside it whole, both convex.
        const int columns = tiles.columnCount(), rows = tiles.rowCount();
        if (!whole && hidden.discRadius > 0) {
            hiddenCorners.assign(size_t(columns + 1) * size_t(rows + 1), false);
            for (int j = 0; j <= rows; ++j)
                for (int i = 0; i <= columns; ++i) {
                    const float s = float(std::min(i * tile, texW)) / float(texW);
                    const float t = float(std::min(j * tile, texH)) / float(texH);
                    hiddenCorners[size_t(j) * size_t(columns + 1) + size_t(i)] =
                        (pointAt(q.onWindow, s, t) - hidden.discCentre).length() < hidden.discRadius;
                }
        }
        const auto within = [&](int i, int j) { return hiddenCorners[size_t(j) * size_t(columns + 1) + size_t(i)]; };
        const auto shown = [&](int i, int j) {
            return hidden.discRadius <= 0 ||
                   !(within(i, j) && within(i + 1, j) && within(i, j + 1) && within(i + 1, j + 1));
        };
        if (whole)
            parts.assign(1, {0, 0, texW, texH});
        else if (boxed)
            tiles.boxes(parts, shown);
        else
            tiles.runs(parts, shown);
        for (PixelBox& b : parts) b.y0 = std::max(b.y0, firstRow);
        std::erase_if(parts, [](const PixelBox& b) { return b.y0 >= b.y1; });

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
        if (boxed) {
            for (const PixelBox& b : parts)
                vertices.insert(vertices.end(),
                                {corner(b.x0, b.y0), corner(b.x1, b.y0), corner(b.x1, b.y1), corner(b.x0, b.y1)});
        } else {
            addMeetingTriangles(parts, corner, vertices);
        }
    }
    if (vertices.empty()) return;
    kit::SkipTransparent inkOnly;  // most of a part is clear
    texture.bind();
    drawVertexBatch(boxed ? GL_QUADS : GL_TRIANGLES, vertices.data(), int(vertices.size()));
    texture.unbind();
}
