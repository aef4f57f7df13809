#pragma once
// The water under the facade: the reflection picture with the glows of the door and the hovered
// part, the mouse's trail and the pointer painted over it into a buffer of the picture's size,
// which the screen shows rippling. The buffer is painted again only where what it shows changed.
#include <optional>

#include "core/StillPicture.h"
#include "kit/of.h"

// The mouse's trail as the facade and its reflection draw it: its segments from the newest on,
// each with its half width and fade.
constexpr int hubTrailDrawn = 9;
inline float hubTrailHalfWidth(int k) { return k == 1 ? 3.0f : 1.0f; }
inline float hubTrailFade(int k) { return (1 - 0.1f * float(k)) * (1 - 0.1f * float(k)); }
constexpr float hubCursorInner = 5;  // the pointer's inner disc, in facade units
constexpr int hubCursorSegments = 10;

// What the reflection buffer is filled from: the trail and the pointer in its pixels, the glows.
struct HubReflectionKey {
    static constexpr int points = hubTrailDrawn + 2;
    int width = 0, height = 0;
    ofVec2f trail[points];
    ofVec2f pointer;
    bool doorHovered = false;
    int hoveredPart = -1;
    int currentPart = -2;
    float sceneAlpha = 0;
    bool operator==(const HubReflectionKey&) const = default;
};

class HubReflection {
public:
    // How a refresh paints: only where the glows, the trail and the pointer of the key held and
    // of the new one lie (everywhere else the buffer holds the picture alone, which is opaque),
    // or the whole buffer.
    enum class Paint { Changed, Whole };

    // The buffer at the picture's size, holding the picture alone, and no key shown; no buffer
    // without a picture. The glows of a current part are drawn from `currentGlows` (one per
    // part), each entry's glow `sizes` (one per entry) times 1.4 H across.
    void setup(ofImage& picture, ofImage* currentGlows, const ofVec2f* sizes);
    bool exists() const { return fbo.isAllocated(); }
    float pictureWidth() const { return picture ? picture->getWidth() : 0; }
    // The frame's key, from update: the reflection shows the frame before's, which it keeps as
    // the key shown.
    void follow(const HubReflectionKey& key);
    // The buffer filled from the key shown, from draw (the picture alone while none is).
    void refreshShown();
    // The buffer filled from `key`, unless it holds it already (painted whole, whatever it holds).
    void refresh(const HubReflectionKey& key, Paint paint = Paint::Changed);
    // The buffer as a rippling quad in the facade view of a w x h window, at the scene's alpha.
    void draw(float sceneAlpha, float w, float h);
    // What the buffer holds.
    ofPixels pixels();

private:
    // Where in the picture's pixels the glows, the trail and the pointer of `key` lie.
    PixelBox reach(const HubReflectionKey& key) const;

    ofImage* picture = nullptr;
    ofImage* currentGlows = nullptr;
    const ofVec2f* sizes = nullptr;
    ofFbo fbo;  // a rectangle texture: the ripple is drawn with texel coordinates
    MadeFrom<HubReflectionKey> held;
    std::optional<HubReflectionKey> shown, next;
};
