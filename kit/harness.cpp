// Scripted play: a fixed clock, injected input, a virtual window and a throw-away working folder.
#include "kit/harness.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/files.h"
#include "kit/internal.h"
#include "kit/log.h"
#include "kit/shell.h"
#include "kit/window_backend.h"

namespace fs = std::filesystem;

namespace kit {
namespace detail {
namespace {

// The whole state of a scripted run, held once and reached through hs(). Most of it stays at its
// defaults until configure() sets active.
struct HarnessState {
    bool active = false;
    harness::Options options;
    std::string workDir;
    // The folder the process started in. Relative paths in the options are resolved against it,
    // and cleanup returns to it.
    std::string startDir;
    // True only for a folder made by this run; a prepared folder belongs to the caller and is
    // never deleted.
    bool ownsWorkDir = false;
    bool cleanedUp = false;
    // Answers are used in the order queued; an entry without a value is a cancel.
    std::deque<std::optional<std::string>> dialogAnswers;
    int dialogCalls = 0;
    int bringToFrontCalls = 0;
    std::vector<harness::SoundCall> sounds;
    std::function<void(int)> exitHook;
    bool exitHookRan = false;
    bool captureRequested = false;
    ofPixels capture;
    bool haveCapture = false;
    bool checkFrames = false;
    int framesChecked = 0;
    std::vector<harness::FrameMismatch> mismatches;
};

// Filled into the spare target before a checked frame's second draw: a frame that claims to
// cover the window and leaves part of it shows this there. No picture of the game is pure magenta.
const ofColor undrawnColour(255, 0, 255, 255);

// An amount of 0 means equal pictures, and x and y then mean nothing.
struct Difference {
    int amount = 0, x = 0, y = 0;
};

// The largest difference of a colour channel, and the first pixel that differs by it.
Difference largestDifference(const ofPixels& a, const ofPixels& b) {
    Difference d;
    // Pictures of different size cannot be compared pixel by pixel, so they count as the greatest
    // possible difference, at the first pixel.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return {255, 0, 0};
    const unsigned char* p = a.getPixels();
    const unsigned char* q = b.getPixels();
    if (!p || !q) return d;
    const int w = a.getWidth(), h = a.getHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels are four bytes each, row after row: in a picture 10 wide, pixel (3, 2) starts
            // at (2 * 10 + 3) * 4 = 92.
            const std::size_t at = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
            // Three channels only: a difference in alpha alone is not counted.
            for (int c = 0; c < 3; ++c) {
                const int amount = std::abs(int(p[at + c]) - int(q[at + c]));
                // The strict comparison keeps the first pixel, in row order, among those that
                // differ equally.
                if (amount > d.amount) d = {amount, x, y};
            }
        }
    return d;
}

HarnessState& hs() {
    static HarnessState s;
    return s;
}

std::string absoluteFrom(const std::string& base, const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return base + "/" + path;
}

[[noreturn]] void harnessFailure(const std::string& message) {
    log(LogLevel::Fatal, "kit", message);
    std::exit(1);
}

// A game folder holds data/ and the text files. A bare data folder is linked as it is, and the
// text files then come from the build's game folder.
void locateGameFolder(const std::string& given, std::string& dataDir, std::string& textDir) {
    const std::string folder = given.empty() ? std::string(KIT_DEFAULT_GAME_DIR) : given;
    std::error_code ec;
    // For "/x" holding "/x/data", pictures come from "/x/data" and texts from "/x". Without that
    // subfolder, "/x" itself is the data folder. With nothing given, the build's folder is used
    // without checking that its data exists.
    if (given.empty() || fs::is_directory(fs::path(folder) / "data", ec)) {
        dataDir = (fs::path(folder) / "data").string();
        textDir = folder;
    } else {
        dataDir = folder;
        textDir = KIT_DEFAULT_GAME_DIR;
    }
}

// A file the run needs copied in; a prepared working folder's own file of that name is kept.
// One that cannot be copied (a full disk) ends the run, and no part of it stays: a track cut
// short would play on as if whole.
void copyInto(const std::string& from, const std::string& dir, bool prepared) {
    std::error_code ec;
    const fs::path to = fs::path(dir) / fs::path(from).filename();
    // symlink_status looks at the name itself, so a link whose target is gone still counts as the
    // prepared folder's own file.
    if (prepared && fs::exists(fs::symlink_status(to, ec))) {
        log(LogLevel::Notice, "kit", "harness: kept the prepared \"" + to.string() + "\"");
        return;
    }
    // A text file the game folder lacks is skipped silently, unlike a missing fixture.
    if (!fs::exists(from, ec)) return;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (!ec) return;
    // A separate error code keeps the copy's own error in ec for the message below.
    std::error_code ignored;
    fs::remove(to, ignored);
    harnessFailure("harness: couldn't copy \"" + from + "\" into \"" + dir + "\": " + ec.message());
}

// A fixture is what the run is about: one that is missing, cannot be copied or would replace a
// prepared file (or an earlier fixture) ends the run.
void copyFixture(const std::string& from, const std::string& dir) {
    std::error_code ec;
    const fs::path to = fs::path(dir) / fs::path(from).filename();
    if (!fs::is_regular_file(from, ec)) harnessFailure("harness: fixture \"" + from + "\" is not a file");
    if (fs::exists(fs::symlink_status(to, ec)))
        harnessFailure("harness: fixture \"" + from + "\" would replace \"" + to.string() + "\"");
    fs::copy_file(from, to, ec);
    if (ec) harnessFailure("harness: couldn't copy \"" + from + "\": " + ec.message());
}

// Signal 0 only tests whether the process exists, and EPERM means it does but belongs to another
// user. The check for a positive pid matters because kill treats 0 and negative numbers as process
// groups.
bool processAlive(long pid) { return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM); }

// Throw-away folders live under one folder, named after the process that made them, so the next
// run removes what a crashed one left behind.
std::string runsFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/kit-runs";
    // The umask trims the mode given to mkdir, so chmod sets it in full, and only when this call
    // made the folder. The sticky bit lets several users share it without removing each other's
    // runs.
    if (mkdir(folder.c_str(), 01777) == 0) chmod(folder.c_str(), 01777);
    return folder;
}

