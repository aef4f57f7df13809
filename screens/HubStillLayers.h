#pragma once
// The part of the hub's picture that stands still between state changes: its layers painted once
// into a picture and copied onto the window while they stand, with the night sky that one of them
// shows. The screen builds the layers' key each frame and draws the layers themselves; this part
// keeps the pictures, the keys of this frame and the one before, and the record of the last draw.
#include <functional>

#include "core/FrameChange.h"
#include "core/InkedTiles.h"
#include "core/StillPicture.h"
#include "kit/of.h"
#include "screens/HubPrimitives.h"

// The facade layer's alpha above which the facade is drawn at all.
constexpr float facadeShownAbove = 0.001f;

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
    // Whether the backdrop's layers leave every pixel opaque, whatever lay under them.
    bool backdropOpaque() const;
    // Whether nothing is drawn over the backdrop and the dome's picture: no facade, nothing of
    // the scene.
    bool onlyBackdropAndDome() const;
};

class HubStillLayers {
public:
    // The screen's drawing of the still layers from `from` up to (not including) `to`, onto the
    // current target; with skyShown the night sky is on it already and only its layer's bars are
    // drawn.
    using DrawLayers = std::function<void(int from, int to, bool skyShown)>;

    // The night sky's picture and the program that mixes it over the backdrop, loaded once.
    void load();
    // The frame's key, the last frame's kept as the one before: the layers alike in both stood.
    void step(const HubStillKey& next);
    // The still layers: those that stood since the last frame copied from the still picture
    // (painted again when they changed), the others drawn over them by `draw`. `domeChanged` is
    // the box the dome's last new pass changed of the window. Where the window takes no copy of
    // a picture's samples, every layer is drawn.
    void show(const PixelBox& domeChanged, const DrawLayers& draw);
    // The night sky over the w x h window at the backdrop's layer alpha, from its picture at
    // that size (painted when the size changes).
    void drawSky(float alpha, int w, int h);

    // What the last draw showed, for the next frame to be compared with: the dome pass's box and
    // whether the door's glow was drawn over the layers. forgetDrawn: no draw to compare with.
    void recordDrawn(const PixelBox& domeBox, bool doorGlow);
    void forgetDrawn() { drawn.valid = false; }

    // Whether the next draw covers a window of w x h before anything else: at least its first
    // layer stood since the last frame, and the still picture is copied onto the window.
    bool coversWindow(int w, int h) const;
    // What the next draw changes of a window of w x h since the last draw: while both show only
    // the backdrop, standing, and the dome pass's picture (with no door's glow in the next,
    // `doorGlow` false), the boxes of the two passes, the next lying in `domeShown`, or nothing
    // when the pass is the same; else everything.
    FrameChange frameChange(int w, int h, bool doorGlow, const PixelBox& domeShown) const;
    // Whether the still picture is copied onto a window of w x h.
    bool copiesOnto(int w, int h) const { return still.buffer.copiesOnto(w, h); }

    // The pictures let go of, made again as they are next shown.
    void release();

    // How many still layers the still picture holds (0: none).
    int layersHeld() const { return stillLayers; }
    // Whether the last show mixed the night sky over the copied backdrop in one pass.
    bool skyMixed() const { return skyMixedOver; }
    // The width of the night sky's picture: the window's it was last painted for.
    int skyWidth() const { return int(sky.buffer.pixels().getWidth()); }

private:
    ofTexture& skyAtSize(int w, int h);
    // The backdrop's layers from the still picture with the night sky over them at its alpha, in
    // one unblended pass over the whole window: false, showing nothing, where it cannot be.
    bool mixSkyOverStill();

    ofImage nightSky;    // the night sky behind everything
    ofShader mixShader;  // one window picture over another at an alpha, in one unblended pass

    // W x H: the night sky sampled once per window size, shown texel for pixel. Its key: its rows
    // run foot first, as the still picture's do when it is painted for copying.
    StillPicture<bool> sky{StillBufferKind::Pixels, 0};

    // The still layers below stillLayers, painted from the key it holds (layersLike rather than
    // the whole key decides how many of them stand). While the dome's pass changes with the
    // layers over it standing, it holds those layers too, painted again in the box of the pass's
    // change alone.
    StillPicture<HubStillKey> still;
    int stillLayers = 0;
    bool skyMixedOver = false;

    // The still layers' keys at this frame and at the frame before.
    HubStillKey key, lastKey;

    // What the last draw showed: its still layers, the box of its dome pass (the pass is the
    // still key's paint count) and whether the door's glow was drawn over them. Not valid before
    // a draw at the dome buffer's size.
    struct Drawn {
        bool valid = false;
        HubStillKey still;
        PixelBox domeBox{0, 0, 0, 0};
        bool doorGlow = false;
    };
    Drawn drawn;
};
