// locus-replay: the real game under the kit's harness, driven by a script of timed input.
#include "Replay.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "Report.h"
#include "ReplayScript.h"
#include "app/game.h"
#include "kit/harness.h"
#include "kit/of.h"

namespace {

constexpr int statusUsage = 2;
constexpr int statusGlError = 3;
constexpr double minFrameTime = 0.001;  // the game's pending scene switch needs more than this
constexpr int directEntryFrame = 3;     // the first frame after the one whose update loads the banks
constexpr int statusOutputFailed = 4;
constexpr int statusFramesMismatched = 5;
// The virtual window's sides: its buffers are allocated at this size, and no driver here takes more.
constexpr int largestSide = 16384;
// Far beyond any script a test or a person writes; a longer one is read only this far.
constexpr size_t scriptReadLimit = size_t(64) << 20;

const std::string sideRange = "each side from 1 to " + std::to_string(largestSide);

const char* usageText =
    "usage: locus-replay [--dt SECONDS] [--monitor WxH] [--window WxH] [--scene N [--level L]]\n"
    "                    [--workdir DIR] [--data DIR] [--fixture FILE]... [--omit NAME]... [--out DIR]\n"
    "                    [--wall-clock SECONDS] [--real-window] [--keep] [--fail-on-gl-error]\n"
    "                    [--check-frames] SCRIPT\n";

struct Options {
    kit::harness::Options harness;
    std::optional<int> scene;
    int level = 1;
    std::string outDir;
    std::string scriptPath;
    bool failOnGlError = false;
    bool checkFrames = false;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr, "replay: %s\n%s", problem.c_str(), usageText);
    std::exit(statusUsage);
}

std::string startDirectory() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// Paths on the command line are taken from where the tool was started, before the harness moves.
std::string absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return startDirectory() + "/" + path;
}

bool parseWhole(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno == 0;
}

// A number that must fit an int: anything else (a typo, a value that would wrap round to a
// valid scene) is refused.
bool parseInt(const std::string& s, int& out) {
    long n = 0;
    if (!parseWhole(s, n) || n < INT_MIN || n > INT_MAX) return false;
    out = int(n);
    return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string ws = s.substr(0, x), hs = s.substr(x + 1);
    auto digits = [](const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; };
    return digits(ws) && digits(hs) && parseInt(ws, w) && parseInt(hs, h) && w >= 1 && h >= 1 && w <= largestSide &&
           h <= largestSide;
}

// Infinity and NaN are refused with the typos: a frame time of either runs every clock and
// every pose of the game into NaN.
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    o.harness = gameHarnessOptions();
    o.outDir = startDirectory();
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) usage(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    bool levelGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        double d = 0;
        long n = 0;
        if (a == "--dt") {
            if (!parseNumber(value(i), d) || !(d > minFrameTime)) usage("--dt must be a finite number above 0.001");
            o.harness.frameTime = d;
        } else if (a == "--monitor") {
            if (!parseSize(value(i), o.harness.monitorWidth, o.harness.monitorHeight)) usage("--monitor needs WxH, " + sideRange);
        } else if (a == "--window") {
            if (!parseSize(value(i), o.harness.windowWidth, o.harness.windowHeight)) usage("--window needs WxH, " + sideRange);
        } else if (a == "--scene") {
            int scene = 0;
            if (!parseInt(value(i), scene)) usage("--scene needs a scene number");
            o.scene = scene;
        } else if (a == "--level") {
            if (!parseInt(value(i), o.level)) usage("--level needs a level number");
            levelGiven = true;
        } else if (a == "--workdir") {
            o.harness.workDir = absolute(value(i));
            if (!isFolder(o.harness.workDir)) usage("--workdir " + o.harness.workDir + " is not a folder");
        } else if (a == "--data") {
            o.harness.dataFolder = absolute(value(i));
            if (!isFolder(o.harness.dataFolder)) usage("--data " + o.harness.dataFolder + " is not a folder");
        } else if (a == "--fixture") {
            o.harness.fixtures.push_back(absolute(value(i)));
            if (!isRegularFile(o.harness.fixtures.back())) usage("--fixture " + o.harness.fixtures.back() + " is not a file");
        } else if (a == "--omit") {
            o.harness.omitFiles.push_back(value(i));
        } else if (a == "--out") {
            o.outDir = absolute(value(i));
        } else if (a == "--wall-clock") {
            if (!parseWhole(value(i), n)) usage("--wall-clock needs whole seconds");
            o.harness.wallClockBase = std::time_t(n);
        } else if (a == "--real-window") {
            o.harness.realWindow = true;
        } else if (a == "--keep") {
            o.harness.keepWorkDir = true;
        } else if (a == "--fail-on-gl-error") {
            o.failOnGlError = true;
        } else if (a == "--check-frames") {
            o.checkFrames = true;
        } else if (!a.empty() && a[0] == '-') {
            usage("unknown option " + a);
        } else if (o.scriptPath.empty()) {
            o.scriptPath = a;
        } else {
            usage("only one script may be given");
        }
    }
    if (o.scriptPath.empty()) usage("no script given");
    if (levelGiven && !o.scene) usage("--level needs --scene");
    // The second draw of a checked frame goes to the virtual window's spare target.
    if (o.checkFrames && o.harness.realWindow) usage("--check-frames needs the virtual window, not --real-window");
    if (o.scene && !isValidDirectEntry(*o.scene, o.level))
        usage("--scene " + std::to_string(*o.scene) + " --level " + std::to_string(o.level) +
              " is not a scene and level of the game");
    return o;
}

