/*
 * Draws into a premultiplied Cairo image and turns it into straight-alpha PNG files, with colour
 * helpers and a repeatable number generator beside it. put() packs straight colour into Cairo's
 * 32-bit premultiplied pixel, while pixel() and writePng() share straightPixel() for the way back.
 * Code that mixes Cairo drawing with direct access has to flush before reading pixels and mark the
 * surface dirty after writing them; writePng() flushes for itself.
 */
#include "canvas.h"

#include <png.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace datagen {

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb c, double f) {
    if (f <= 1) return Rgb{c.r * f, c.g * f, c.b * f};
    return mix(c, pal::white, f - 1);
}

Canvas::Canvas(int width, int height) : w(width), h(height) {
    target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    context = cairo_create(target);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

// Undoes the premultiplication, rounding to nearest: alpha 128 with stored red 64 gives (64 * 255
// + 64) / 128 = 128. Alpha 0 holds no colour to recover and would divide by zero, so it returns
// early with all zeroes.
static void straightPixel(const unsigned char* row, int x, uint8_t out[4]) {
    uint32_t v;
    __builtin_memcpy(&v, row + 4 * x, 4);
    unsigned a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
    if (a == 0) { out[0] = out[1] = out[2] = out[3] = 0; return; }
    // Cairo stores premultiplied colour; the game's loader expects straight alpha.
    auto un = [a](unsigned c) { unsigned u = (c * 255 + a / 2) / a; return uint8_t(u > 255 ? 255 : u); };
    out[0] = un(r); out[1] = un(g); out[2] = un(b); out[3] = uint8_t(a);
}

void Canvas::pixel(int x, int y, uint8_t rgba[4]) const {
    const unsigned char* data = cairo_image_surface_get_data(target);
    straightPixel(data + y * cairo_image_surface_get_stride(target), x, rgba);
}

void Canvas::put(int x, int y, Rgb c, double alpha) {
    unsigned char* data = cairo_image_surface_get_data(target);
    auto q = [](double v) { return uint32_t(v < 0 ? 0 : v > 1 ? 255 : std::lround(v * 255)); };
    double a = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    // Colour is multiplied by the clamped alpha before rounding: white at alpha 0.5 stores 128 in
    // all four bytes.
    uint32_t v = (q(a) << 24) | (q(c.r * a) << 16) | (q(c.g * a) << 8) | q(c.b * a);
    __builtin_memcpy(data + y * cairo_image_surface_get_stride(target) + 4 * x, &v, 4);
}

std::string writePng(const Canvas& c, const std::string& path, PngOptions o) {
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    int outW = o.transpose ? c.height() : c.width();
    int outH = o.transpose ? c.width() : c.height();
    std::vector<uint8_t> rgba(size_t(outW) * outH * 4);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Transposed, pixel (x, y) lands in row x, column y, and a row is c.height() pixels
            // long.
            uint8_t* p = o.transpose ? &rgba[(size_t(x) * outW + y) * 4] : &rgba[(size_t(y) * outW + x) * 4];
            straightPixel(data + y * stride, x, p);
            if (o.whiteRgb) p[0] = p[1] = p[2] = 255;
        }

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot create " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so the pixel vector is built before it
    // and the cleanup sits here.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return "libpng failed on " + path;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, outW, outH, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < outH; ++y) png_write_row(png, &rgba[size_t(y) * outW * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here.
    if (std::fclose(f) != 0) return "cannot finish " + path;
    return {};
}

uint64_t Rng::next() {
    // splitmix64: small, fast and identical on every platform.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, and dividing by 2^53 keeps the result below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace datagen
