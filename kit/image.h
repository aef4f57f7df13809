#pragma once
// Textures, images and the process-wide rectangle-texture switch.
#include <memory>
#include <string>
#include "gl.h"
#include "types.h"

void ofDisableArbTex();
void ofEnableArbTex();
namespace kit { bool usingArbTex(); }

enum ofImageType { OF_IMAGE_GRAYSCALE = 0, OF_IMAGE_COLOR = 1, OF_IMAGE_COLOR_ALPHA = 2 };

// One GL texture; its target (2D or rectangle) is fixed when it is made.
class ofTexture {
public:
    ofTexture() = default;
    ~ofTexture();
    ofTexture(const ofTexture&) = delete;
    ofTexture& operator=(const ofTexture&) = delete;
    ofTexture(ofTexture&& o) noexcept;
    ofTexture& operator=(ofTexture&& o) noexcept;

    void bind();
    void unbind();
    void setTextureWrap(GLint wrapS, GLint wrapT);
    // Kit extra: the minification and magnification filters, e.g. GL_NEAREST for a picture shown
    // pixel for pixel.
    void setTextureMinMagFilter(GLint minFilter, GLint magFilter);
    // Linear magnification, trilinear minification and a full mipmap chain. Only 2D textures
    // have mipmaps: on a rectangle texture (or an empty one) this warns and does nothing.
    void generateMipmaps();
    float getWidth() const { return float(width); }
    float getHeight() const { return float(height); }
    bool isAllocated() const { return id != 0; }
    GLuint getTextureID() const { return id; }
    GLenum getTarget() const { return target; }

    // Kit internals: make a texture of w x h by the switch's current target (or the given one).
    void allocate(int w, int h, GLint internalFormat, const unsigned char* rgba = nullptr);
    void allocateWithTarget(int w, int h, GLint internalFormat, GLenum target, const unsigned char* rgba = nullptr);
    void clear();
    void draw(float x, float y, float w, float h);

private:
    GLuint id = 0;
    GLenum target = GL_TEXTURE_2D;
    int width = 0, height = 0;
};

class ofImage {
public:
    // Kit extra: how a picture decoded at its first use is set up then, since its texture does
    // not exist before.
    struct FirstUse {
        bool mipmaps = false;          // as ofTexture::generateMipmaps
        GLint wrap = GL_CLAMP_TO_EDGE;  // along s and t, as ofTexture::setTextureWrap
    };

    ofImage() = default;
    ofImage(const ofImage& o);
    ofImage& operator=(const ofImage& o);
    ofImage(ofImage&&) noexcept = default;
    ofImage& operator=(ofImage&&) noexcept = default;

    bool loadImage(const std::string& path);
    // Kit extra: loadImage, with the pixels decoded only when the image is first drawn, bound,
    // measured or read, into a texture of the target the switch gives now. The file's header is
    // read now, so a missing or unreadable file, or one too large, fails and logs here as with
    // loadImage; a file whose pixels then do not decode logs at its first use and stays empty.
    bool loadImageOnFirstUse(const std::string& path, FirstUse use);
    void allocate(int w, int h, ofImageType type);
    void setFromPixels(const ofPixels& p);
    bool saveImage(const std::string& path);
    // Kit extra: saveImage without its log line, `why` saying what failed, for a caller whose log
    // names the file as its user knows it.
    bool saveImage(const std::string& path, std::string& why);
    void draw(float x, float y);
    void draw(float x, float y, float w, float h);
    void bind();
    void unbind();
    ofTexture& getTextureReference() {
        decodePending();
        return texture;
    }
    ofPixels& getPixelsRef() {
        decodePending();
        return pixels;
    }
    float getWidth() const {
        decodePending();
        return float(pixels.getWidth());
    }
    float getHeight() const {
        decodePending();
        return float(pixels.getHeight());
    }
    bool isAllocated() const {
        decodePending();
        return texture.isAllocated();
    }
    void clear();

private:
    struct Pending {
        std::string path;
        GLenum target;
        FirstUse use;
    };
    bool decode(const std::string& path, GLenum target);
    void decodePending() const {
        if (pending) decodeNow();
    }
    void decodeNow() const;

    ofPixels pixels;
    ofTexture texture;
    std::unique_ptr<Pending> pending;
};
