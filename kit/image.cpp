/*
 * Loads, saves and draws pictures, keeping each one as 8-bit RGBA pixels in memory beside an
 * OpenGL texture made from them. A load goes from the file through FreeImage into a top-down pixel
 * buffer and from there to the texture; a deferred load stops after the header and runs the rest
 * when the image is first used. Saving starts from the pixels, never from the texture. A
 * process-wide switch picks the target of new textures, and one shared string carries FreeImage's
 * last message to whoever reports a failure. Without a live GL context, loading still fills the
 * pixels but makes no texture.
 */
#include "kit/image.h"

#include <FreeImage.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "kit/files.h"
#include "kit/internal.h"
#include "kit/log.h"

namespace {

// Read only when a texture is made; textures keep their target for life.
bool arbTexSwitch = true;

GLenum switchTarget() { return arbTexSwitch ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D; }

void logError(const std::string& module, const std::string& message) {
    kit::log(kit::LogLevel::Error, module, message);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// What FreeImage last said: the reason a load failed, where it gives one.
std::string& lastFreeImageMessage() {
    // One string serves the whole process, and each new message replaces the one before. Code that
    // wants to report a reason empties it just before its FreeImage call and reads it afterwards,
    // so that an old message is not taken for the new failure.
    static std::string message;
    return message;
}

// FreeImage calls this while it works, before the failing call has returned, so the text is stored
// for the caller to pick up. Either string can be null, and neither may reach std::string that
// way.
void freeImageMessage(FREE_IMAGE_FORMAT fif, const char* message) {
    const char* format = fif == FIF_UNKNOWN ? "unknown format" : FreeImage_GetFormatFromFIF(fif);
    lastFreeImageMessage() = message ? message : "";
    kit::log(kit::LogLevel::Verbose, "ofImage",
             std::string("FreeImage (") + (format ? format : "?") + "): " + (message ? message : ""));
}

// Why a file FreeImage could not load is no picture: not there, not readable, or of no format
// it reads, by its content (`byContent`) or, where that tells nothing, by its name (`fif`). Empty
// when it is a picture of a format FreeImage reads.
std::string unreadablePicture(const std::string& file, FREE_IMAGE_FORMAT byContent, FREE_IMAGE_FORMAT fif) {
    // The checks go from the file system to the content, so the first reason found is the most
    // basic one. Each strerror must come straight after the call that failed, before anything else
    // can change errno.
    struct stat st;
    if (stat(file.c_str(), &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "a folder, not a picture";
    // The file is opened only to learn whether it may be read, and closed at once. O_NONBLOCK
    // keeps this open from waiting for a writer if the path is a named pipe.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    if (byContent == FIF_UNKNOWN) return "its content is no picture in a format the kit reads";
    // Past the check above the content has named a format, and decode() then passes that same
    // format as `fif`, so the name reported here comes from the content and not from the
    // extension.
    if (!FreeImage_FIFSupportsReading(fif))
        return std::string(FreeImage_GetFormatFromFIF(fif)) + " pictures cannot be read";
    return "";
}

// The static's initialiser runs once per process, on the first call; later calls cost only a
// check. Methods that use FreeImage call this first, so that the message handler is in place
// before anything can fail.
void ensureFreeImage() {
    static const bool ready = [] {
        FreeImage_Initialise(FALSE);
        FreeImage_SetOutputMessage(freeImageMessage);
        return true;
    }();
    (void)ready;
}

// Needs a live GL context, which callers check first. Rectangle textures have a limit of their
// own, which may differ from the one for 2D textures.
GLint maxTextureSize(GLenum target) {
    GLint size = 0;
    glGetIntegerv(target == GL_TEXTURE_RECTANGLE ? GL_MAX_RECTANGLE_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// No picture of the game comes near this; a header claiming more is damaged or hostile, and
// decoding it would claim gigabytes before the texture is refused.
constexpr int largestPictureSide = 16384;

// Reads only the header, where the format allows, so that a picture declaring an absurd size
// is refused before its pixels are allocated and decoded.
bool pictureTooLarge(FREE_IMAGE_FORMAT fif, const std::string& file, GLenum target, std::string& why) {
    // False means only that no excess size was found: a format without header-only loading, or a
    // header that does not load, also gives false, and the full load then decides or reports the
    // failure.
    if (!FreeImage_FIFSupportsNoPixels(fif)) return false;
    FIBITMAP* header = FreeImage_Load(fif, file.c_str(), FIF_LOAD_NOPIXELS);
    if (!header) return false;
    const unsigned w = FreeImage_GetWidth(header), h = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    int limit = largestPictureSide;
    // The smaller limit wins: with a driver limit of 8192, a picture 10000 wide is refused
    // although it is under 16384. Without GL only the fixed limit counts. A side of exactly the
    // limit passes.
    if (kit::detail::glAlive()) limit = std::min(limit, int(maxTextureSize(target)));
    if (w <= unsigned(limit) && h <= unsigned(limit)) return false;
    why = std::to_string(w) + " x " + std::to_string(h) + " is larger than " + std::to_string(limit) + " a side";
    return true;
}

// Unlike in pictureTooLarge(), a format without header-only loading counts as a failure here,
// because the caller may put off decoding only when the header has really been read.
bool headerReads(FREE_IMAGE_FORMAT fif, const std::string& file) {
    if (!FreeImage_FIFSupportsNoPixels(fif)) return false;
    FIBITMAP* header = FreeImage_Load(fif, file.c_str(), FIF_LOAD_NOPIXELS);
    if (!header) return false;
    FreeImage_Unload(header);
    return true;
}

// Runs after the texture is made, since both setters do nothing on an empty one. The edge clamp is
// skipped because allocateWithTarget() has already set it.
void applyFirstUse(ofTexture& texture, const ofImage::FirstUse& use) {
    if (use.mipmaps) texture.generateMipmaps();
    if (use.wrap != GL_CLAMP_TO_EDGE) texture.setTextureWrap(use.wrap, use.wrap);
}

// Rectangle textures accept neither of these modes, so setTextureWrap() uses this to find the
// values it must replace.
bool isRepeatMode(GLint wrap) { return wrap == GL_REPEAT || wrap == GL_MIRRORED_REPEAT; }

// FreeImage keeps rows bottom-up and, on little-endian machines, channels as BGRA.
bool decodeToRgba(FIBITMAP* source, ofPixels& out) {
    FIBITMAP* standard = nullptr;
    // These three types go straight to the 32-bit conversion below. Any other is first scaled to a
    // standard bitmap, which this function owns and must free, while the caller keeps its own
    // bitmap.
    if (FreeImage_GetImageType(source) != FIT_BITMAP && FreeImage_GetImageType(source) != FIT_RGB16 &&
        FreeImage_GetImageType(source) != FIT_RGBA16) {
        // 16-bit grey and the float types have no direct 32-bit conversion.
        standard = FreeImage_ConvertToStandardType(source, TRUE);
        if (!standard) return false;
        source = standard;
    }
    // A 32-bit bitmap is already in the layout read below; converting it would only copy it.
    const bool ready = FreeImage_GetImageType(source) == FIT_BITMAP && FreeImage_GetBPP(source) == 32;
    FIBITMAP* converted = ready ? nullptr : FreeImage_ConvertTo32Bits(source);
    FIBITMAP* rgba = ready ? source : converted;
    // Frees only what was made here. When the source is used directly, `converted` is null, so the
    // caller's bitmap is never unloaded. Every return after this point must call it first.
    auto release = [&] {
        if (converted) FreeImage_Unload(converted);
        if (standard) FreeImage_Unload(standard);
    };
    if (!rgba) {
        release();
        return false;
    }

    const int w = int(FreeImage_GetWidth(rgba)), h = int(FreeImage_GetHeight(rgba));
    out.allocate(w, h, 4);
    if (!out.isAllocated()) {
        release();
        return false;
    }
    unsigned char* dst = out.getPixels();
    for (int y = 0; y < h; ++y) {
        // Scanline 0 is the bottom row, so the order is turned round: with h = 3, output rows 0, 1
        // and 2 read scanlines 2, 1 and 0.
        const BYTE* src = FreeImage_GetScanLine(rgba, h - 1 - y);
        unsigned char* row = dst + std::size_t(y) * std::size_t(w) * 4;
        for (int x = 0; x < w; ++x, src += 4, row += 4) {
            // The FI_RGBA constants give each channel's place in FreeImage's byte order, so the
            // output is R, G, B, A whichever order the platform uses.
            row[0] = src[FI_RGBA_RED];
            row[1] = src[FI_RGBA_GREEN];
            row[2] = src[FI_RGBA_BLUE];
            row[3] = src[FI_RGBA_ALPHA];
        }
    }
    release();
    return true;
}

// The reverse of decodeToRgba(): rows are turned bottom-up and channels put in FreeImage's order.
// The caller owns the bitmap returned and must unload it; null means that it could not be
// allocated.
FIBITMAP* encodeFromRgba(const ofPixels& in) {
    const int w = in.getWidth(), h = in.getHeight();
    FIBITMAP* dib = FreeImage_Allocate(w, h, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!dib) return nullptr;
    const unsigned char* src = in.getPixels();
    for (int y = 0; y < h; ++y) {
        BYTE* dst = FreeImage_GetScanLine(dib, h - 1 - y);
        const unsigned char* row = src + std::size_t(y) * std::size_t(w) * 4;
        for (int x = 0; x < w; ++x, dst += 4, row += 4) {
            dst[FI_RGBA_RED] = row[0];
            dst[FI_RGBA_GREEN] = row[1];
            dst[FI_RGBA_BLUE] = row[2];
            dst[FI_RGBA_ALPHA] = row[3];
        }
    }
    return dib;
}

// PNG stores its integers with the highest byte first. For example, 300 is appended as 0, 0, 1,
// 44, whatever the machine's own byte order.
void appendBigEndian(std::vector<BYTE>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(BYTE(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body, which is why
// the two are joined before it is taken. An empty body still gives 12 bytes: length, type and
// checksum. `type` must have at least four characters.
void appendChunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& body) {
    appendBigEndian(out, std::uint32_t(body.size()));
    std::vector<BYTE> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    appendBigEndian(out, FreeImage_ZLibCRC32(0, typed.data(), DWORD(typed.size())));
}

// FreeImage's own PNG writer drops the alpha channel when every pixel is opaque, but exported
// pictures must always be 8-bit RGBA; so PNGs are assembled here, with FreeImage's zlib.
bool savePngRgba8(const std::string& path, const ofPixels& pixels, std::string& why) {
    const std::size_t w = std::size_t(pixels.getWidth()), h = std::size_t(pixels.getHeight());
    const std::size_t rowBytes = w * 4;
    std::vector<BYTE> raw;
    // Each row takes one extra byte for its filter type: a 2 x 2 picture needs (8 + 1) * 2 = 18
    // bytes.
    raw.reserve((rowBytes + 1) * h);
    const unsigned char* src = pixels.getPixels();
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);  // filter type: none
        raw.insert(raw.end(), src + y * rowBytes, src + (y + 1) * rowBytes);
    }
    // Data that does not compress comes out slightly larger than it went in, so the buffer has
    // room for one percent and 64 bytes more. For 18 raw bytes that is 18 + 0 + 64 = 82.
    std::vector<BYTE> compressed(raw.size() + raw.size() / 100 + 64);
    const DWORD packed =
        FreeImage_ZLibCompress(compressed.data(), DWORD(compressed.size()), raw.data(), DWORD(raw.size()));
    if (packed == 0) {
        why = "the picture could not be compressed";
        return false;
    }
    // Cut to the bytes really produced; otherwise the unused tail of the buffer would be written
    // and counted in the IDAT chunk.
    compressed.resize(packed);

    std::vector<BYTE> header;
    appendBigEndian(header, std::uint32_t(w));
    appendBigEndian(header, std::uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    // The fixed PNG signature, which must come before the first chunk. IHDR has to follow it
    // directly, and IEND has to be last.
    std::vector<BYTE> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", compressed);
    appendChunk(file, "IEND", {});

    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // write() may take only part of the data, so the loop goes on from `done` until the whole file
    // is out. A call interrupted by a signal is repeated; a result of zero counts as a failure, so
    // the loop cannot spin forever.
    for (std::size_t done = 0; done < file.size();) {
        const ssize_t n = write(fd, file.data() + done, file.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    // Some file systems report a failed write only on closing, so the save counts as done only
    // once this succeeds.
    if (close(fd) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

// Gives the flags for FreeImage_Save. JPEG would otherwise be written at FreeImage's lower default
// quality; for other formats 0 means their defaults.
int bestQualityFlags(FREE_IMAGE_FORMAT fif) {
    switch (fif) {
        case FIF_JPEG: return JPEG_QUALITYSUPERB;
        default: return 0;
    }
}

}  // namespace

void ofDisableArbTex() { arbTexSwitch = false; }
void ofEnableArbTex() { arbTexSwitch = true; }
bool kit::usingArbTex() { return arbTexSwitch; }

// ---------------------------------------------------------------------------------------------
// ofTexture

ofTexture::~ofTexture() { clear(); }

// The source gives up its GL name and is left empty with id 0, so its destructor does not delete
// the texture that now belongs here.
ofTexture::ofTexture(ofTexture&& o) noexcept
    : id(std::exchange(o.id, 0)), target(o.target), width(std::exchange(o.width, 0)),
      height(std::exchange(o.height, 0)) {}

ofTexture& ofTexture::operator=(ofTexture&& o) noexcept {
    // Moving a texture onto itself must change nothing: without this check, clear() would delete
    // the very texture being moved.
    if (this != &o) {
        clear();
        id = std::exchange(o.id, 0);
        target = o.target;
        width = std::exchange(o.width, 0);
        height = std::exchange(o.height, 0);
    }
    return *this;
}

void ofTexture::allocate(int w, int h, GLint internalFormat, const unsigned char* rgba) {
    allocateWithTarget(w, h, internalFormat, switchTarget(), rgba);
}

void ofTexture::allocateWithTarget(int w, int h, GLint internalFormat, GLenum newTarget,
                                   const unsigned char* rgba) {
    // The old texture goes first, so every early return below leaves this one empty. Callers learn
    // of failure from isAllocated(), as nothing is returned. The new target is kept even then.
    clear();
    target = newTarget;
    if (w <= 0 || h <= 0 || !kit::detail::glAlive()) return;
    const GLint limit = maxTextureSize(target);
    if (w > limit || h > limit) {
        logError("ofTexture", "allocate(): " + std::to_string(w) + " x " + std::to_string(h) +
                                  " is larger than the driver's limit of " + std::to_string(limit));
        return;
    }
    const bool isFloat = internalFormat == GL_RGBA32F;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &id);
    // The new texture stays bound to unit 0, which also stays active, when this returns. Callers
    // in the middle of a draw must save and restore both, as decodeNow() does.
    glBindTexture(target, id);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    // Rows are tightly packed. With an alignment of 8, a picture 3 pixels wide would be read as 16
    // bytes a row instead of 12 and come out skewed. The earlier setting is put back after the
    // upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Any format other than GL_RGBA32F is stored as GL_RGBA8. Pixels passed in are always read as
    // bytes, for a float texture too; with null the storage is made but its content is undefined.
    glTexImage2D(target, 0, isFloat ? GL_RGBA32F : GL_RGBA8, w, h, 0, GL_RGBA,
                 isFloat && !rgba ? GL_FLOAT : GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    width = w;
    height = h;
}

void ofTexture::clear() {
    // Deleting needs a live context. Without one only the fields are reset, so this can still run
    // from destructors after GL has gone.
    if (id != 0 && kit::detail::glAlive()) glDeleteTextures(1, &id);
    id = 0;
    width = height = 0;
}

void ofTexture::bind() {
    glActiveTexture(GL_TEXTURE0);
    if (id == 0) {
        // An empty texture must not leave an earlier one showing through.
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_RECTANGLE, 0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_RECTANGLE);
        return;
    }
    // With both targets enabled, fixed-function GL prefers the rectangle texture over the 2D one,
    // so the target not in use must be turned off.
    glDisable(target == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D);
    glEnable(target);
    glBindTexture(target, id);
}

void ofTexture::unbind() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, 0);
    glDisable(target);
}

namespace {

// Sets two parameters of a texture on unit 0, leaving the unit's binding and the active unit
// as they were.
void setTextureParameters(GLenum target, GLuint id, GLenum first, GLint firstValue, GLenum second,
                          GLint secondValue) {
    // The binding is read after unit 0 is made active, because GL answers for the active unit. The
    // restore goes the other way round: first the binding on unit 0, then the unit.
    GLint activeUnit = GL_TEXTURE0, previous = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE, &previous);
    glBindTexture(target, id);
    glTexParameteri(target, first, firstValue);
    glTexParameteri(target, second, secondValue);
    glBindTexture(target, GLuint(previous));
    glActiveTexture(GLenum(activeUnit));
}

}  // namespace

void ofTexture::setTextureWrap(GLint wrapS, GLint wrapT) {
    if (id == 0) return;
    if (target == GL_TEXTURE_RECTANGLE && (isRepeatMode(wrapS) || isRepeatMode(wrapT))) {
        kit::log(kit::LogLevel::Warning, "ofTexture",
                 "setTextureWrap(): rectangle textures cannot repeat; keeping the edge clamp");
        // Each axis is corrected on its own, so a valid mode on the other axis is still applied.
        if (isRepeatMode(wrapS)) wrapS = GL_CLAMP_TO_EDGE;
        if (isRepeatMode(wrapT)) wrapT = GL_CLAMP_TO_EDGE;
    }
    setTextureParameters(target, id, GL_TEXTURE_WRAP_S, wrapS, GL_TEXTURE_WRAP_T, wrapT);
}

void ofTexture::setTextureMinMagFilter(GLint minFilter, GLint magFilter) {
    if (id == 0) return;
    setTextureParameters(target, id, GL_TEXTURE_MIN_FILTER, minFilter, GL_TEXTURE_MAG_FILTER, magFilter);
}

// Builds the smaller levels from the pixels now in the texture, so it must come after the upload.
// allocate() makes a new texture with plain linear filters, so this has to be called again after
// it.
void ofTexture::generateMipmaps() {
    if (id == 0) return;
    if (target != GL_TEXTURE_2D) {
        kit::log(kit::LogLevel::Warning, "ofTexture", "generateMipmaps(): only 2D textures have mipmaps");
        return;
    }
    GLint activeUnit = GL_TEXTURE0, previous = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    glActiveTexture(GLenum(activeUnit));
}

// Rectangle textures are addressed in pixels and 2D ones from 0 to 1: for a 640 x 480 picture the
// far corner is (640, 480) or (1, 1). Texturing is switched off again afterwards, so shapes drawn
// next are not textured.
void ofTexture::draw(float x, float y, float w, float h) {
    if (id == 0) return;
    // t = 0 is row 0, the picture's top line, for images and frame buffers alike.
    const float s1 = target == GL_TEXTURE_RECTANGLE ? float(width) : 1.0f;
    const float t1 = target == GL_TEXTURE_RECTANGLE ? float(height) : 1.0f;
    bind();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(s1, 0);
    glVertex2f(x + w, y);
    glTexCoord2f(s1, t1);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0, t1);
    glVertex2f(x, y + h);
    glEnd();
    unbind();
}

// ---------------------------------------------------------------------------------------------
// ofImage

ofImage::ofImage(const ofImage& o) {
    // A deferred source is decoded first, or the copy would take empty pixels. The copy then gets
    // a texture of its own, uploaded from the pixels to the same target as the source's.
    o.decodePending();
    pixels = o.pixels;
    if (o.texture.isAllocated())
        texture.allocateWithTarget(pixels.getWidth(), pixels.getHeight(), GL_RGBA8, o.texture.getTarget(),
                                   pixels.getPixels());
}

ofImage& ofImage::operator=(const ofImage& o) {
    if (this != &o) {
        // The copy is completed before this image is touched, and then moved in, so the old pixels
        // and texture are released only once the new ones exist.
        ofImage copy(o);
        *this = std::move(copy);
    }
    return *this;
}

bool ofImage::loadImage(const std::string& path) {
    clear();
    return decode(path, switchTarget());
}

// Expects an image already cleared by its caller, or still empty while its decoding was pending.
// On success the pixels are filled and, with GL alive, the texture too. `target` is passed in so
// that a deferred load keeps the one chosen when it was asked for.
bool ofImage::decode(const std::string& path, GLenum target) {
    ensureFreeImage();
    const std::string file = kit::dataPath(path);
    const FREE_IMAGE_FORMAT byContent = FreeImage_GetFileType(file.c_str(), 0);
    // The content decides the format and the extension is only a fallback, so a PNG file named
    // .jpg still loads as PNG.
    const FREE_IMAGE_FORMAT fif = byContent == FIF_UNKNOWN ? FreeImage_GetFIFFromFilename(file.c_str()) : byContent;
    FIBITMAP* dib = nullptr;
    const bool readable = fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif);
    std::string tooLarge;
    if (readable && pictureTooLarge(fif, file, target, tooLarge)) {
        logError("ofImage", "loadImage(): couldn't load " + quoted(path) + ": " + tooLarge);
        return false;
    }
    // Messages from the header check are dropped here, so that the reason reported below can come
    // only from the full load or the conversion.
    lastFreeImageMessage().clear();
    if (readable) dib = FreeImage_Load(fif, file.c_str(), 0);
    const bool decoded = dib && decodeToRgba(dib, pixels);
    // The reason is narrowed step by step: a bitmap that loaded leaves it empty; otherwise the
    // file itself is examined, then FreeImage's message is used, then a general text. The last
    // line covers a bitmap that loaded but did not convert.
    std::string why = dib ? "" : unreadablePicture(file, byContent, fif);
    if (why.empty() && !dib) why = lastFreeImageMessage().empty() ? "its data does not decode" : lastFreeImageMessage();
    if (why.empty() && !decoded) why = "its pixels do not convert to RGBA";
    if (dib) FreeImage_Unload(dib);
    if (decoded && kit::detail::glAlive()) {
        texture.allocateWithTarget(pixels.getWidth(), pixels.getHeight(), GL_RGBA8, target, pixels.getPixels());
        if (!texture.isAllocated())
            why = "no texture of " + std::to_string(pixels.getWidth()) + " x " + std::to_string(pixels.getHeight()) +
                  " could be made";
    }
    // With GL alive, pixels without a texture count as a failure, and clear() drops them, so the
    // image is either complete or empty. Without GL the pixels alone are enough.
    if (!decoded || (kit::detail::glAlive() && !texture.isAllocated())) {
        clear();
        kit::detail::noteDataFileFailure(path);
        logError("ofImage", "loadImage(): couldn't load " + quoted(path) + ": " + why);
        return false;
    }
    return true;
}

bool ofImage::loadImageOnFirstUse(const std::string& path, FirstUse use) {
    clear();
    ensureFreeImage();
    const GLenum target = switchTarget();
    const std::string file = kit::dataPath(path);
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.c_str(), 0);
    std::string tooLarge;
    // Only a picture whose header reads without its pixels can wait; any other is decoded now,
    // with loadImage's logs.
    if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif) && headerReads(fif, file) &&
        !pictureTooLarge(fif, file, target, tooLarge)) {
        // The path is stored as given and resolved again when the decoding runs, so the file must
        // still be there at the first use. Changing the texture switch in the meantime has no
        // effect on this image.
        pending.reset(new Pending{path, target, use});
        return true;
    }
    // A picture refused above as too large comes here too: decode() finds the same excess and logs
    // it, so the reason gathered in `tooLarge` is not needed.
    if (!decode(path, target)) return false;
    applyFirstUse(texture, use);
    return true;
}

void ofImage::decodeNow() const {
    // Decoding is what reading the image starts, so it happens behind a const reader too.
    ofImage& self = const_cast<ofImage&>(*this);
    // The request is taken out before decoding starts, so reading the image from now on cannot
    // start it again, and a file that fails is tried, and logged, only once.
    const std::unique_ptr<Pending> p = std::move(self.pending);
    // A first use can come in the middle of a draw: the texture unit and binding it finds stay.
    GLint activeUnit = GL_TEXTURE0, previous = 0;
    const bool gl = kit::detail::glAlive();
    if (gl) {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(p->target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE, &previous);
    }
    if (self.decode(p->path, p->target)) applyFirstUse(self.texture, p->use);
    if (gl) {
        glActiveTexture(GL_TEXTURE0);
        // decode() leaves its new texture bound to unit 0. The old binding goes back on the same
        // target it was read from, and only then is the earlier unit made active.
        glBindTexture(p->target, GLuint(previous));
        glActiveTexture(GLenum(activeUnit));
    }
}

// An unsupported type is refused before clear(), so the image keeps what it held.
void ofImage::allocate(int w, int h, ofImageType type) {
    if (type != OF_IMAGE_COLOR_ALPHA) {
        logError("ofImage", "allocate(): only OF_IMAGE_COLOR_ALPHA is supported");
        return;
    }
    clear();
    pixels.allocate(w, h, 4);
    if (pixels.isAllocated()) texture.allocate(w, h, GL_RGBA8, pixels.getPixels());
}

void ofImage::setFromPixels(const ofPixels& p) {
    // Must come before clear(), which would empty the very pixels passed in. The texture is made
    // anew for the switch's current target, with default filters and wrap.
    if (&p == &pixels) {
        // Re-upload after the game edited the image's own pixels.
        texture.allocate(pixels.getWidth(), pixels.getHeight(), GL_RGBA8, pixels.getPixels());
        return;
    }
    clear();
    if (!p.isAllocated()) return;
    pixels = p;
    texture.allocate(pixels.getWidth(), pixels.getHeight(), GL_RGBA8, pixels.getPixels());
}

bool ofImage::saveImage(const std::string& path) {
    std::string why;
    if (saveImage(path, why)) return true;
    logError("ofImage", "saveImage(): couldn't save " + quoted(path) + ": " + why);
    return false;
}

bool ofImage::saveImage(const std::string& path, std::string& why) {
    // A deferred picture has no pixels until it is decoded. If that fails, the image is empty and
    // the save ends below with its own reason.
    decodePending();
    ensureFreeImage();
    const std::string file = kit::dataPath(path);
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(file.c_str());
    if (!pixels.isAllocated()) {
        why = "the image holds no pixels";
        return false;
    }
    // The extension alone chooses the format. PNG leaves here for the writer above, which keeps
    // the alpha channel; the others go through FreeImage.
    if (fif == FIF_PNG) return savePngRgba8(file, pixels, why);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(fif)) {
        why = "its extension names no picture format the kit writes";
        return false;
    }
    FIBITMAP* dib = encodeFromRgba(pixels);
    // Formats that cannot store 32 bits, such as JPEG, get a 24-bit copy without alpha. The 32-bit
    // bitmap is freed at once, and a failed conversion leaves null for the check below.
    if (dib && !FreeImage_FIFSupportsExportBPP(fif, 32)) {
        FIBITMAP* rgb = FreeImage_ConvertTo24Bits(dib);
        FreeImage_Unload(dib);
        dib = rgb;
    }
    if (!dib) {
        why = "the picture could not be encoded";
        return false;
    }
    lastFreeImageMessage().clear();
    // FreeImage does not always give a message, so errno is the second source for the reason. It
    // is cleared first to hide older errors, and copied before the unload can change it.
    errno = 0;
    const bool saved = FreeImage_Save(fif, dib, file.c_str(), bestQualityFlags(fif)) != FALSE;
    const int err = errno;
    FreeImage_Unload(dib);
    if (!saved)
        why = !lastFreeImageMessage().empty() ? lastFreeImageMessage()
              : err                           ? std::strerror(err)
                                              : "it could not be written";
    return saved;
}

// getWidth() decodes a deferred picture first, so even the first draw has its real size and not 0
// x 0.
void ofImage::draw(float x, float y) { draw(x, y, getWidth(), getHeight()); }

void ofImage::draw(float x, float y, float w, float h) {
    decodePending();
    texture.draw(x, y, w, h);
}

void ofImage::bind() {
    decodePending();
    texture.bind();
}

void ofImage::unbind() {
    decodePending();
    texture.unbind();
}

// Dropping the request as well means that a deferred picture which was never used is forgotten
// without being decoded.
void ofImage::clear() {
    pending.reset();
    pixels.clear();
    texture.clear();
}
