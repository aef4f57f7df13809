#pragma once
// Frame buffers: RGBA8 or RGBA32F colour, depth-stencil always, optional multisampling.
#include "gl.h"
#include <vector>
#include "image.h"

class ofFbo {
public:
    ofFbo() = default;
    ~ofFbo();
    ofFbo(const ofFbo&) = delete;
    ofFbo& operator=(const ofFbo&) = delete;
    ofFbo(ofFbo&& o) noexcept;
    ofFbo& operator=(ofFbo&& o) noexcept;

    void allocate(int w, int h, GLint internalFormat = GL_RGBA, int numSamples = 0);
    void begin(bool setupScreen = true);
    void end();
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

private:
    void release();
    bool build(int w, int h, GLenum target, int sampleCount);
    void resolve();
    static void forgetStaleBegins();
    int width = 0, height = 0, samples = 0;
    GLint format = GL_RGBA8;
    GLuint fbo = 0;          // resolve target (or the only target)
    GLuint msFbo = 0;        // multisampled target when samples > 0
    GLuint msColor = 0;
    GLuint depthStencil = 0;
    bool begun = false;
    ofTexture texture;
};
