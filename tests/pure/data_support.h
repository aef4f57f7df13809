/*
 * Turns generated files into plain values in memory that a test can compare. gamePath puts a
 * relative name under the game folder; readPng and readSound decode a whole file into one buffer,
 * and readTrack groups the numbers from readNumbers into triples. Failure is returned rather than
 * thrown, as ok or clean being false or as an empty result, so callers check that before they
 * index.
 */
#pragma once
// Readers for the generated data set, independent of the generator's own code: PNGs through
// libpng, sounds through libsndfile, track files as plain numbers.
#include <png.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datagen/catalogue.h"

namespace datatest {

inline std::string gamePath(const std::string& rel) { return std::string(LOCUS_GAME_DIR) + "/" + rel; }

struct Png {
    bool ok = false;
    int width = 0, height = 0, colourType = -1, bitDepth = 0;
    bool gamma = false, iccProfile = false;
    std::vector<unsigned char> rgba;  // rows top first
    // Does no range check: x and y must lie inside a picture whose ok is true, as rgba is empty
    // otherwise.
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

struct PngBytes {
    std::string data;
    size_t at = 0;
};

inline void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngBytes*>(png_get_io_ptr(png));
    // png_error does not return; it jumps back to the setjmp in readPng, so the copy below never
    // runs past the data.
    if (src->at + n > src->data.size()) png_error(png, "truncated");
    std::copy(src->data.begin() + long(src->at), src->data.begin() + long(src->at + n), out);
    src->at += n;
}

inline Png readPng(const std::string& path) {
    Png out;
    PngBytes src;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    src.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. Returning a new Png drops any half-read size or
    // pixels and leaves ok false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Png{};
    }
    png_set_read_fn(png, &src, readFromMemory);
    png_read_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    out.colourType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.gamma = png_get_valid(png, info, PNG_INFO_gAMA) != 0;
    out.iccProfile = png_get_valid(png, info, PNG_INFO_iCCP) != 0;
    // Other formats are not converted: they return with ok false but with their size, colour type
    // and depth filled in for the test's message.
    if (out.colourType == PNG_COLOR_TYPE_RGBA && out.bitDepth == 8) {
        out.rgba.resize(size_t(out.width) * out.height * 4);
        for (int y = 0; y < out.height; ++y) png_read_row(png, &out.rgba[size_t(y) * out.width * 4], nullptr);
        out.ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

struct Sound {
    bool ok = false;
    int rate = 0, channels = 0;
    std::vector<float> frames;  // interleaved
    // A frame is one sample for each channel, so 88200 stereo samples are 44100 frames.
    long count() const { return channels ? long(frames.size()) / channels : 0; }
    double seconds() const { return rate ? double(count()) / rate : 0; }
};

inline Sound readSound(const std::string& path) {
    Sound s;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return s;
    s.rate = info.samplerate;
    s.channels = info.channels;
    std::vector<float> buf(4096 * size_t(info.channels));
    // The count returned is in frames, so it is multiplied by the channels to get samples. The
    // last block is usually shorter than the buffer.
    for (sf_count_t n; (n = sf_readf_float(f, buf.data(), 4096)) > 0;)
        s.frames.insert(s.frames.end(), buf.begin(), buf.begin() + n * info.channels);
    sf_close(f);
    s.ok = true;
    return s;
}

struct Triple {
    double x, y, a;
};

// Every number of a track file, in order; `clean` is false if anything else was found.
inline std::vector<double> readNumbers(const std::string& path, bool& clean) {
    std::ifstream in(path);
    std::vector<double> v;
    std::string word;
    clean = bool(in);
    while (in >> word) {
        char* end = nullptr;
        double d = std::strtod(word.c_str(), &end);
        // strtod stops at the first character it cannot use, so "1,5" is stored as 1 and clears
        // the flag.
        if (*end != '\0') clean = false;
        v.push_back(d);
    }
    return v;
}

inline std::vector<Triple> readTrack(const std::string& name) {
    bool clean;
    std::vector<double> v = readNumbers(gamePath(name), clean);
    std::vector<Triple> t;
    // One or two numbers left over at the end are dropped: seven numbers make two triples.
    for (size_t i = 0; i + 2 < v.size(); i += 3) t.push_back({v[i], v[i + 1], v[i + 2]});
    return t;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace datatest
