#pragma once
// Frame buffers: RGBA8 or RGBA32F colour, depth-stencil always, optional multisampling.
#include "gl.h"
#include <vector>
#include "image.h"

namespace kit {
class WindowPicture;
}

class ofFbo {
public:
    ofFbo() = default;
    ~ofFbo();
    ofFbo(const ofFbo&) = delete;
    ofFbo& operator=(const ofFbo&) = delete;
    ofFbo(ofFbo&& o) noexcept;
    ofFbo& operator=(ofFbo&& o) noexcept;

    // Each side and the whole clamped by kit::clampedBufferSize (kit/buffer_limit.h).
    void allocate(int w, int h, GLint internalFormat = GL_RGBA, int numSamples = 0);
    void begin(bool setupScreen = true);
    void end();
    // Kit extra: ends like end(), but resolves only the rectangle w x h whose top-left corner is
    // (x, y) in drawn coordinates, clipped to the buffer: for a caller that knows it drew nowhere
    // else since the last resolve. An empty rectangle resolves nothing.
    void endWithin(int x, int y, int w, int h);
    void draw(float x, float y);
    void draw(float x, float y, float w, float h);
    ofTexture& getTextureReference() { return texture; }
    void readToPixels(ofPixels& p, int attachment = 0);
    // The colour as floats, RGBA per pixel, rows top first: what a float buffer holds, unrounded.
    void readToFloats(std::vector<float>& rgba);
    float getWidth() const { return float(width); }
    float getHeight() const { return float(height); }
    bool isAllocated() const { return width > 0 && height > 0; }
    int getNumSamples() const { return samples; }
    // Kit extra: its storage let go of, as a buffer never allocated; allocate() makes it again.
    void clear();

private:
    void release();
    bool build(int w, int h, GLenum target, int sampleCount);
    void resolve(int x0, int y0, int x1, int y1);
    static void forgetStaleBegins();
    int width = 0, height = 0, samples = 0;
    GLint format = GL_RGBA8;
    GLuint fbo = 0;          // resolve target (or the only target)
    GLuint msFbo = 0;        // multisampled target when samples > 0
    GLuint msColor = 0;
    GLuint depthStencil = 0;
    bool begun = false;
    ofTexture texture;
    friend class kit::WindowPicture;
};

namespace kit {
// Whether `buffer` is allocated at the size allocate(w, h) gives it: w x h through the one clamp
// (kit::clampedBufferSize). A check before reallocating a window-sized buffer asks this, so that
// a window larger than the clamp costs one allocation, not one per check.
bool sizedFor(const ofFbo& buffer, int w, int h);

// Storage of w x h with `samples` for a picture shown pixel for pixel: a 2D texture whatever the
// rectangle-texture setting (which is left as it was), read with the nearest texel.
void allocatePixelPicture(ofFbo& picture, int w, int h, int samples);

// A picture of the window's size painted ahead and put on the window each frame. Where the
// window takes it (the harness's window always does, a real one when its samples and format
// match), the picture is painted as the window is drawn, with the window's rows and
// multisampling, and shown by copying its samples as they stand: no fragment is shaded or
// blended, and each edge keeps the colours of its samples, as if the layers were drawn on the
// window itself. Otherwise it is a plain picture the caller shows as a quad (copyOntoWindow()
// says which).
class WindowPicture {
public:
    // Sized for the window of w x h, through the one clamp (kit::clampedBufferSize): true when
    // it was made afresh (and holds transparent black). A window beyond the clamp makes it once.
    bool fit(int w, int h);
    // Drawing goes into the picture, in the window's drawn coordinates, until end().
    void begin();
    void end();
    // Ends like end(), but resolves only the rectangle w x h whose top-left corner is (x, y) in the
    // window's drawn coordinates: for a picture painted again inside that rectangle alone.
    void endWithin(int x, int y, int w, int h);
    // Onto the window, which must be the current target: false, copying nothing, when the
    // picture is a plain one, which the caller then draws from getTextureReference().
    bool copyOntoWindow();
    // Whether copyOntoWindow, onto a window of w x h, will copy: the picture is painted for
    // copying at that size and the window takes its copies (the harness's always does, a real one
    // once a copy since the picture was made went through). Known before the frame is drawn.
    bool copiesOnto(int w, int h) const;
    ofTexture& getTextureReference() { return buffer.getTextureReference(); }
    bool isAllocated() const { return buffer.isAllocated(); }
    bool copies() const { return copying; }
    // Its storage let go of: the next fit() makes it afresh.
    void release() {
        buffer.clear();
        copying = false;
    }

private:
    ofFbo buffer;
    bool copying = false;
    bool checked = false;  // a real window's first copy was checked for an error
    bool refused = false;  // it raised one
};
}  // namespace kit