void removeLeftoverRuns(const std::string& folder) {
    std::error_code ec;
    // If the folder cannot be opened, the error code form gives an empty range and nothing is
    // removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        long pid = 0;
        char rest = 0;
        // Both conversions must match: "kit-run-123-abc" gives process 123, while a name with no
        // number and second dash is left alone. A folder whose process still runs is in use and is
        // kept.
        if (std::sscanf(name.c_str(), "kit-run-%ld-%c", &pid, &rest) != 2 || processAlive(pid)) continue;
        std::error_code ignored;
        // The type is that of the entry itself, so a link to a folder is not taken for a leftover
        // run.
        if (entry.symlink_status(ignored).type() == fs::file_type::directory) fs::remove_all(entry.path(), ignored);
    }
}

std::string makeTemporaryFolder(bool kept) {
    std::string pattern;
    if (kept) {
        // A kept folder outlives its process: it stays out of the runs folder the next run cleans.
        const char* tmp = std::getenv("TMPDIR");
        pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kit-run-XXXXXX";
    } else {
        const std::string folder = runsFolder();
        removeLeftoverRuns(folder);
        pattern = folder + "/kit-run-" + std::to_string(long(getpid())) + "-XXXXXX";
    }
    // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) harnessFailure("harness: mkdtemp failed for \"" + pattern + "\": " + std::strerror(errno));
    return buf.data();
}

// Compares what the paths lead to, not their text, so a data link equals the folder it points at.
// An error counts as different.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec1, ec2;
    return fs::equivalent(a, b, ec1) && !ec1 && !ec2;
}

