/*
 * Gives render tests a running kit, a folder to put fixtures in, and a second opinion on PNG files
 * that doesn't pass through the kit. A fixture calls startKit, which creates the folder through
 * dataDir and hands it to the harness. Tests then write fixtures with writePng under the full path
 * from dataFile, while the kit opens the same file by its bare name. In the other direction
 * readPng decodes what the kit saved into plain RGBA for comparison.
 */
#pragma once
// Shared set-up for the kit's texture, image, buffer and shader tests: one harness context per
// process, a scratch data folder for fixtures, and read-back helpers.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/harness.h"
#include "kit/of.h"
#include "support/harness_fixture.h"

namespace kitgfx {

constexpr int testWindowWidth = 160;
constexpr int testWindowHeight = 100;

using DrawHookApp = testsupport::DrawHookApp;

using testsupport::describe;
using testsupport::hookApp;
using testsupport::runFrame;
using testsupport::takeGlError;

// The data folder the harness links: relative fixture names resolve here.
inline const std::string& dataDir() {
    // Made on the first call and kept for the rest of the process, so the harness and the tests
    // agree on one path. It isn't made again after removeDataDir.
    static const std::string dir = testsupport::makeScratchFolder("kit-gfx-data");
    return dir;
}

inline void removeDataDir() {
    // The error_code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir(), ignored);
}

inline std::string dataFile(const std::string& name) { return dataDir() + "/" + name; }

inline void startKit() {
    kit::harness::Options options;
    options.windowWidth = testWindowWidth;
    options.windowHeight = testWindowHeight;
    options.dataFolder = dataDir();
    testsupport::startHarness(options, &hookApp());
}

// One frame of the loop with `draw` as the app's draw.
inline void fillRect(float x, float y, float w, float h) {
    // Uses the current colour and needs a current context. At one unit per pixel the far edges are
    // exclusive: x 3 with w 3 covers columns 3 to 5.
    glBegin(GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

inline int countLines(const std::string& text, const std::string& line) {
    int n = 0;
    std::size_t start = 0;
    // Matches whole lines, without their newline. A last line with no newline still counts, and
    // the empty piece after a final newline doesn't: "a\nb\n" is two lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.compare(start, end - start, line) == 0) ++n;
        start = end + 1;
    }
    return n;
}

inline bool near(const ofColor& a, const ofColor& b, int tolerance) {
    // The byte channels widen to int before subtracting, so 10 - 12 gives -2 and not a wrapped
    // 254.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// --- PNG through the system library, independent of the kit's decoder -----------------------

struct PngSpec {
    int width = 0, height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    std::vector<std::vector<unsigned char>> rows;  // raw rows as the file stores them (16-bit big-endian)
    std::vector<png_color> palette;
    std::vector<unsigned char> paletteAlpha;       // tRNS for palette images
};

// libpng takes a full row's bytes from each pointer without knowing the vector's size, so each row
// must hold the width at the given type and depth, packed.
inline bool writePng(const std::string& path, const PngSpec& spec) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where both structs and the file are released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.bitDepth, spec.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    for (const auto& row : spec.rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so its result decides success.
    return std::fclose(file) == 0;
}

struct DecodedPng {
    int width = 0, height = 0, colorType = -1, bitDepth = 0;
    std::vector<unsigned char> rgba;  // row 0 = the file's top row
    ofColor at(int x, int y) const {
        // Unchecked index: in a picture 6 wide, (5, 0) starts at byte 20 and (0, 3) at byte 72.
        const unsigned char* p = &rgba[(std::size_t(y) * width + x) * 4];
        return ofColor(p[0], p[1], p[2], p[3]);
    }
};

inline bool readPng(const std::string& path, DecodedPng& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    // Type and depth are taken before the conversions below, so they describe the file as stored,
    // not the RGBA handed out.
    out.colorType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Applies the conversions to the row layout. It must follow them and precede the read, because
    // the buffer below counts on 4 bytes a pixel.
    png_read_update_info(png, info);
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    std::vector<png_bytep> rows(std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) rows[std::size_t(y)] = &out.rgba[std::size_t(y) * out.width * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

}  // namespace kitgfx
