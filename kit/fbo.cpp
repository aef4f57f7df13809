/*
 * Allocates offscreen OpenGL buffers, directs drawing into them, and copies their contents to
 * textures, to memory or to the window. A requested size first passes the clamp, then storage is
 * built, with fewer samples if the driver refuses the count. Drawing between begin() and end()
 * goes to the multisampled framebuffer when there is one, and ending resolves it into the texture
 * that draw() and the read-backs use. Begins nest: a shared list of begun buffers runs beside the
 * window module's target stack, and only the innermost buffer may end. WindowPicture builds on
 * this to hold a picture whose samples can be copied straight onto the window, falling back to a
 * plain textured buffer.
 */
#include "kit/fbo.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "kit/buffer_limit.h"
#include "kit/internal.h"
#include "kit/log.h"
#include "kit/shell.h"

namespace {

void logAt(kit::LogLevel level, const std::string& message) { kit::log(level, "ofFbo", message); }

std::string sizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The buffers begun through ofFbo, innermost last. The window module may unwind the target stack
// on its own (a begin left open at the end of a frame); an empty stack means every entry is stale.
// Never destroyed: buffers held in globals outlive every function-local static.
std::vector<ofFbo*>& begunBuffers() {
    static auto* buffers = new std::vector<ofFbo*>;
    return *buffers;
}

// Saves and restores what allocation and read-back disturb, so they are safe inside a begin.
class FramebufferBindings {
public:
    FramebufferBindings() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    // Binding GL_FRAMEBUFFER sets the draw and read points together, so each is put back by
    // itself: the caller may have had two different framebuffers there.
    ~FramebufferBindings() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    }
    FramebufferBindings(const FramebufferBindings&) = delete;
    FramebufferBindings& operator=(const FramebufferBindings&) = delete;

private:
    GLint draw = 0, read = 0;
};

// Puts back the active texture unit and what unit 0 had bound as 2D and rectangle textures. Unit 0
// stays active while this object lives, so the bindings made during allocation fall on the unit
// that was saved.
class TextureBindings {
public:
    TextureBindings() {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2D);
        glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE, &rectangle);
    }
    ~TextureBindings() {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GLuint(texture2D));
        glBindTexture(GL_TEXTURE_RECTANGLE, GLuint(rectangle));
        glActiveTexture(GLenum(active));
    }
    TextureBindings(const TextureBindings&) = delete;
    TextureBindings& operator=(const TextureBindings&) = delete;

private:
    GLint active = GL_TEXTURE0, texture2D = 0, rectangle = 0;
};

// Clears the bound draw framebuffer to transparent black, depth 1, stencil 0, whatever the
// game's clear values and write masks are.
void clearFresh() {
    // glClear obeys the write masks and the scissor box, so a game that had switched off depth
    // writes, say, would otherwise leave fresh storage partly undefined. Everything changed here
    // is read first and put back after the clear.
    GLfloat colour[4];
    GLdouble depth = 1;
    GLint stencil = 0, stencilMask = ~0;
    GLboolean colourMask[4], depthMask = GL_TRUE;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &depth);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);

    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClearDepth(depth);
    glClearStencil(stencil);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glDepthMask(depthMask);
    glStencilMask(GLuint(stencilMask));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Where drawing goes while an unallocated buffer is begun: never the window.
GLuint scratchTarget() {
    // One 1 x 1 target is shared by every unallocated buffer. It is made on first use, and again
    // if the stored name is no longer a framebuffer in the current context. The renderbuffer names
    // are not kept, since the framebuffer's attachments are all that is needed.
    static GLuint fbo = 0;
    if (fbo != 0 && glIsFramebuffer(fbo)) return fbo;
    GLuint buffers[2];
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 1, 1);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    FramebufferBindings keep;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    return fbo;
}