// Builds the folder the game will run in: choose or make it, link the data, copy fixtures, then
// text files, and enter it last. Any step that cannot be done ends the process through
// harnessFailure, so a run never starts half prepared.
void prepareWorkDir() {
    HarnessState& s = hs();
    const harness::Options& o = s.options;
    // Must be read before the chdir at the end, since every relative option is resolved against
    // it.
    s.startDir = workingDirectory();
    const bool prepared = !o.workDir.empty();
    if (prepared) {
        std::error_code ec;
        const std::string dir = absoluteFrom(s.startDir, o.workDir);
        if (!fs::is_directory(dir, ec)) harnessFailure("harness: working folder \"" + dir + "\" does not exist");
        s.workDir = fs::canonical(dir, ec).string();
        s.ownsWorkDir = false;
    } else {
        s.workDir = makeTemporaryFolder(o.keepWorkDir);
        s.ownsWorkDir = true;
    }
    std::string dataDir, textDir;
    const std::string givenData = o.dataFolder.empty() ? "" : absoluteFrom(s.startDir, o.dataFolder);
    if (!givenData.empty() && !fs::is_directory(givenData))
        harnessFailure("harness: data folder \"" + givenData + "\" does not exist");
    locateGameFolder(givenData, dataDir, textDir);
    std::error_code ec;
    const fs::path link = fs::path(s.workDir) / "data";
    // Looking at the link itself means a dangling "data" counts as present, and no attempt is made
    // to create a second one.
    if (!fs::exists(fs::symlink_status(link, ec))) {
        fs::create_directory_symlink(dataDir, link, ec);
        if (ec) harnessFailure("harness: couldn't link data to \"" + dataDir + "\": " + ec.message());
    } else if (!givenData.empty() && !sameFolder(link, dataDir)) {
        // A prepared folder's own data/ would be used in place of the one asked for.
        harnessFailure("harness: \"" + link.string() + "\" is there already and is not \"" + dataDir + "\"");
    }
    // Fixtures first: a fixture takes the place of the generated file of its name.
    std::vector<std::string> taken;
    for (const std::string& f : o.fixtures) {
        copyFixture(absoluteFrom(s.startDir, f), s.workDir);
        taken.push_back(fs::path(f).filename().string());
    }
    for (const std::string& name : o.textFiles) {
        if (std::find(o.omitFiles.begin(), o.omitFiles.end(), name) != o.omitFiles.end()) continue;
        // Without this skip, copyInto would overwrite a fixture of the same name in a temporary
        // folder.
        if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
        copyInto((fs::path(textDir) / name).string(), s.workDir, prepared);
    }
    if (chdir(s.workDir.c_str()) != 0)
        harnessFailure("harness: cannot enter \"" + s.workDir + "\": " + std::strerror(errno));
}

// Called from both finish() and the exit handler; cleanedUp makes the second call do nothing. The
// process leaves the folder before it is removed.
void removeWorkDir() {
    HarnessState& s = hs();
    if (s.cleanedUp || s.workDir.empty()) return;
    s.cleanedUp = true;
    if (!s.startDir.empty() && chdir(s.startDir.c_str()) != 0) {
        // Staying inside is harmless; the folder is removed by path below.
    }
    if (!s.ownsWorkDir) return;
    if (s.options.keepWorkDir) {
        log(LogLevel::Notice, "kit", "harness: kept working folder \"" + s.workDir + "\"");
        return;
    }
    std::error_code ec;
    fs::remove_all(s.workDir, ec);  // does not follow the data link
}

void atExitCleanup() { removeWorkDir(); }

// Installed as the save dialog hook, so its answer still passes the same path checks as a real
// chooser's. An empty queue counts as a cancel and is logged, while a queued cancel is silent.
ofFileDialogResult answerDialog() {
    HarnessState& s = hs();
    ++s.dialogCalls;
    ofFileDialogResult r;
    if (s.dialogAnswers.empty()) {
        log(LogLevel::Warning, "kit", "harness: save dialog opened with no scripted answer; cancelled");
        return r;
    }
    // Copied, because pop_front destroys the entry.
    const std::optional<std::string> answer = s.dialogAnswers.front();
    s.dialogAnswers.pop_front();
    if (!answer) return r;
    r.bSuccess = true;
    // A relative answer lands in the current folder, which is the run's working folder unless
    // something has changed it since.
    r.filePath = absoluteFrom(workingDirectory(), *answer);
    const std::size_t slash = r.filePath.rfind('/');
    r.fileName = slash == std::string::npos ? r.filePath : r.filePath.substr(slash + 1);
    return r;
}

}  // namespace

