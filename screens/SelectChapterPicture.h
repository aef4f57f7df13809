#pragma once
// The chapter picture in the middle of a select screen: a medallion on a square, lit by the light
// programs with a glint sweeping across it and a breathing brightness. Its opaque middle hides
// what is drawn before it, which the screen leaves out.
#include <vector>

#include "kit/of.h"
#include "screens/SelectLayouts.h"

// The picture as drawn for the window size, in window pixels with its texture coordinates: the
// opaque disc's triangles, drawn unblended and single-sampled, and the ring's round it out to its
// clear texels, blended, from just inside the disc's edge; the square's clear corners are left
// out.
struct SelectPictureMesh {
    int width = 0, height = 0;
    float inner = 0, outer = 0;  // the disc's radius and the rim's, in pixels
    unsigned build = 0;          // counts the meshes built over the six screens
    std::vector<float> xyz, st;
    std::vector<unsigned> disc, ring;
};

// One screen's chapter picture.
class SelectChapterPicture {
public:
    explicit SelectChapterPicture(const SelectPicture& row) : row(&row) {}

    // The picture and its light program, and how far from its middle it is opaque and inked.
    void load();
    bool imageLoaded() const { return image.isAllocated(); }
    // The picture and its mesh let go of; load() brings them back.
    void release() {
        image.clear();
        mesh = {};
    }
    // Its light program: without it, the screen leaves the shell's vignette to the shell.
    bool lightLoaded() const { return lightProgram.isLoaded(); }

    // In the middle of the W x H window at the elapsed time: the opaque disc lit from its colours
    // painted ahead where the shared programs are there (SelectPaintedDisc), the rest of it
    // blended. `shaded`: darkened as the shell's vignette laid over it would darken it.
    void draw(int width, int height, bool shaded);

    // The radius round the window's centre, in pixels, within which the picture hides everything
    // drawn before it, its rim's filtering and antialiasing allowed for.
    float hiddenRadius(int height) const;
    // As fitted to the window by the last draw: an opaque disc, lit apart from the ring round it.
    bool hasOpaqueDisc() const { return !mesh.disc.empty(); }

    // How far from its middle the picture is opaque, as a fraction of its side, measured as it
    // loads. The tests set it to 0 to draw a screen as if the picture hid nothing.
    float opaqueReach() const { return opaqueFraction; }
    void setOpaqueReach(float fraction) { opaqueFraction = fraction; }

private:
    const SelectPicture* row;
    ofImage image;
    ofShader lightProgram;
    float opaqueFraction = 0;
    // And how far from it it has texels that are not clear: nothing of it shows beyond.
    float inkedFraction = 0;
    SelectPictureMesh mesh;

    void fitMesh(int width, int height);
    bool paintDisc(int width, int height, bool shaded);
    void drawTriangles(const std::vector<unsigned>& triangles) const;
    bool glintOffDisc(float sweep, int height) const;
};