// The result is used for both the texture and the multisampled colour storage, so a resolve copies
// between equal formats, as OpenGL requires of multisampled blits. An unsupported request still
// yields a usable buffer.
GLint colourFormatFor(GLint requested) {
    switch (requested) {
        case GL_RGBA:
        case GL_RGBA8: return GL_RGBA8;
        case GL_RGBA32F: return GL_RGBA32F;
        default:
            logAt(kit::LogLevel::Error, "allocate(): unsupported format " + std::to_string(requested) +
                                            "; using GL_RGBA8");
            return GL_RGBA8;
    }
}

// Colour and depth-stencil must share one sample count, so the smallest limit wins: with 16
// overall, 8 for the colour format and 4 for depth-stencil, the result is 4. The driver lists
// counts in descending order, so asking for one value gives the largest. A reply of 0 is ignored
// and leaves the general limit standing.
int maxSamplesFor(GLint format) {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    if (GLEW_ARB_internalformat_query) {
        GLint colour = 0, depth = 0;
        glGetInternalformativ(GL_RENDERBUFFER, GLenum(format), GL_SAMPLES, 1, &colour);
        glGetInternalformativ(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GL_SAMPLES, 1, &depth);
        if (colour > 0) samples = std::min(samples, colour);
        if (depth > 0) samples = std::min(samples, depth);
    }
    return std::max(samples, 0);
}

// Each pair is reported once per run, so a buffer reallocated at every window resize does not fill
// the log; 8 cut to 4 and 16 cut to 4 are two separate notices.
void noticeSampleCap(int requested, int granted) {
    static std::set<std::pair<int, int>> reported;
    if (!reported.insert({requested, granted}).second) return;
    logAt(kit::LogLevel::Notice, "allocate(): " + std::to_string(requested) + " samples requested, " +
                                     std::to_string(granted) + " granted");
}

// 0 means no test limit. A positive value can only lower the limit in force, not raise it.
int testSideLimit = 0;

// Before there is a context the driver's limit is not known: the largest side any driver here takes.
constexpr int sideWithoutContext = 16384;

}  // namespace

namespace kit {

// A buffer has a texture and renderbuffers of the same size, so the smaller of the two limits
// holds for both.
int largestBufferSide(GLenum textureTarget) {
    if (!detail::glAlive()) return 0;
    GLint textureLimit = 0, renderbufferLimit = 0;
    glGetIntegerv(textureTarget == GL_TEXTURE_RECTANGLE ? GL_MAX_RECTANGLE_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE,
                  &textureLimit);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferLimit);
    const int limit = std::min(textureLimit, renderbufferLimit);
    return testSideLimit > 0 ? std::min(limit, testSideLimit) : limit;
}

BufferSize clampedBufferSize(int w, int h) {
    // Either kind of texture, so that a size is clamped alike whichever a buffer gets.
    int side = sideWithoutContext;
    // largestBufferSide() answers 0 without a context, which would clamp every size to nothing, so
    // the fixed side stands in until the driver can be asked.
    if (detail::glAlive())
        side = std::min(largestBufferSide(GL_TEXTURE_2D), largestBufferSide(GL_TEXTURE_RECTANGLE));
    else if (testSideLimit > 0)
        side = std::min(side, testSideLimit);
    // Each side is cut by itself here; only the pixel limit below scales both by one factor.
    BufferSize size{std::clamp(w, 0, side), std::clamp(h, 0, side)};
    // The leading 1LL makes the product 64-bit: two sides of 65536 give 2^32, more than an int
    // holds.
    const long long pixels = 1LL * size.width * size.height;
    if (pixels > largestBufferPixels) {
        // The factor applies to both sides, hence the square root of the pixel ratio. For 16384 x
        // 16384 it is 5760 / 16384 = 0.3515625, giving 5760 x 5760, exactly the 33177600 pixels
        // allowed. Casting to int rounds down, so the result does not creep over the limit.
        const double scale = std::sqrt(double(largestBufferPixels) / double(pixels));
        size.width = std::max(1, int(double(size.width) * scale));
        size.height = std::max(1, int(double(size.height) * scale));
    }
    return size;
}