bool harnessActive() { return hs().active; }

const harness::Options& harnessOptions() { return hs().options; }

void recordSoundCall(const std::string& file, const std::string& operation, double value) {
    harness::SoundCall c;
    c.frame = frameNumber();
    c.file = file;
    c.operation = operation;
    c.value = value;
    hs().sounds.push_back(c);
}

void harnessAfterDraw() {
    HarnessState& s = hs();
    if (!s.active || !s.captureRequested) return;
    // The request is used up even if no picture can be read, so one request makes one attempt. A
    // virtual window needs none: grabWindow reads it directly.
    s.captureRequested = false;
    if (windowState().virtualWindow || !glAlive()) return;
    s.haveCapture = readWindowPixels(s.capture);
}

void harnessCountBringToFront() { ++hs().bringToFrontCalls; }

// Compares a frame drawn only inside the box with the same moment drawn whole on the spare target.
// Any difference means the box left out something that had changed. It works only on the virtual
// window.
void harnessCheckLimitedFrame(const int box[4]) {
    HarnessState& s = hs();
    ofBaseApp* app = loopState().app;
    if (!s.active || !s.checkFrames || !app || !windowState().virtualWindow) return;
    ofPixels kept, whole;
    // The limited frame is read first, and if that fails the || skips the second draw.
    if (!readWindowPixels(kept) || !redrawWholeOnSpareTarget(*app, undrawnColour, whole)) {
        log(LogLevel::Error, "kit", "frame check: frame " + std::to_string(frameNumber()) + " could not be read back");
        return;
    }
    ++s.framesChecked;
    const Difference d = largestDifference(kept, whole);
    if (d.amount == 0) return;
    harness::FrameMismatch m;
    m.frame = frameNumber();
    if (s.options.frameLabel) m.label = s.options.frameLabel();
    const int height = loopState().height;
    m.x0 = box[0];
    m.x1 = box[0] + box[2];
    // The box counts y from the bottom and the report from the top. At height 600, a box with y
    // 100 and height 50 runs from 600 - 150 = 450 to 600 - 100 = 500.
    m.y0 = height - (box[1] + box[3]);
    m.y1 = height - box[1];
    m.difference = d.amount;
    m.x = d.x;
    m.y = d.y;
    log(LogLevel::Error, "kit", harness::describe(m));
    s.mismatches.push_back(m);
}

void harnessRunExitHook(int status) {
    HarnessState& s = hs();
    if (s.exitHookRan || !s.exitHook) return;
    // Set before the call, so a hook that leads back here does not run twice.
    s.exitHookRan = true;
    s.exitHook(status);
}

}  // namespace detail

