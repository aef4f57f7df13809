#include "core/PatternRenderer.h"

#include "kit/buffer_limit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

ofPixels patternPixels;

PatternRenderer& getPatternRenderer() {
    static PatternRenderer renderer;
    return renderer;
}

int patternSizeForHeight(float windowHeight) {
    // Float throughout: at the common 756-pixel window this gives 205, where double gives 204.
    if (windowHeight <= 720.0f) return 200;
    return int((windowHeight / 720.0f * 0.5f + 0.5f) * 200.0f);
}

void PatternRenderer::setup() {
    windowHeight = float(ofGetHeight());
    // Clamped as the image's frame buffer is, so a window taller than the driver allows (a huge
    // monitor, a bogus size from the window system) never asks for an image of gigabytes.
    const int side = patternSizeForHeight(windowHeight);
    size = kit::clampedBufferSize(side, side).width;
    // A minimised window has nothing to show a reveal in: allocate nothing.
    if (windowHeight <= 0 || ofGetWidth() <= 0 || size <= 0) return;
    imageFbo.allocate(size, size, GL_RGBA, 0);
    image.allocate(size, size, OF_IMAGE_COLOR_ALPHA);
    int previewSide = int(previewScale * windowHeight);
    previewFbo.allocate(previewSide, previewSide, GL_RGBA, 4);
}

namespace {

uint32_t word(ofColor c) {
    const unsigned char bytes[4] = {c.r, c.g, c.b, c.a};
    uint32_t w;
    std::memcpy(&w, bytes, 4);
    return w;
}

// The fill scans x outer, y inner and changes pixels in place, pass after pass. Only a target
// pixel next to a fill pixel can change, so rather than scanning every pixel of every pass it
// visits just those, in the same scan order: a change reaches a neighbour later in the scan
// within the same pass, and an earlier neighbour in the next pass. The result is the scan's,
// pass for pass.
class ScanOrderFill {
public:
    ScanOrderFill(unsigned char* rgba, int w, int h, uint32_t fill, uint32_t target)
        : rgba(rgba), w(w), h(h), fill(fill), target(target), queued(size_t(w) * size_t(h), -1) {}

    void run(int maxPasses) {
        for (int x = 1; x <= w - 2; ++x)
            for (int y = 1; y <= h - 2; ++y)
                if (at(x, y) == target && touchesFill(x, y)) enqueue(current, x, y, 0);
        for (int pass = 0; pass < maxPasses && !current.empty(); ++pass) {
            std::make_heap(current.begin(), current.end(), later);
            while (!current.empty()) {
                std::pop_heap(current.begin(), current.end(), later);
                const int key = current.back();
                current.pop_back();
                const int x = key / h, y = key % h;
                if (at(x, y) != target) continue;
                set(x, y, fill);
                reachNeighbours(x, y, key, pass);
            }
            std::swap(current, next);
        }
    }

private:
    static bool later(int a, int b) { return a > b; }  // a min-heap on the scan position

    uint32_t at(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, rgba + (size_t(y) * size_t(w) + size_t(x)) * 4, 4);
        return v;
    }
    void set(int x, int y, uint32_t v) { std::memcpy(rgba + (size_t(y) * size_t(w) + size_t(x)) * 4, &v, 4); }
    bool touchesFill(int x, int y) const {
        return at(x + 1, y) == fill || at(x - 1, y) == fill || at(x, y + 1) == fill || at(x, y - 1) == fill;
    }
    bool inner(int x, int y) const { return x >= 1 && y >= 1 && x <= w - 2 && y <= h - 2; }

    void enqueue(std::vector<int>& queue, int x, int y, int pass) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        if (queued[i] >= pass) return;
        queued[i] = pass;
        queue.push_back(x * h + y);
    }
    // The neighbour is visited again later in this pass if it comes after the changed pixel
    // in the scan, otherwise in the next pass.
    void reach(int x, int y, int changedKey, int pass) {
        if (!inner(x, y) || at(x, y) != target) return;
        const int key = x * h + y;
        if (key > changedKey) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (queued[i] >= pass) return;
            queued[i] = pass;
            current.push_back(key);
            std::push_heap(current.begin(), current.end(), later);
        } else {
            enqueue(next, x, y, pass + 1);
        }
    }
    void reachNeighbours(int x, int y, int key, int pass) {
        reach(x + 1, y, key, pass);
        reach(x - 1, y, key, pass);
        reach(x, y + 1, key, pass);
        reach(x, y - 1, key, pass);
    }

    unsigned char* rgba;
    int w, h;
    uint32_t fill, target;
    std::vector<int> queued;  // the last pass each pixel was queued for
    std::vector<int> current, next;
};

}  // namespace

void PatternRenderer::floodFill(ofColor fill, ofColor target) {
    const int w = patternPixels.getWidth(), h = patternPixels.getHeight();
    if (w < 3 || h < 3) return;
    // Filling a colour with itself changes nothing, however many passes the scan would run.
    if (fill == target) return;
    ScanOrderFill(patternPixels.getPixels(), w, h, word(fill), word(target)).run(w);
}

void PatternRenderer::advanceTimer(float step) {
    shownTimer = timer;
    timer += step;
}

void PatternRenderer::drawImage(float x, float y) { image.draw(x - radius, y - radius, 2 * radius, 2 * radius); }

FrameChange PatternRenderer::imageReach(float x, float y) const {
    return FrameChange::box(x - radius, y - radius, x + radius, y + radius);
}

FrameChange PatternRenderer::previewReach(float x, float y) const {
    const float half = 0.5f * previewScale * windowHeight;
    return FrameChange::box(x - half, y - half, x - half + previewFbo.getWidth(), y - half + previewFbo.getHeight());
}

void PatternRenderer::drawPreview(float x, float y, ofColor colour) {
    ofSetColor(255, 255, 255, colour.a);
    float half = 0.5f * previewScale * windowHeight;
    previewFbo.draw(x - half, y - half);
}
