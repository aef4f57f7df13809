#pragma once
// What the hub keeps made from its state: the dome pass's picture and the tiles and outline it is
// drawn from, the reflection, the night sky at the window's size and the still layers' picture.
// Each is made again only when what it is made from (its key) changes.
#include "core/InkedTiles.h"
#include "core/StillPicture.h"
#include "kit/of.h"
#include "screens/HubPrimitives.h"

// What the dome's tiles are built from: their shape (the window, the dome's rise and radius)
// and the rings' alphas. The view they are seen in is not part of it.
struct HubTileKey {
    struct Shape {
        int width = 0, height = 0;
        float rise = 0, radius = 0;
        bool operator==(const Shape&) const = default;
    };
    Shape shape;  // the same tiles, whatever their colours
    int rings[6] = {};
    bool operator==(const HubTileKey&) const = default;
    bool opaque() const;
};

// What the dome pass draws, in the values it reads: two passes with equal keys paint the same
// picture, so the second is skipped. The tiles and the segments are kept built from their own
// keys, which it holds whole: a colour that varies goes into the key of what it colours and into
// that key's opaque().
struct HubDomeKey {
    HubView view, strokeView;
    float shiftTilt = 0;
    HubTileKey tiles;
    HubSegmentKey segments;
    float discScale = 0;
    int apexAlpha = 0;
    float apexHeight = 0;
    int strokeAlpha = 0;
    float introProgress = 0;
    bool operator==(const HubDomeKey&) const = default;
    // The key with every ring at one alpha.
    HubDomeKey withRings(int alpha) const;
    // Whether every piece the pass draws is opaque: then the pass drawn straight onto the window
    // and its picture painted premultiplied and shown over the window leave the same window. A
    // translucent piece painted into the clear buffer leaves an alpha of its own squared, which
    // the picture has always been shown by.
    bool opaque() const;
};

// Where the window's dome pass comes from: the dome buffer's picture, the pass drawn straight
// onto the window, or the fade's stages (HubDomeFade) combined at the rings' alpha.
enum class HubDomeSource { Buffer, Window, Stages };

// The dome's pass while its rings fade in alike over a dome that stands otherwise, as Continue's
// does in its first half second. A sample of the pass blends at most two tiles, one seen through
// the other, under the segments that cover it whatever the alpha: each channel of the picture is
// then a polynomial of the rings' alpha of at most the third degree (the alpha channel blends
// once more than the colours), so the pictures painted at four alphas give the picture at any
// alpha between them, within the rounding of their blending, where each frame of the fade
// painted every tile again.
struct HubDomeFade {
    static constexpr int stages = 4;
    // Spread over the fade, the last short of opaque: an opaque pass is painted premultiplied,
    // a picture of another kind than the fade's frames.
    static constexpr int stageAlphas[stages] = {0, 85, 170, 254};
    // The weight of each stage's picture in the picture at the rings' alpha.
    static void weightsAt(int alpha, float out[stages]);
    HubDomeKey family;         // the passes the stages were painted for: their key with no rings
    int painted = 0;           // the stages painted so far, in order
    PixelBox box{0, 0, 0, 0};  // where in the window the stages lie; each stage is its size
    ofFbo pictures[stages];
};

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

// What the reflection buffer is filled from: the trail and the pointer in its pixels, the glows.
struct HubReflectionKey {
    static constexpr int points = 11;
    int width = 0, height = 0;
    ofVec2f trail[points];
    ofVec2f pointer;
    bool doorHovered = false;
    int hoveredPart = -1;
    int currentPart = -2;
    float sceneAlpha = 0;
    bool operator==(const HubReflectionKey&) const = default;
};

struct HubKept {
    // The dome pass's picture, W x H with normalised texture coordinates, and what it was painted
    // from.
    ofFbo domeFbo;
    MadeFrom<HubDomeKey> dome;
    bool domePremultiplied = false;  // its colours multiplied by their alpha, as an opaque pass paints them
    // The pass the window shows, every new one counted, and the box it lies in: while the pass
    // moves from frame to frame and is opaque (HubDomeKey::opaque) it is drawn straight onto its
    // target among the still layers, with no buffer to clear, resolve and show; while its rings
    // fade in alike it is shown from the fade's stages once they are painted; any other is
    // painted into domeFbo and shown from it.
    MadeFrom<HubDomeKey> domeShown;
    HubDomeSource domeSource = HubDomeSource::Buffer;
    HubDomeFade domeFade;
    PixelBox domeShownBox{0, 0, 0, 0};
    int domePaints = 0;
    // Where the dome buffer may hold anything but its clear colour: the box of the last pass
    // (the whole buffer until the first).
    PixelBox domeBox{0, 0, 0, 0};
    // The tiles of the dome buffer the last pass drew on, within domeBox (every tile until the
    // first): only those are cleared and resolved again, and shown.
    InkedTiles domeCells;
    DomeTiles domeTiles;  // ready to send
    MadeFrom<HubTileKey> tiles;
    // The outline's segments: the passes drawn with the depth test, then those drawn over everything.
    HubTriangles domeSegments[2];
    MadeFrom<HubSegmentKey> segments;

    ofFbo reflectionFbo;  // the size of the reflection picture, a rectangle texture
    MadeFrom<HubReflectionKey> reflection;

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
