// The window's kept picture, shared by both backends (window_backend.h).
#include <algorithm>

#include "kit/buffer_limit.h"
#include "kit/gl.h"
#include "kit/internal.h"
#include "kit/shell.h"
#include "kit/window_backend.h"

namespace kit {
namespace detail {

void WindowTarget::create(int w, int h, int wantedSamples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(wantedSamples, std::max(0, int(maxSamples)));
    glGenFramebuffers(1, &msFbo);
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &msColor);
    glGenRenderbuffers(1, &msDepth);
    glGenRenderbuffers(1, &color);
    // Bound once so that they exist to be attached; their storage comes once, below, since the
    // driver zeroes every allocation of it.
    for (GLuint r : {msColor, msDepth, color}) glBindRenderbuffer(GL_RENDERBUFFER, r);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    allocateStorage(w, h);
}

bool WindowTarget::resize(int w, int h) {
    const BufferSize size = clampedBufferSize(w, h);
    if (!msFbo || !glAlive() || (size.width == width && size.height == height)) return false;
    allocateStorage(w, h);
    return true;
}

void WindowTarget::resolve(const int box[4]) {
    if (!msFbo || !glAlive()) return;
    kept = true;
    const int x0 = std::max(box[0], 0), y0 = std::max(box[1], 0);
    const int x1 = std::min(box[0] + std::max(box[2], 0), width), y1 = std::min(box[1] + std::max(box[3], 0), height);
    if (x0 >= x1 || y0 >= y1) return;
    // The blit honours the scissor, which may still hold the frame's box or a drawing's.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().drawFramebuffer);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void WindowTarget::release() {
    if (!msFbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &msFbo);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &msColor);
    glDeleteRenderbuffers(1, &msDepth);
    glDeleteRenderbuffers(1, &color);
    msFbo = fbo = msColor = msDepth = color = 0;
}

// Like any buffer sized from the window, no larger than the clamp: beyond it the game draws
// into the part of the window the storage holds.
void WindowTarget::allocateStorage(int requestedW, int requestedH) {
    const BufferSize size = clampedBufferSize(requestedW, requestedH);
    const int w = size.width, h = size.height;
    width = w;
    height = h;
    for (;;) {
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE || samples == 0) break;
        samples /= 2;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Both start transparent black, like a fresh buffer.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    const GLuint targets[] = {msFbo, fbo};
    for (GLuint t : targets) {
        glBindFramebuffer(GL_FRAMEBUFFER, t);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().drawFramebuffer);
    kept = false;
}

}  // namespace detail
}  // namespace kit
