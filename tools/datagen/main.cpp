// locus-datagen: writes the game's whole data set from source.
//   locus-datagen --out <game folder> [--copy <hand-written data folder>] [--libraries "a;b;c"]
// Everything is written into a fresh folder beside the output and renamed into place only
// when every file has been made and checked, so a failed run never leaves a set that looks whole.
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "catalogue.h"
#include "kufic.h"
#include "motion_tracks.h"
#include "pictures.h"
#include "sounds.h"
#include "../sanitizer_defaults.h"

namespace fs = std::filesystem;
using namespace datagen;

namespace {

const char* fontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* fontLicence = "/usr/share/doc/fonts-dejavu-core/copyright";

// The size test comes first because the subtraction is unsigned and would wrap round when the tail
// is the longer string.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Returns an empty string on success and a message on failure. The stream is closed before it is
// tested, so an error that appears only when buffered data is flushed still counts.
std::string writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return out ? "" : "cannot write " + path.string();
}

// The error_code form turns a failed copy into text; an exception that escaped a worker thread
// would end the whole program.
std::string copyFile(const char* from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return ec ? std::string("cannot copy ") + from + ": " + ec.message() : "";
}

// Builds every track and keeps the one whose file name equals the catalogue path exactly, so the
// two must be spelled alike.
std::string makeTrack(const std::string& name, const fs::path& path) {
    for (const Track& t : allTracks())
        if (t.file == name) return writeText(path, formatTrack(t));
    return "no track named " + name;
}

// Makes one catalogue entry under root. Several threads run this at once, so it changes neither
// the entry nor the painters, and each picture gets a canvas of its own.
std::string makeEntry(const Entry& e, const fs::path& root, const Painters& painters) {
    fs::path path = root / e.path;
    switch (e.kind) {
        case Kind::Picture: {
            auto it = painters.find(e.path);
            if (it == painters.end()) return std::string("no painter for ") + e.path;
            // Cube5 is mapped transposed by the game, so it is painted landscape and stored portrait.
            bool transposed = endsWith(e.path, "/Cube5.png");
            // A transposed entry listed as 200 by 300 is painted on a 300 by 200 canvas.
            // checkOutput compares the stored file with the unswapped size.
            Canvas c(transposed ? e.height : e.width, transposed ? e.width : e.height);
            it->second(c);
            PngOptions o;
            o.whiteRgb = e.alpha == Alpha::Mask;
            o.transpose = transposed;
            return writePng(c, path.string(), o);
        }
        case Kind::Sound: return writeSound(e.path, path.string());
        case Kind::Track: return makeTrack(e.path, path);
        case Kind::Patterns: return writeText(path, kuficFile());
        case Kind::Font: return copyFile(fontSource, path);
        case Kind::Text: return copyFile(fontLicence, path);
    }
    return "unknown kind";
}

// The PNG header's size, to check what was written against the catalogue.
bool pngSize(const fs::path& p, int& w, int& h) {
    std::ifstream in(p, std::ios::binary);
    // Twenty-four bytes reach just to the end of the height: 16 before the width, then 4 for each
    // size, high byte first. Bytes 0, 0, 4, 0 give 4 << 8 = 1024.
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}

std::string checkOutput(const fs::path& root) {
    std::string problems;
    for (const Entry& e : catalogueEntries) {
        fs::path p = root / e.path;
        // The existence test must come first, since this form of file_size throws for a missing
        // file. The continue spares a missing picture a second message about its size.
        if (!fs::exists(p) || fs::file_size(p) == 0) { problems += std::string("missing ") + e.path + "\n"; continue; }
        int w = 0, h = 0;
        if (e.kind == Kind::Picture && (!pngSize(p, w, h) || w != e.width || h != e.height))
            problems += std::string("wrong size ") + e.path + "\n";
        if (e.kind == Kind::Patterns && fs::file_size(p) != 10100) problems += std::string("wrong length ") + e.path + "\n";
    }
    return problems;
}

