#pragma once
// What the select screens keep painted: each screen's own layers, and the pictures one set of
// serves the six, since one screen shows at a time. All of them are still pictures
// (core/StillPicture.h): painted when what they are made from changes, shown as they stand
// otherwise. The chapter picture keeps its own mesh (SelectChapterPicture.h).
#include <vector>

#include "core/InkedTiles.h"
#include "core/StillPicture.h"
#include "kit/of.h"

// What lies between the figure and the chapter picture, painted into a layer shown
// premultiplied: the vignette and the ornaments while the opening rests (painted again when the
// window size, the pictures, the opening or what the chapter picture hides change), and the
// vignette alone while the ornaments move; either with the shell's vignette on top.
struct SelectLayerKey {
    int width = 0, height = 0;
    unsigned shadow = 0, ornament = 0;  // the pictures' textures: new ones after a load
    float opening = 0;
    float hidden = 0;  // the chapter picture's hidden radius: what is left out of the layer
    unsigned shellShade = 0;  // the painting of the shell's vignette laid on top; 0 for none
    bool operator==(const SelectLayerKey&) const = default;
};

// The layers are painted with the window's own multisampling, so that the ornaments' edges come
// out as they did drawn straight into the window.
constexpr int selectLayerSamples = 4;

// One screen's own.
struct SelectKept {
    // Each shown only over its tiles that can show.
    StillPicture<SelectLayerKey> rest{StillBufferKind::Pixels, selectLayerSamples},
        shadow{StillBufferKind::Pixels, selectLayerSamples};
    bool shadedThisFrame = false;  // the frame drawn last holds the shell's vignette
    bool copiedThisFrame = false;  // the frame drawn last copied the background and the rest layer
};

// The shell's vignette over the select screens, painted once per window size for the six. A
// screen at rest lays it on top of the layer under its picture, and what it draws over that
// layer it darkens as the vignette laid over it would: the picture in its shader, the trail
// through `shadedShader`: the trail, and the ornaments while they move over a layer that holds
// it. Only on the tiles the buttons can reach is it still laid after them, from the same
// picture. Drawn directly, the screens leave the vignette to the shell's pass. BM_Scene/select1,
// select1/rest, select1/opening and select4/rest: 1.59, 1.66, 1.68 and 1.67 of an empty frame
// with it, 2.50, 2.63, 3.31 and 2.61 drawn directly (means of three alternating rounds, load 1.8
// to 3.6).
struct SelectShellShade {
    struct Key {
        int width = 0, height = 0;
        unsigned picture = 0;  // the bank's vignette texture: a new one after a load
        bool operator==(const Key&) const = default;
    };
    StillPicture<Key> vignette{StillBufferKind::Pixels, 0};  // premultiplied, (0, 0, 0, s): what the shell's pass lays
    ofFbo kept;            // opaque, 1 - s in every channel off the buttons' tiles, 1 on them
    InkedTiles laidTiles;  // where the vignette shows off the buttons' tiles
    InkedTiles passTiles;  // and on them
    ofShader shadedShader;

    // Painted again when the window or the bank's picture changed.
    void fit(int w, int h);
};

// A screen's background with its layer over it (the rest layer, or the vignette's while the
// ornaments move), painted for copying onto the window, so that the layer costs no blended pass
// of the window's size; the figure that lies between them is drawn after the copy through
// `figureShader`, as if under the layer. Its key is the layer's painting. Drawn directly, the
// figure is drawn first and the layer shown over it. BM_Scene/select1, select1/rest,
// select1/opening and select4/rest: 1.59, 1.66, 1.68 and 1.67 of an empty frame with it, 2.32,
// 2.36, 3.40 and 2.35 drawn directly (means of three alternating rounds, load 1.8 to 3.6).
struct SelectRestBack {
    StillPicture<unsigned> picture;
    ofShader figureShader;
    bool loadTried = false;

    bool ready();
};

// The chapter picture's opaque disc, lit each frame from its colours painted ahead for the
// window size (a texel a pixel, where the picture itself is filtered from four of its texels at
// every pixel), with what the shell's vignette keeps of them. Drawn directly (or without its
// programs), the picture's whole square is filtered and blended. BM_Scene/select1,
// select1/rest, select1/opening and select4/rest: 1.59, 1.66, 1.68 and 1.67 of an empty frame
// with it, 1.96, 2.20, 2.16 and 2.06 drawn directly (means of three alternating rounds, load 1.8 to 3.6).
struct SelectPaintedDisc {
    struct Key {
        unsigned mesh = 0;     // the build of the picture's mesh: a screen and a size
        unsigned picture = 0;  // the picture's texture: a new one after a load
        unsigned shade = 0;    // the shell's shade painting it holds; 0 for none
        bool operator==(const Key&) const = default;
    };
    // Texel for pixel: the picture's colour, and in alpha what the vignette keeps.
    StillPicture<Key> colours{StillBufferKind::Pixels, 0};
    // `light` lights it with the glint, `breath` while the glint's band lies off it.
    ofShader paint, light, breath;
    bool loadTried = false;

    bool ready();
};

// The pictures the six screens share.
struct SelectShared {
    SelectShellShade shade;
    SelectRestBack restBack;
    SelectPaintedDisc disc;
};
SelectShared& selectShared();
