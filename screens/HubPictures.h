#pragma once
// What the hub keeps made from its state: the night sky at the window's size and the still
// layers' picture (the dome pass and the reflection keep their own, screens/HubDomePass.h and
// screens/HubReflection.h). Each is made again only when what it is made from (its key) changes.
#include "core/StillPicture.h"
#include "kit/of.h"
#include "screens/HubPrimitives.h"

// Whether the night sky drawn at the backdrop's layer alpha covers every pixel whole.
inline bool skyOpaqueAt(float layerAlpha) { return layerAlpha >= 1; }

// The layers of the part of the hub's picture that stands still between state changes, in the
// order they are drawn: the intro's first backdrop and its overlay; the night sky and the
// letterbox bars; the dome's picture; the facade; the parts' and the door's pictures.
namespace HubStillLayer {
enum Value : int { Base = 0, Sky, Dome, Facade, Parts, Count };
}

// What each still layer is drawn from, a part for each layer. The layers from the first up to one
// whose values changed look as they did: those are painted once into a picture and copied onto
// the window while they stand, and only the layers over them are drawn each frame.
struct HubStillKey {
    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    struct Base {
        float overlayFade = 0;
        bool overlayShown = false;
        unsigned backdropTexture = 0, overlayTexture = 0;  // the shared pictures: new ones after a load
        bool operator==(const Base&) const = default;
    };
    struct Sky {
        float alpha = 0;  // the backdrop's layer alpha
        float barFactor = 0;
        bool operator==(const Sky&) const = default;
    };
    struct Dome {
        int paints = 0;  // the dome pass's paint count: its picture is new after each
        bool operator==(const Dome&) const = default;
    };
    struct Facade {
        HubView view;
        float layerAlpha = 0;
        bool operator==(const Facade&) const = default;
    };
    struct Parts {
        float sceneAlpha = 0;
        int stage = 0;
        bool operator==(const Parts&) const = default;
    };
    Size size;
    Base base;
    Sky sky;
    Dome dome;
    Facade facade;
    Parts parts;
    bool operator==(const HubStillKey&) const = default;
    // How many layers, from the first, the two keys draw alike (HubStillLayer::Count: all); with
    // domeAside, as if the dome's pass were the same.
    int layersLike(const HubStillKey& o, bool domeAside = false) const;
};

struct HubKept {
    // W x H: the night sky sampled once per window size, shown texel for pixel. Its key: its rows
    // run foot first, as the still picture's do when it is painted for copying.
    StillPicture<bool> sky{StillBufferKind::Pixels, 0};

    // The still layers below stillLayers, painted from the key it holds (layersLike rather than
    // the whole key decides how many of them stand). While the dome's pass changes with the
    // layers over it standing, it holds those layers too, painted again in the box of the pass's
    // change alone.
    StillPicture<HubStillKey> still;
    int stillLayers = 0;  // how many still layers the still picture holds (0: none)

    // What the last draw showed, for the next frame to be compared with: its still layers, the
    // box of its dome pass (the pass is the still key's paint count) and whether the door's glow
    // was drawn over them. Not valid before a draw at the dome buffer's size.
    struct Drawn {
        bool valid = false;
        HubStillKey still;
        PixelBox domeBox{0, 0, 0, 0};
        bool doorGlow = false;
    };
    Drawn drawn;
};
