/*
 * Sends each painting call to one of two backings, a window picture or a frame buffer, as kind
 * says. fit() has to come first, then the drawing between begin() and end() or endWithin(), then
 * show().
 */
#include "core/StillPicture.h"

#include "core/DrawHelper.h"
#include "kit/render.h"

bool StillBuffer::fit(int w, int h) {
    if (kind == StillBufferKind::Window) return windowPicture.fit(w, h);
    // A window with no area keeps the old picture and returns false, so the caller does not take
    // its content for lost.
    if (w <= 0 || h <= 0 || kit::sizedFor(pixelPicture, w, h)) return false;
    kit::allocatePixelPicture(pixelPicture, w, h, samples);
    return true;
}

void StillBuffer::begin() {
    if (kind == StillBufferKind::Window)
        windowPicture.begin();
    else
        pixelPicture.begin();
}

void StillBuffer::end() {
    if (kind == StillBufferKind::Window)
        windowPicture.end();
    else
        pixelPicture.end();
}

void StillBuffer::endWithin(const PixelBox& box) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (kind == StillBufferKind::Window)
        windowPicture.endWithin(box.x0, box.y0, w, h);
    else
        pixelPicture.endWithin(box.x0, box.y0, w, h);
}

bool StillBuffer::isAllocated() const {
    return kind == StillBufferKind::Window ? windowPicture.isAllocated() : pixelPicture.isAllocated();
}

void StillBuffer::release() {
    windowPicture.release();
    pixelPicture.clear();
}

bool StillBuffer::show() {
    if (kind == StillBufferKind::Window) return showWindowPicture(windowPicture);
    // In force until the return, so that clear texels replace what is on the window instead of
    // letting it show through.
    kit::BlendingOff opaque;
    drawWindowPicture(pixelPicture.getTextureReference());
    return false;
}

bool StillBuffer::copiesOnto(int w, int h) const {
    return kind == StillBufferKind::Window && windowPicture.copiesOnto(w, h);
}

ofTexture& StillBuffer::texture() {
    return kind == StillBufferKind::Window ? windowPicture.getTextureReference() : pixelPicture.getTextureReference();
}

unsigned nextStillPainting() {
    static unsigned paintings = 0;
    // Raised before it is returned, so the first painting is 1.
    return ++paintings;
}