replay::Script loadScript(const std::string& path) {
    std::string text;
    const kit::FileRead file = kit::readRegularFile(path, text, scriptReadLimit);
    if (!file.read) {
        std::fprintf(stderr, "replay: %s: cannot read the script (%s)\n", path.c_str(), file.why.c_str());
        std::exit(statusUsage);
    }
    replay::Script script;
    replay::ScriptError error;
    if (!replay::parseScript(text, script, error)) {
        std::fprintf(stderr, "replay: %s:%d: %s\n", path.c_str(), error.line, error.problem.c_str());
        std::exit(statusUsage);
    }
    return script;
}

std::string outputPath(const Options& o, const std::string& file) {
    return file[0] == '/' ? file : o.outDir + "/" + file;
}

// A screenshot that cannot be written lets the run go on, and fails it at the end.
bool screenshotFailed = false;

void takeScreenshot(const Options& o, const std::string& file) {
    ofPixels pixels;
    ofImage image;
    bool grabbed = kit::harness::grabWindow(pixels);
    if (grabbed) image.setFromPixels(pixels);
    if (!grabbed || !image.saveImage(outputPath(o, file))) {
        std::fprintf(stderr, "replay: could not write the screenshot %s\n", file.c_str());
        screenshotFailed = true;
    }
}

bool isBeforeFrame(const replay::Action& a) {
    using Kind = replay::Action::Kind;
    return a.kind == Kind::Input || a.kind == Kind::Dialog || a.kind == Kind::Close;
}

// The longest frame since the last memory line, in wall-clock milliseconds: the wait a screen
// shown for the first time, or again, costs.
double slowestFrameMs = 0;

// The process's resident memory now and at its peak, as the kernel counts them, in KiB (0 where
// it does not say), and the slowest frame since the last such line.
void printMemory(int frame, const std::string& label) {
    long rss = 0, peak = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            std::sscanf(line, "VmRSS: %ld", &rss);
            std::sscanf(line, "VmHWM: %ld", &peak);
        }
        std::fclose(f);
    }
    std::fprintf(stdout, "memory %d %s rss-kib %ld peak-kib %ld slowest-frame-ms %.0f\n", frame, label.c_str(), rss,
                 peak, slowestFrameMs);
    slowestFrameMs = 0;
    std::fflush(stdout);
}

// A report cut short (stdout on a full disk) fails the run as a screenshot that cannot be
// written does, where the run ended with 0 and half a report.
bool reportFailed = false;

void report(std::optional<int> exitStatus, replay::Block block) {
    if (replay::printReport(stdout, exitStatus, block)) return;
    if (!reportFailed) std::fprintf(stderr, "replay: could not write the report: %s\n", std::strerror(errno));
    reportFailed = true;
}

int finalStatus(const Options& o, int status) {
    if (o.failOnGlError && kit::harness::glErrorCount() > 0) return statusGlError;
    if (status != 0) return status;
    if (!kit::harness::frameMismatches().empty()) return statusFramesMismatched;
    return screenshotFailed || reportFailed ? statusOutputFailed : status;
}

// Runs the frames; returns when the script's end or close is reached.
void play(const Options& o, const replay::Script& script) {
    using Kind = replay::Action::Kind;
    const auto& actions = script.actions;
    size_t next = 0;
    for (int frame = 1; frame <= script.lastFrame; ++frame) {
        if (o.scene && frame == directEntryFrame) enterSceneForTest(*o.scene, o.level);
        size_t firstOfFrame = next;
        bool closing = false;
        for (size_t i = firstOfFrame; i < actions.size() && actions[i].frame == frame; ++i) {
            const replay::Action& a = actions[i];
            if (a.kind == Kind::Input) kit::harness::inject(a.event);
            if (a.kind == Kind::Dialog)
                kit::harness::queueDialogAnswer(a.cancel ? std::nullopt : std::optional<std::string>(a.path));
            if (a.kind == Kind::Close) {
                kit::harness::inject(kit::Event::close());
                closing = true;
            }
            if (a.kind == Kind::Screenshot && o.harness.realWindow) kit::harness::requestCapture();
            next = i + 1;
        }
        const auto started = std::chrono::steady_clock::now();
        const bool stepped = kit::harness::step(1);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        slowestFrameMs = std::max(slowestFrameMs, took.count());
        if (!stepped || closing) return;
        for (size_t i = firstOfFrame; i < next; ++i) {
            const replay::Action& a = actions[i];
            if (isBeforeFrame(a)) continue;
            if (a.kind == Kind::Screenshot) takeScreenshot(o, a.path);
            if (a.kind == Kind::Report) {
                report(std::nullopt, replay::Block::Interim);
                std::fprintf(stdout, "\n");
            }
            if (a.kind == Kind::Memory) printMemory(frame, a.path);
            if (a.kind == Kind::End) return;
        }
    }
}

const Options* runningOptions = nullptr;

}  // namespace

int replayMain(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    replay::Script script = loadScript(options.scriptPath);
    runningOptions = &options;

    // The game's own exit (its Exit buttons) ends the process inside the kit: report there.
    kit::harness::setExitHook([](int status) {
        report(status, replay::Block::Final);
        int code = finalStatus(*runningOptions, status);
        if (code != status) std::exit(code);
    });
    kit::harness::configure(options.harness);
    kit::harness::checkFrames(options.checkFrames);
    if (options.harness.keepWorkDir) std::fprintf(stderr, "replay: working folder %s\n", kit::harness::workDir().c_str());
    runGame();
    play(options, script);
    report(std::nullopt, replay::Block::Final);
    int status = finalStatus(options, 0);
    kit::harness::finish();
    return status;
}