// The request is clamped before comparing, so a buffer cut to 5760 x 5760 still counts as sized
// for 16384 x 16384. A size with a zero side is never matched, because an unallocated buffer fails
// the first test.
bool sizedFor(const ofFbo& buffer, int w, int h) {
    const BufferSize size = clampedBufferSize(w, h);
    return buffer.isAllocated() && buffer.getWidth() == float(size.width) && buffer.getHeight() == float(size.height);
}

void detail::setBufferSideLimitForTest(int side) { testSideLimit = side; }

}  // namespace kit

// The list holds plain pointers, so a buffer destroyed while begun must leave it, or later calls
// would follow a dangling entry.
ofFbo::~ofFbo() {
    auto& buffers = begunBuffers();
    buffers.erase(std::remove(buffers.begin(), buffers.end(), this), buffers.end());
    release();
}

ofFbo::ofFbo(ofFbo&& o) noexcept { *this = std::move(o); }

// Frees this buffer's own storage, then takes over the other's GL names and zeroes them there, so
// the source's destructor deletes nothing twice. If the source was begun, its entry in the list is
// redirected here, so that end() must now be called on this object.
ofFbo& ofFbo::operator=(ofFbo&& o) noexcept {
    if (this == &o) return *this;
    release();
    width = std::exchange(o.width, 0);
    height = std::exchange(o.height, 0);
    samples = std::exchange(o.samples, 0);
    format = std::exchange(o.format, GL_RGBA8);
    fbo = std::exchange(o.fbo, 0);
    msFbo = std::exchange(o.msFbo, 0);
    msColor = std::exchange(o.msColor, 0);
    depthStencil = std::exchange(o.depthStencil, 0);
    begun = std::exchange(o.begun, false);
    texture = std::move(o.texture);
    for (ofFbo*& b : begunBuffers())
        if (b == &o) b = this;
    return *this;
}

// Without a live context the names are only forgotten, as there is nothing left to delete them
// from; this matters for global buffers destroyed late. Names that are 0 are skipped, so it works
// on a half-built buffer too, which allocate() relies on between attempts.
void ofFbo::release() {
    if (kit::detail::glAlive()) {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (msFbo) glDeleteFramebuffers(1, &msFbo);
        if (msColor) glDeleteRenderbuffers(1, &msColor);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    }
    fbo = msFbo = msColor = depthStencil = 0;
    width = height = samples = 0;
    texture.clear();
}

void ofFbo::clear() {
    forgetStaleBegins();
    if (begun) {
        logAt(kit::LogLevel::Error, "clear(): the buffer is begun; end() it first");
        return;
    }
    release();
}

// Called first by begin(), endWithin(), allocate() and clear(). Without it, a buffer whose begin
// was unwound from outside would stay marked as begun and refuse to be begun, reallocated or
// cleared.
void ofFbo::forgetStaleBegins() {
    if (!kit::detail::targetStackEmpty()) return;
    for (ofFbo* b : begunBuffers()) b->begun = false;
    begunBuffers().clear();
}

