#pragma once
// Where the hub answers the mouse: the six part boxes and the door's, in the facade plane, and
// the door's spreading glow.
#include "kit/of.h"

// An axis-aligned box in the facade plane: centre x = W/2 + centreX H, centre z = centreZ H.
struct HubHotspot {
    int pick;
    int chapter;  // the stage it needs; its hover value is that chapter's part image index
    float centreX, centreZ, width, height;  // of H
};
constexpr int hubHotspotCount = 6;
// In the order they are tested.
extern const HubHotspot hubHotspots[hubHotspotCount];

constexpr int doorOpensAtStage = 3;
constexpr float doorCentreZ = 0.03f - 0.34f;  // of H
constexpr float doorBoxWidth = 0.45f, doorBoxHeight = 0.53f;

// The window pixel (mouseX, mouseY) in the facade plane of a w x h window: the inverse of the
// facade view once the intro is over.
ofVec3f projectToFacade(float mouseX, float mouseY, int w, int h);

// Strictly inside the box centred on (x, z): a point on an edge is outside.
bool insideBox(ofVec3f p, float x, float z, float w, float h);

// Glow copy i (0..19) of the door while its glow is below 1: its alpha (saturated, 0 shows
// nothing) and its size factor.
constexpr int doorGlowCopies = 20;
int doorGlowCopyAlpha(int i, float glow);
float doorGlowCopyScale(int i, float glow);