namespace harness {

using detail::hs;

// Must run once, before the window is created; a call that comes late or again is logged and
// changes nothing. It fixes the clock, routes save dialogs to the scripted answers and moves the
// process into the working folder.
void configure(const Options& o) {
    detail::HarnessState& s = hs();
    if (s.active) {
        log(LogLevel::Error, "kit", "harness: configure() called twice; ignored");
        return;
    }
    if (detail::windowState().created) {
        log(LogLevel::Error, "kit", "harness: configure() must run before ofSetupOpenGL; ignored");
        return;
    }
    s.active = true;
    s.options = o;
    // Written as a negation so that a NaN frame time, which fails every comparison, is replaced as
    // well.
    if (!(s.options.frameTime > 0)) {
        log(LogLevel::Error, "kit", "harness: frame time must be positive; using 1/60 s");
        s.options.frameTime = 1.0 / 60.0;
    } else if (s.options.frameTimeWarning) {
        const std::string warning = s.options.frameTimeWarning(s.options.frameTime);
        if (!warning.empty()) log(LogLevel::Warning, "kit", "harness: " + warning);
    }
    detail::FrameClock& clock = detail::frameClock();
    clock.fixed = true;
    clock.fixedDt = s.options.frameTime;
    clock.wallBase = s.options.wallClockBase;
    // Set now so that code asking for the frame time before the first step already gets the fixed
    // one.
    clock.dt = clock.fixedDt;
    setSaveDialogHook(detail::answerDialog);
    detail::prepareWorkDir();
    // Exit handlers run in reverse order of registration and static destruction. The state was
    // constructed by hs() above, before this line, so it still exists when the handler reads it.
    std::atexit(detail::atExitCleanup);
}

bool active() { return hs().active; }

// Runs up to the given number of frames. When a frame reports the end of the loop, the app's exit
// callback is called and false is returned, so a script should stop stepping then.
bool step(int frames) {
    if (!hs().active || !detail::loopState().app) {
        log(LogLevel::Error, "kit", "harness: step() needs configure(), ofSetupOpenGL and ofRunApp first");
        return false;
    }
    for (int i = 0; i < frames; ++i) {
        if (!stepFrame()) {
            detail::callAppExit();
            return false;
        }
    }
    return true;
}

void inject(const Event& e) { detail::enqueue(e); }

void queueDialogAnswer(std::optional<std::string> path) { hs().dialogAnswers.push_back(std::move(path)); }

int dialogCalls() { return hs().dialogCalls; }

void requestCapture() { hs().captureRequested = true; }

// On the virtual window this reads the pixels as they are now. On the real one it returns the last
// picture taken by harnessAfterDraw, which may be several frames old, so request a capture and
// step a frame first.
bool grabWindow(ofPixels& out) {
    detail::HarnessState& s = hs();
    if (!detail::windowState().virtualWindow) {
        if (!s.haveCapture) {
            log(LogLevel::Warning, "kit", "harness: grabWindow() on the real window needs requestCapture() first");
            return false;
        }
        out = s.capture;
        return true;
    }
    return detail::readWindowPixels(out);
}

void drawWholeFrames(bool on) { detail::windowState().wholeFrames = on; }

void checkFrames(bool on) { hs().checkFrames = on; }
int framesChecked() { return hs().framesChecked; }
const std::vector<FrameMismatch>& frameMismatches() { return hs().mismatches; }

// A result reads like "frame check: frame 12 (menu), limited to the box 0,450 to 200,500, differs
// from the same moment drawn whole by 7 at 3,460". An empty label drops the brackets.
std::string describe(const FrameMismatch& m) {
    const auto pair = [](int a, int b) { return std::to_string(a) + "," + std::to_string(b); };
    return "frame check: frame " + std::to_string(m.frame) + (m.label.empty() ? "" : " (" + m.label + ")") +
           ", limited to the box " + pair(m.x0, m.y0) + " to " + pair(m.x1, m.y1) +
           ", differs from the same moment drawn whole by " + std::to_string(m.difference) + " at " + pair(m.x, m.y);
}

void useSpareWindow(bool on) {
    // Before a backend exists the call does nothing, and the wish is not remembered.
    if (detail::windowState().backend) detail::windowState().backend->useSpareTarget(on);
}

long frame() { return frameNumber(); }
int resizeCount() { return detail::loopState().resizeCount; }
int glErrorCount() { return detail::loopState().glErrorCount; }
int bringToFrontCount() { return hs().bringToFrontCalls; }
const std::vector<SoundCall>& soundLog() { return hs().sounds; }
ofBaseApp* app() { return detail::loopState().app; }
// The hook runs at most once, so one set after it has run is never called.
void setExitHook(std::function<void(int status)> hook) { hs().exitHook = std::move(hook); }
std::string workDir() { return hs().workDir; }

// The kit is shut down before the working folder is left and removed. The exit handler may still
// run later and then finds the cleanup done.
void finish() {
    detail::shutdownKit();
    detail::removeWorkDir();
}

}  // namespace harness
}  // namespace kit