void ofFbo::allocate(int w, int h, GLint internalFormat, int numSamples) {
    forgetStaleBegins();
    // Deleting a bound framebuffer makes OpenGL fall back to framebuffer 0, so reallocating here
    // would send the rest of the drawing to the wrong target.
    if (begun) {
        logAt(kit::LogLevel::Error, "allocate(): the buffer is begun; end() it before reallocating");
        return;
    }
    // The old storage goes before the new size is looked at, so a zero size, a missing context or
    // a failed build leaves the buffer unallocated rather than at its former size.
    release();
    if (w <= 0 || h <= 0) {
        logAt(kit::LogLevel::Warning, "allocate(): " + sizeText(w, h) + " leaves the buffer unallocated");
        return;
    }
    if (!kit::detail::glAlive()) return;
    format = colourFormatFor(internalFormat);

    const GLenum target = kit::usingArbTex() ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D;
    const kit::BufferSize size = kit::clampedBufferSize(w, h);
    if (size.width != w || size.height != h) {
        logAt(kit::LogLevel::Notice, "allocate(): " + sizeText(w, h) + " clamped to " +
                                         sizeText(size.width, size.height) + ", the largest buffer the driver allows");
        w = size.width;
        h = size.height;
    }

    const int requested = std::max(numSamples, 0);
    int granted = std::min(requested, maxSamplesFor(format));
    // Saved only after release(), so a name that was just deleted is not bound again at the end.
    // The destructors restore the bindings on every return below, failures included.
    FramebufferBindings keepFramebuffers;
    TextureBindings keepTextures;
    // Each refusal halves the count: 8 is followed by 4, 2, 1 and 0. Only a failure at 0 samples
    // gives up. release() clears away the partly built objects before the next attempt.
    while (!build(w, h, target, granted)) {
        // A refused sample count raises an error; the fallback that works must leave none behind.
        while (glGetError() != GL_NO_ERROR) {
        }
        release();
        if (granted == 0) {
            logAt(kit::LogLevel::Error, "allocate(): " + sizeText(w, h) + " buffer is incomplete");
            return;
        }
        granted /= 2;
    }
    if (granted != requested) noticeSampleCap(requested, granted);
    // The size is recorded only after a complete build, and isAllocated() goes by it, so a failed
    // buffer never passes as allocated.
    width = w;
    height = h;
    samples = granted;
}

