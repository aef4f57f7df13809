#pragma once
// A Cairo picture and its PNG writer, plus the game's palette.
#include <cairo.h>
#include <cstdint>
#include <string>

namespace datagen {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

constexpr Rgb rgb8(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t);
Rgb scaled(Rgb c, double f);  // f < 1 darkens, f > 1 lightens toward white

namespace pal {
constexpr Rgb ink = rgb8(14, 16, 36);
constexpr Rgb night = rgb8(20, 26, 64);
constexpr Rgb deepLapis = rgb8(30, 58, 138);
constexpr Rgb lapis = rgb8(47, 93, 184);
constexpr Rgb turquoise = rgb8(43, 179, 177);
constexpr Rgb paleTurquoise = rgb8(168, 224, 218);
constexpr Rgb ivory = rgb8(243, 235, 215);
constexpr Rgb paper = rgb8(251, 248, 241);
constexpr Rgb gold = rgb8(210, 164, 74);
constexpr Rgb paleGold = rgb8(238, 217, 160);
constexpr Rgb terracotta = rgb8(181, 87, 58);
constexpr Rgb roseClay = rgb8(217, 140, 106);
constexpr Rgb white = rgb8(255, 255, 255);
// Chapter hues, fixed by the select screens' backgrounds.
constexpr Rgb olive = rgb8(124, 146, 40);
constexpr Rgb lavender = rgb8(178, 160, 210);
constexpr Rgb orchid = rgb8(200, 120, 200);
constexpr Rgb steelBlue = rgb8(90, 150, 190);
constexpr Rgb ochre = rgb8(185, 152, 22);
constexpr Rgb mauve = rgb8(160, 100, 140);
}  // namespace pal

// One picture being drawn: an ARGB32 Cairo surface and its context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    int width() const { return w; }
    int height() const { return h; }
    // Straight-alpha RGBA of pixel (x, y); call flush() first if Cairo has drawn since.
    void pixel(int x, int y, uint8_t rgba[4]) const;
    // Direct pixel writes for fields computed per pixel (vignettes, grain); call dirty() after.
    void put(int x, int y, Rgb c, double alpha);
    void flush() { cairo_surface_flush(target); }
    void dirty() { cairo_surface_mark_dirty(target); }

private:
    int w, h;
    cairo_surface_t* target;
    cairo_t* context;
};

struct PngOptions {
    bool whiteRgb = false;   // mask pictures: only alpha carries the design
    bool transpose = false;  // pictures the game maps with x and y swapped
};

// Writes 8-bit RGBA, straight alpha, no gamma or colour-profile chunks, fixed compression.
// Returns an empty string or the reason it failed.
std::string writePng(const Canvas& c, const std::string& path, PngOptions o = {});

// Tiny deterministic noise source (the same seed gives the same numbers everywhere).
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
private:
    uint64_t state;
};

}  // namespace datagen
