#include "screens/TitleInk.h"

#include <algorithm>
#include <cmath>

namespace {

// The texel row (or column) coordinate a pixel centre samples at: filtering takes the texel
// below it and the one after.
float texelAt(float along, int texels) { return along * float(texels) - 0.5f; }

}  // namespace

std::vector<InkStretch> inkedStretches(const ofPixels& picture, const FlatQuad& quad, int windowH, int bandRows,
                                       float joinPixels) {
    std::vector<InkStretch> stretches;
    const int texW = picture.getWidth(), texH = picture.getHeight();
    const float h = quad.bottom - quad.top, w = std::fabs(quad.width);
    if (texW == 0 || texH == 0 || h <= 0 || w <= 0 || bandRows <= 0) return stretches;
    const unsigned char* rgba = picture.getPixels();
    const auto inked = [&](int x, int y) { return rgba[(std::size_t(y) * std::size_t(texW) + std::size_t(x)) * 4 + 3] > 0; };
    const float texelsPerPixel = float(texW) / w;
    // Beyond the columns filtering reaches, a pixel and a half: half a pixel for the samples of a
    // pixel whose centre lies just outside, one more for rounding.
    const float reach = 1.5f * texelsPerPixel;
    const float join = joinPixels * texelsPerPixel;
    const float first = std::max(quad.top, 0.0f), last = std::min(quad.bottom, float(windowH));
    std::vector<bool> columns(std::size_t(texW), false);
    for (int foot = windowH; float(foot) > first; foot -= bandRows) {
        const float y0 = std::max(float(foot - bandRows), first), y1 = std::min(float(foot), last);
        if (y1 <= y0) continue;
        // The texel rows this band's pixel centres filter from, a row more each way for rounding.
        const auto rowAt = [&](float y) { return texelAt((std::floor(y) + 0.5f - quad.top) / h, texH); };
        const int r0 = std::max(0, int(std::floor(rowAt(y0))) - 1);
        const int r1 = std::min(texH - 1, int(std::floor(rowAt(std::ceil(y1) - 1))) + 2);
        std::fill(columns.begin(), columns.end(), false);
        bool any = false;
        for (int y = r0; y <= r1; ++y)
            for (int x = 0; x < texW; ++x)
                if (!columns[std::size_t(x)] && inked(x, y)) columns[std::size_t(x)] = any = true;
        if (!any) continue;
        const std::size_t bandStart = stretches.size();
        for (int x = 0; x < texW;) {
            if (!columns[std::size_t(x)]) {
                ++x;
                continue;
            }
            const int c0 = x;
            while (x < texW && columns[std::size_t(x)]) ++x;
            // A pixel centre filters column c from s x texW in c - 0.5 .. c + 1.5.
            const float s0 = std::max(0.0f, (float(c0) - 0.5f - reach) / float(texW));
            const float s1 = std::min(1.0f, (float(x) + 0.5f + reach) / float(texW));
            if (stretches.size() > bandStart && (s0 - stretches.back().s1) * float(texW) < join)
                stretches.back().s1 = s1;
            else
                stretches.push_back({y0, y1, s0, s1});
        }
    }
    return stretches;
}

InkReach inkReach(const ofPixels& picture, int directions) {
    InkReach reach;
    reach.width = picture.getWidth();
    reach.height = picture.getHeight();
    if (directions < 3 || reach.width == 0) return reach;
    const unsigned char* rgba = picture.getPixels();
    const auto inked = [&](int x, int y) {
        return rgba[(std::size_t(y) * std::size_t(reach.width) + std::size_t(x)) * 4 + 3] > 0;
    };
    // The ink's convex hull is that of each row's first and last inked texels.
    std::vector<ofVec2f> ends;
    for (int y = 0; y < reach.height; ++y) {
        int x0 = 0, x1 = reach.width - 1;
        while (x0 < reach.width && !inked(x0, y)) ++x0;
        if (x0 == reach.width) continue;
        while (!inked(x1, y)) --x1;
        ends.push_back({float(x0) + 0.5f, float(y) + 0.5f});
        ends.push_back({float(x1) + 0.5f, float(y) + 0.5f});
    }
    if (ends.empty()) return reach;
    reach.farthest.resize(std::size_t(directions));
    for (int k = 0; k < directions; ++k) {
        const double a = 2 * 3.14159265358979323846 * k / directions;
        const float nx = float(std::cos(a)), ny = float(std::sin(a));
        float most = -1e30f;
        for (const ofVec2f& p : ends) most = std::max(most, nx * p.x + ny * p.y);
        // A texel reaches the centres sampling within one texel of its own, across and down.
        reach.farthest[std::size_t(k)] = most + std::fabs(nx) + std::fabs(ny);
    }
    return reach;
}

std::vector<ofVec2f> inkOutline(const InkReach& reach, float marginTexels) {
    const int directions = int(reach.farthest.size());
    if (directions == 0) return {};
    const float w = float(reach.width), h = float(reach.height);
    std::vector<ofVec2f> outline = {{0, 0}, {w, 0}, {w, h}, {0, h}}, kept;
    for (int k = 0; k < directions && !outline.empty(); ++k) {
        const double a = 2 * 3.14159265358979323846 * k / directions;
        const float nx = float(std::cos(a)), ny = float(std::sin(a));
        const float limit = reach.farthest[std::size_t(k)] + marginTexels;
        const auto beyond = [&](const ofVec2f& p) { return nx * p.x + ny * p.y - limit; };
        kept.clear();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const ofVec2f& p = outline[i];
            const ofVec2f& q = outline[(i + 1) % outline.size()];
            const float bp = beyond(p), bq = beyond(q);
            if (bp <= 0) kept.push_back(p);
            if ((bp < 0 && bq > 0) || (bp > 0 && bq < 0)) kept.push_back(p + (q - p) * (bp / (bp - bq)));
        }
        outline.swap(kept);
    }
    if (outline.empty()) return outline;
    // From the topmost corner, so that a zigzag across a tall outline runs down it.
    const auto topmost = std::min_element(outline.begin(), outline.end(), [](const ofVec2f& a, const ofVec2f& b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    });
    std::rotate(outline.begin(), topmost, outline.end());
    for (ofVec2f& p : outline) p = {p.x / w, p.y / h};
    return outline;
}

std::vector<unsigned> zigzagTriangles(int corners) {
    std::vector<unsigned> triangles;
    if (corners < 3) return triangles;
    // The strip's order: 0, 1, n-1, 2, n-2, ...
    std::vector<unsigned> strip = {0};
    for (int lo = 1, hi = corners - 1; lo <= hi; ++lo, --hi) {
        strip.push_back(unsigned(lo));
        if (hi != lo) strip.push_back(unsigned(hi));
    }
    for (std::size_t i = 2; i < strip.size(); ++i) {
        triangles.push_back(strip[i - 2]);
        triangles.push_back(strip[i - 1]);
        triangles.push_back(strip[i]);
    }
    return triangles;
}