// Makes one attempt at a fixed sample count. On failure it returns with whatever it has created
// still in the members, for the caller to release, and it leaves its framebuffer bound either way,
// so the caller must hold the binding guards.
bool ofFbo::build(int w, int h, GLenum target, int sampleCount) {
    texture.allocateWithTarget(w, h, format, target);
    if (!texture.isAllocated()) return false;

    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture.getTextureID(), 0);

    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    // With samples there are two framebuffers: msFbo takes the drawing with multisampled colour
    // and depth-stencil, while fbo carries the texture alone. Depth-stencil is not attached to
    // fbo, because all attachments of a framebuffer must agree on the sample count.
    if (sampleCount > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_DEPTH24_STENCIL8, w, h);
        glGenRenderbuffers(1, &msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GLenum(format), w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
        // The texture is cleared as well as the multisampled storage, so drawing or reading it
        // before the first resolve gives transparent black.
        clearFresh();

        glGenFramebuffers(1, &msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
    // Checks the framebuffer bound last: msFbo with samples, fbo without.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) clearFresh();
    return complete;
}

void ofFbo::begin(bool setupScreen) {
    forgetStaleBegins();
    if (begun) {
        logAt(kit::LogLevel::Error, "begin(): the buffer is already begun");
        return;
    }
    const bool allocated = isAllocated() && kit::detail::glAlive();
    // The current target is pushed before the new one is bound, and endWithin() pops it, so an
    // outer buffer or the window becomes the target again. An unallocated buffer is pushed and
    // popped the same way, which keeps begin and end paired.
    kit::detail::pushTarget();
    if (allocated)
        kit::detail::bindBufferTarget(samples > 0 ? msFbo : fbo, width, height);
    else
        kit::detail::bindBufferTarget(scratchTarget(), 1, 1);
    if (setupScreen) kit::detail::setupDefaultScreen();
    begun = true;
    begunBuffers().push_back(this);
}

void ofFbo::end() { endWithin(0, 0, width, height); }

void ofFbo::endWithin(int x, int y, int w, int h) {
    forgetStaleBegins();
    auto& buffers = begunBuffers();
    // Only the innermost begun buffer may end. If A and then B are begun, ending A is refused and
    // both stay begun until B ends.
    if (!begun || buffers.empty() || buffers.back() != this) {
        logAt(kit::LogLevel::Error, "end(): no matching begin()");
        return;
    }
    // Drawn y runs down from row 0 of a buffer, which is GL's y as it is.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The sum is taken in 64 bits because x + w can overflow an int, and a negative w counts as 0.
    // In a buffer 100 wide, x = -10 with w = 30 gives columns 0 to 20, and x = 90 with w = 30
    // gives 90 to 100.
    const int x1 = int(std::min<long long>(0LL + x + std::max(w, 0), width));
    const int y1 = int(std::min<long long>(0LL + y + std::max(h, 0), height));
    if (samples > 0 && isAllocated() && x0 < x1 && y0 < y1) resolve(x0, y0, x1, y1);
    buffers.pop_back();
    begun = false;
    kit::detail::popTarget();
}

// Averages the samples of the rectangle into the texture's framebuffer; depth and stencil are not
// carried over. The scissor test is switched off because it would clip the blit, and source and
// destination are the same rectangle because a multisampled blit cannot scale.
void ofFbo::resolve(int x0, int y0, int x1, int y1) {
    FramebufferBindings keep;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void ofFbo::draw(float x, float y) { draw(x, y, getWidth(), getHeight()); }

// Shows the texture, so drawing done in a multisampled buffer appears only once it has been ended.
void ofFbo::draw(float x, float y, float w, float h) { texture.draw(x, y, w, h); }

void ofFbo::readToPixels(ofPixels& p, int attachment) {
    if (attachment != 0) logAt(kit::LogLevel::Warning, "readToPixels(): only attachment 0 exists");
    if (!isAllocated() || !kit::detail::glAlive()) {
        p.clear();
        return;
    }
    if (p.getWidth() != width || p.getHeight() != height) p.allocate(width, height, 4);
    FramebufferBindings keep;
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Rows must be packed tightly to fit the pixel store. With an alignment of 8 left by a caller,
    // a row 3 pixels wide (12 bytes) would be padded to 16 and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Always the single-sample target: a multisampled one cannot be read.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.getPixels());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
}

void ofFbo::readToFloats(std::vector<float>& rgba) {
    if (!isAllocated() || !kit::detail::glAlive()) {
        rgba.clear();
        return;
    }
    // A pixel takes 16 bytes here, a multiple of every pack alignment OpenGL accepts, so rows are
    // never padded and the setting can stay as it is.
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    FramebufferBindings keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, rgba.data());
}

namespace kit {
namespace {

// The window's sample count when a copy of a buffer's samples can land on it, -1 when it
// cannot: the harness's window is the kit's own RGBA8 target; a real one must hold 8 bits of
// each channel, stored linear.
int copyableWindowSamples() {
    FramebufferBindings keep;
    const GLuint window = detail::windowFramebuffer();
    // The sample, bit and encoding queries below describe the bound framebuffer, so the window's
    // has to be bound while they run; the guard puts the caller's back.
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (detail::windowState().virtualWindow) return samples;
    GLint bits[4] = {0, 0, 0, 0}, encoding = GL_LINEAR;
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    glGetIntegerv(GL_ALPHA_BITS, &bits[3]);
    // The default framebuffer, 0, names its colour buffer GL_BACK_LEFT, while a framebuffer object
    // uses an attachment point; the wrong kind of name raises an error.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, window ? GL_COLOR_ATTACHMENT0 : GL_BACK_LEFT,
                                          GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    for (GLint b : bits)
        if (b != 8) return -1;
    return encoding == GL_LINEAR ? samples : -1;
}

}  // namespace

// allocate() picks its texture target from the global rectangle setting, so the setting is turned
// off around the call and turned back on only if it was on.
void allocatePixelPicture(ofFbo& picture, int w, int h, int samples) {
    const bool rectangleTextures = usingArbTex();
    ofDisableArbTex();
    picture.allocate(w, h, GL_RGBA, samples);
    if (rectangleTextures) ofEnableArbTex();
    // Shown as a quad over as many pixels as it has, the nearest texel is the exact one.
    picture.getTextureReference().setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
}

bool WindowPicture::fit(int w, int h) {
    if (!detail::glAlive() || w <= 0 || h <= 0) return false;
    // Once a copy has been refused, the window's samples are no longer asked about and the picture
    // is made plain.
    const int samples = refused ? -1 : copyableWindowSamples();
    const bool copy = samples >= 0;
    // The picture is kept only if size, manner of showing and, when copied, sample count all still
    // match; a window that changes its sample count therefore gets a new picture.
    if (sizedFor(buffer, w, h) && copy == copying && (!copy || buffer.getNumSamples() == samples))
        return false;
    const bool rectangleTextures = usingArbTex();
    ofDisableArbTex();
    buffer.allocate(w, h, GL_RGBA, copy ? samples : 0);
    if (rectangleTextures) ofEnableArbTex();
    copying = copy && buffer.getNumSamples() == samples;
    if (copy && !copying) buffer.allocate(w, h, GL_RGBA, 0);  // the window's samples were refused
    // Shown as a quad, the picture is the window's pixel for pixel: the nearest texel is the one.
    buffer.getTextureReference().setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
    // A new picture for a real window has its first copy checked for errors again; the virtual
    // window needs no such check.
    checked = detail::windowState().virtualWindow;
    return true;
}

void WindowPicture::begin() {
    // The default screen is held back here and set up once at the end, after the target has been
    // marked as drawn like the window.
    buffer.begin(false);
    if (copying) detail::drawCurrentTargetAsWindow();
    detail::setupDefaultScreen();
}

void WindowPicture::end() { buffer.end(); }

void WindowPicture::endWithin(int x, int y, int w, int h) {
    // Painted as the window is drawn, its rows run up from the foot as the window's do.
    buffer.endWithin(x, copying ? buffer.height - (y + h) : y, w, h);
}

bool WindowPicture::copiesOnto(int w, int h) const {
    // After a refused copy, copying stays true until the next fit(), so refused is tested as well.
    // The size is compared unclamped, so a picture cut down by the clamp answers false for its
    // larger window.
    return copying && checked && !refused && buffer.isAllocated() && buffer.width == w && buffer.height == h;
}

bool WindowPicture::copyOntoWindow() {
    const detail::TargetState& target = detail::currentTarget();
    if (!copying || !buffer.isAllocated() || target.isBuffer || target.width != buffer.width ||
        target.height != buffer.height)
        return false;
    if (!checked) {
        // Errors pending before the copy are the loop's to report, not the copy's.
        detail::drainGlErrors();
    }
    // Only the read binding is changed, since the window is already the draw target and has to
    // stay so.
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    // On the window's own target, within the frame's box alone: the window outside it holds what
    // the frames before drew over the picture.
    int x0 = 0, y0 = 0, x1 = buffer.width, y1 = buffer.height;
    int box[4];
    if (target.windowItself && detail::windowTargetLimit(box)) {
        // The box is x, y, width and height: {100, 50, 200, 80} limits the copy to columns 100 to
        // 300 and rows 50 to 130. If nothing is left, the blit is skipped.
        x0 = std::max(x0, box[0]);
        y0 = std::max(y0, box[1]);
        x1 = std::min(x1, box[0] + box[2]);
        y1 = std::min(y1, box[1] + box[3]);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer.samples > 0 ? buffer.msFbo : buffer.fbo);
    if (x0 < x1 && y0 < y1)
        glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    // The error check runs on the first copy after a picture is made, not every frame.
    if (!checked) {
        checked = true;
        if (glGetError() != GL_NO_ERROR) {
            // The driver would not take the copy after all: from the next fit on, a plain picture.
            log(LogLevel::Notice, "kit", "the window takes no copy of a picture's samples; pictures are drawn");
            refused = true;
            return false;
        }
    }
    return true;
}

}  // namespace kit
