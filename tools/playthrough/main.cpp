// locus-playthrough: writes the replay scripts that play the game through its real screens, the
// way a player meets them: the title, the hub, each chapter's select screen and every level
// solved by its answer, the studio's tools with one export each.
//
// Every place a script presses is worked out here from the game's rules (where a button sits,
// where a body rests, which point of it is the answer), never taken from the game's code, so a
// script that fails says the game and its rules disagree. The only game files read are the
// recorded motions, which say where the recorded bodies rest.
//
//   locus-playthrough --tracks DIR --out DIR [--window WxH] [--dt SECONDS] [--trace] [--tour]
//
// --dt is the frame time of the stretches that have none of their own. --tour writes, in place of
// the stretches, the two runs tools/peak-rss measures: every kind of screen visited in one
// process (tour), and the same with ten resizes after it (tour-resizes).
//
// writes into --out, for each stretch of the game (stretches.cpp): its script (NAME.txt), the
// progress file it starts from (NAME/Save.txt), the replay options it needs (NAME.options), the
// pattern its output must match (NAME.expect) and the exports it must leave (NAME.files).
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "playthrough.h"

namespace {

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "playthrough: %s\nusage: locus-playthrough --tracks DIR --out DIR [--window WxH] [--dt SECONDS] "
                 "[--trace] [--tour]\n",
                 problem.c_str());
    std::exit(2);
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "playthrough: cannot write %s\n", path.c_str());
    return bool(out);
}

bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "playthrough: cannot make %s\n", path.c_str());
    return false;
}

// The fewest digits that read back as the same number.
std::string shortest(double v) {
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    return text;
}

// The stretch's files in outDir: its script, its progress file, its replay options, the pattern
// its output must match and the exports it must leave.
bool writeStretch(const std::string& outDir, const playthrough::Stretch& s) {
    if (!writeFile(outDir + "/" + s.name + ".txt", s.script)) return false;
    if (!s.saveFile.empty()) {
        const std::string folder = outDir + "/" + s.name;
        if (!makeFolder(folder) || !writeFile(folder + "/Save.txt", s.saveFile)) return false;
    }
    if (!s.exportFolder.empty() && !makeFolder(s.exportFolder)) return false;
    // What the test runs and checks: the replay's own options, its output as a pattern, and
    // the files it must leave, each list one entry a line.
    std::string options = "--dt\n" + shortest(s.dt) + "\n";
    if (!s.window.empty()) options += "--window\n" + s.window + "\n";
    if (!s.saveFile.empty()) options += "--fixture\n" + outDir + "/" + s.name + "/Save.txt\n";
    if (s.directScene >= 0) options += "--scene\n" + std::to_string(s.directScene) + "\n";
    std::string files;
    for (const std::string& f : s.files) files += f + "\n";
    if (!writeFile(outDir + "/" + s.name + ".options", options) ||
        !writeFile(outDir + "/" + s.name + ".expect", s.expected) ||
        !writeFile(outDir + "/" + s.name + ".files", files))
        return false;
    std::printf("%s: %d frames\n", s.name.c_str(), s.frames);
    return true;
}

constexpr int tourResizes = 10;

}  // namespace

int main(int argc, char** argv) {
    playthrough::Settings settings;
    std::string outDir;
    bool tour = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--tracks") {
            settings.tracksDir = value();
        } else if (a == "--out") {
            outDir = value();
        } else if (a == "--window") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &settings.width, &settings.height) != 2 || settings.width < 1 || settings.height < 1)
                usage("--window needs WxH");
        } else if (a == "--tour") {
            tour = true;
        } else if (a == "--trace") {
            settings.trace = true;
        } else if (a == "--dt") {
            settings.dt = std::atof(value().c_str());
            if (!(settings.dt > 0.001)) usage("--dt must be above 0.001");
        } else {
            usage("unknown argument " + a);
        }
    }
    if (settings.tracksDir.empty() || outDir.empty()) usage("--tracks and --out are needed");

    if (!makeFolder(outDir)) return 1;
    if (tour)
        return writeStretch(outDir, playthrough::writeTour(settings, 0)) &&
                       writeStretch(outDir, playthrough::writeTour(settings, tourResizes))
                   ? 0
                   : 1;
    std::string problem;
    std::vector<playthrough::Stretch> stretches;
    if (!playthrough::writeStretches(settings, outDir, stretches, problem)) {
        std::fprintf(stderr, "playthrough: %s\n", problem.c_str());
        return 1;
    }
    for (const playthrough::Stretch& s : stretches)
        if (!writeStretch(outDir, s)) return 1;
    return 0;
}