// Every picture on a grey checkerboard with its name, for review.
void contactSheet(const fs::path& root, const fs::path& out) {
    const int cell = 180, label = 22, cols = 12;
    std::vector<const Entry*> pics;
    for (const Entry& e : catalogueEntries)
        if (e.kind == Kind::Picture) pics.push_back(&e);
    // Rounds up so that a part-filled last row gets its space: 25 pictures give (25 + 11) / 12 = 3
    // rows.
    int rows = int((pics.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    colour(cr, rgb8(90, 90, 90));
    cairo_paint(cr);
    for (size_t i = 0; i < pics.size(); ++i) {
        double x0 = double(i % cols) * cell, y0 = double(i / cols) * (cell + label);
        for (int cy = 0; cy < cell - 8; cy += 10)
            for (int cx = 0; cx < cell - 8; cx += 10) {
                colour(cr, ((cx + cy) / 10) % 2 ? rgb8(150, 150, 150) : rgb8(110, 110, 110));
                cairo_rectangle(cr, x0 + 4 + cx, y0 + 4 + cy, std::min(10, cell - 8 - cx), std::min(10, cell - 8 - cy));
                cairo_fill(cr);
            }
        cairo_surface_t* img = cairo_image_surface_create_from_png((root / pics[i]->path).c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            // The smaller ratio fits both sides: a 344 by 172 picture gets 0.5, becomes 172 by 86
            // and is moved down 43 to sit in the middle.
            double s = std::min((cell - 8) / w, (cell - 8) / h);
            cairo_save(cr);
            cairo_translate(cr, x0 + 4 + (cell - 8 - s * w) / 2, y0 + 4 + (cell - 8 - s * h) / 2);
            cairo_scale(cr, s, s);
            // Masks are shown as the game draws them: tinted black.
            if (pics[i]->alpha == Alpha::Mask) {
                colour(cr, pal::ink);
                cairo_mask_surface(cr, img, 0, 0);
            } else {
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
            }
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        TextStyle t;
        t.face = Face::Roman;
        t.capHeight = 9;
        t.colour = pal::white;
        t.maxWidth = cell - 6;
        std::string name = std::string(pics[i]->path).substr(5);
        drawText(cr, name, x0 + cell / 2.0, y0 + cell + label / 2.0 - 2, t);
    }
    writePng(sheet, out.string());
}

// CPU time of the calling thread: what a job costs, whatever else the machine is doing.
double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct Args {
    fs::path out, copyFrom;
    std::string libraries;
    bool verbose = false;
};

// Steps by two, over an option and its value. --verbose has no value, so --i makes the step one:
// in "--verbose --out x" the index goes 1, 0, 2 and x is read from 3. A repeated option keeps its
// last value.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--verbose") { a.verbose = true; --i; continue; }
        if (i + 1 >= argc) return false;
        if (k == "--out") a.out = argv[i + 1];
        else if (k == "--copy") a.copyFrom = argv[i + 1];
        else if (k == "--libraries") a.libraries = argv[i + 1];
        else return false;
    }
    return !a.out.empty();
}

int fail(const std::string& why) {
    std::fprintf(stderr, "locus-datagen: %s\n", why.c_str());
    return 1;
}

}  // namespace

