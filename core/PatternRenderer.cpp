#include "core/PatternRenderer.h"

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
    size = patternSizeForHeight(windowHeight);
    // A minimised window has nothing to show a reveal in: allocate nothing.
    if (windowHeight <= 0 || ofGetWidth() <= 0) return;
    imageFbo.allocate(size, size, GL_RGBA, 0);
    image.allocate(size, size, OF_IMAGE_COLOR_ALPHA);
    int previewSide = int(kPreviewScale * windowHeight);
    previewFbo.allocate(previewSide, previewSide, GL_RGBA, 4);
}

namespace {

// The fill runs on a column-major copy of the pixels as 32-bit words: the scan goes down each
// column (y inner), so a column's pixels sit next to each other. The copy changes nothing
// about the order in which pixels are visited and changed.
class ColumnMajorWords {
public:
    ColumnMajorWords(const unsigned char* rgba, int w, int h) : width(w), height(h), words(size_t(w) * size_t(h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) std::memcpy(&words[index(x, y)], rgba + (size_t(y) * w + x) * 4, 4);
    }
    void copyTo(unsigned char* rgba) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) std::memcpy(rgba + (size_t(y) * width + x) * 4, &words[index(x, y)], 4);
    }
    size_t index(int x, int y) const { return size_t(x) * size_t(height) + size_t(y); }

    int width, height;
    std::vector<uint32_t> words;
};

uint32_t word(ofColor c) {
    const unsigned char bytes[4] = {c.r, c.g, c.b, c.a};
    uint32_t w;
    std::memcpy(&w, bytes, 4);
    return w;
}

}  // namespace

void PatternRenderer::floodFill(ofColor fill, ofColor target) {
    const int w = patternPixels.getWidth(), h = patternPixels.getHeight();
    if (w < 3 || h < 3) return;
    ColumnMajorWords pixels(patternPixels.getPixels(), w, h);
    uint32_t* p = pixels.words.data();
    const uint32_t fillWord = word(fill), targetWord = word(target);
    const size_t column = size_t(h);
    const int maxPasses = w;

    for (int pass = 0; pass < maxPasses; ++pass) {
        bool changed = false;
        for (int x = 1; x <= w - 2; ++x) {
            uint32_t* col = p + size_t(x) * column;
            for (int y = 1; y <= h - 2; ++y) {
                if (col[y] != targetWord) continue;
                if (col[y + column] == fillWord || col[y - column] == fillWord || col[y + 1] == fillWord ||
                    col[y - 1] == fillWord) {
                    col[y] = fillWord;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
    pixels.copyTo(patternPixels.getPixels());
}

void PatternRenderer::drawImage(float x, float y) {
    timer += std::min(float(ofGetLastFrameTime()), 0.05f);
    image.draw(x - radius, y - radius, 2 * radius, 2 * radius);
}

void PatternRenderer::drawImageSlow(float x, float y) {
    timer += std::min(0.99f * float(ofGetLastFrameTime()), 0.05f);
    image.draw(x - radius, y - radius, 2 * radius, 2 * radius);
}

void PatternRenderer::drawPreview(float x, float y, ofColor colour) {
    ofSetColor(255, 255, 255, colour.a);
    float half = 0.5f * kPreviewScale * windowHeight;
    previewFbo.draw(x - half, y - half);
}
