#include "core/FadeOverlay.h"
#include "kit/of.h"

FadeOverlay& getFadeOverlay() {
    static FadeOverlay overlay;
    return overlay;
}

void FadeOverlay::startFadeToBlack() {}
void FadeOverlay::startFadeFromBlack() {}
void FadeOverlay::draw() {}