// Checks the tools, fills the partial folder, verifies it and then swaps it in. The order matters:
// an existing output is not touched until checkOutput has passed.
int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return fail("usage: locus-datagen --out DIR [--copy DIR] [--libraries \"a;b\"] [--verbose]");
    auto start = std::chrono::steady_clock::now();

    std::string missing = checkFonts();
    if (!fs::exists(fontSource)) missing += std::string("missing ") + fontSource + " (Debian fonts-dejavu-core)\n";
    if (!fs::exists(fontLicence)) missing += std::string("missing ") + fontLicence + "\n";
    if (!canWriteMp3()) missing += "this libsndfile cannot write MP3 (needs libsndfile 1.1 or later with LAME)\n";
    if (!missing.empty()) return fail("cannot generate the data set:\n" + missing + "Run tools/install-deps.");

    BuildInfo info;
    // Splits on semicolons and drops empty parts: "a;;b" becomes a and b, one per line. The end of
    // the string counts as a last semicolon, after which p is past the size and the loop ends.
    for (size_t p = 0; p <= args.libraries.size();) {
        size_t q = args.libraries.find(';', p);
        if (q == std::string::npos) q = args.libraries.size();
        if (q > p) info.libraries += args.libraries.substr(p, q - p) + "\n";
        p = q + 1;
    }
    setBuildInfo(info);

    // An absolute path gives even a bare name a parent folder, so "game" leads to "game.partial"
    // right beside it.
    fs::path out = fs::absolute(args.out).lexically_normal();
    fs::path tmp = out.parent_path() / (out.filename().string() + ".partial");
    std::error_code ec;
    fs::remove_all(tmp, ec);
    fs::create_directories(tmp / "data" / "Music", ec);
    fs::create_directories(tmp / "data" / "Menu", ec);
    fs::create_directories(tmp / "data" / "InGameMenu", ec);
    // For failures before the swap: removes the partial folder and returns main's exit status. Its
    // own error_code keeps a failed clean-up from replacing the real reason.
    auto abandon = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove_all(tmp, ignored);
        return fail(why);
    };
    if (ec) return abandon("cannot create " + tmp.string() + ": " + ec.message());
    if (!args.copyFrom.empty()) {
        if (!fs::is_directory(args.copyFrom)) return abandon("no folder " + args.copyFrom.string() + " to copy");
        // Copied before anything is generated, so where both supply the same path the generated
        // file is written last.
        fs::copy(args.copyFrom, tmp / "data", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) return abandon("cannot copy " + args.copyFrom.string() + ": " + ec.message());
    }

    // Sounds are the longest jobs, so they go first; the rest fill in behind them.
    std::vector<const Entry*> jobs;
    for (const Entry& e : catalogueEntries)
        if (e.kind == Kind::Sound) jobs.push_back(&e);
    for (const Entry& e : catalogueEntries)
        if (e.kind != Kind::Sound) jobs.push_back(&e);
    const Painters painters = allPainters();
    std::atomic<size_t> next{0};
    // Guards errors and the progress output; the jobs themselves run outside it.
    std::mutex lock;
    std::string errors;
    // hardware_concurrency may return 0 when the count is unknown, so at least two threads are
    // started.
    unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            // The atomic increment gives each index to just one worker, and a worker stops at its
            // first index past the end.
            for (size_t i; (i = next++) < jobs.size();) {
                double t0 = threadSeconds();
                std::string err = makeEntry(*jobs[i], tmp, painters);
                double took = threadSeconds() - t0;
                std::lock_guard<std::mutex> g(lock);
                if (!err.empty()) errors += err + "\n";
                if (args.verbose) std::printf("%6.2f s  %s\n", took, jobs[i]->path);
            }
        });
    // After the joins no worker is left to write errors, so it can be read without the lock.
    for (std::thread& t : pool) t.join();
    if (errors.empty()) errors = checkOutput(tmp);
    if (!errors.empty()) return abandon("the data set was not made:\n" + errors);
    contactSheet(tmp, tmp / "contact-sheet.png");

    // The former set is moved aside, not deleted, until the new one is in place. If that move
    // fails, the next rename fails too, as a folder with files in it cannot be replaced, and that
    // error is reported.
    fs::path old = out.parent_path() / (out.filename().string() + ".old");
    fs::remove_all(old, ec);
    if (fs::exists(out)) fs::rename(out, old, ec);
    fs::rename(tmp, out, ec);
    // Calls fail and not abandon, so the finished set stays in the partial folder.
    if (ec) return fail("cannot move the new data set into " + out.string() + ": " + ec.message());
    fs::remove_all(old, ec);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("locus-datagen: %zu files in %s (%.1f s, %u threads)\n", catalogueSize, out.c_str(), secs, workers);
    return 0;
}
