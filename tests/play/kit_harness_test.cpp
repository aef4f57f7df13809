// The harness itself: fixed clock, injected events at the next dispatch, resize rules, minimise,
// close and exit, the working folder, dialog answers and the counters tests assert on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/kit_shell_support.h"

namespace fs = std::filesystem;
using kit::Event;
using kit::harness::inject;
using kit::harness::step;
using kitshell::app;
using kitshell::windowH;
using kitshell::windowW;

namespace {

// A file that cannot be opened reads as an empty string, so comparing its text with a non-empty
// expectation also reports a missing file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// caller goes on. Existing content is replaced, the folder must already exist, and a failed write
// is not reported here.
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// A small generated-game folder: data/ plus two of the working-folder text files.
fs::path makeGameFolder() {
    // mkdtemp writes the generated name over the X's, so the pattern has to be a writable array
    // and not a pointer to a literal. Whoever calls this removes the folder.
    char pattern[] = "/tmp/kit-game-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    fs::create_directory(dir / "data");
    writeFile(dir / "data" / "marker.txt", "data");
    writeFile(dir / "Level12.txt", "track 12");
    writeFile(dir / "5.txt", "track 5");
    return dir;
}

// The harness on a small window, asked to bring the text files a game folder may hold.
kit::harness::Options withTextFiles() {
    // The list deliberately names one file more than makeGameFolder writes: Level13.txt stands for
    // a file the harness is asked for and does not find.
    kit::harness::Options o = kitshell::smallWindow();
    o.textFiles = {"Level12.txt", "Level13.txt", "5.txt"};
    return o;
}

// Steps run in order on one harness, each starting from the size and the remembered windowed size
// that the step before it left behind, so reordering them changes what they expect.
struct SizeStep {
    const char* name;
    std::vector<Event> events;  // injected together, so one dispatch sees them all
    int resizes;                // windowResized calls this step raises
    int w, h;                   // the cached size afterwards
};

// The size is expected even where nothing is drawn: a minimised window keeps taking real sizes
// into the cache.
struct MinimiseStep {
    const char* name;
    std::vector<Event> events;  // injected together before the frame
    bool drawn;                 // whether the frame drew
    int w, h;                   // the cached size afterwards
};

}  // namespace

TEST(KitHarness, ResizesAreRaisedOncePerChange) {
    kitshell::start();
    using FM = Event::FullscreenMode;
    // What matters is the cached size before and after a dispatch, not the number of events. 800 x
    // 600 followed by 900 x 700 gives one call with the last size, and 0 x 0 is dropped without
    // undoing the 300 x 200 before it. Leaving full screen returns to the latest windowed size, so
    // the final toggle gives 300 x 200 and not windowW x windowH.
    const std::vector<SizeStep> steps = {
        {"full screen on: the virtual monitor", {Event::setFullscreen(FM::On)}, 1, 1920, 1080},
        {"the window system repeats the size", {Event::size(1920, 1080)}, 0, 1920, 1080},
        {"full screen on again", {Event::setFullscreen(FM::On)}, 0, 1920, 1080},
        {"full screen off: the remembered size", {Event::setFullscreen(FM::Off)}, 1, windowW, windowH},
        {"off while windowed", {Event::setFullscreen(FM::Off)}, 0, windowW, windowH},
        {"a size equal to the current one", {Event::size(windowW, windowH)}, 0, windowW, windowH},
        {"two sizes in one gap merge into the last", {Event::size(800, 600), Event::size(900, 700)}, 1, 900, 700},
        {"a minimise", {Event::size(0, 0)}, 0, 900, 700},
        {"a minimise after a real size is ignored too", {Event::size(300, 200), Event::size(0, 0)}, 1, 300, 200},
        {"toggle from windowed", {Event::setFullscreen(FM::Toggle)}, 1, 1920, 1080},
        {"toggle back", {Event::setFullscreen(FM::Toggle)}, 1, 300, 200},
    };
    for (const SizeStep& s : steps) {
        SCOPED_TRACE(s.name);
        app().calls.clear();
        // The harness counts over the whole run, so a step is judged by the difference it makes.
        const int before = kit::harness::resizeCount();
        for (const Event& e : s.events) inject(e);
        ASSERT_TRUE(step(1));
        EXPECT_EQ(kit::harness::resizeCount() - before, s.resizes);
        // The call list was cleared for this step, so its length shows both that the app heard of
        // the resize and that the events raised no other call.
        EXPECT_EQ(int(app().calls.size()), s.resizes);
        EXPECT_EQ(ofGetWidth(), s.w);
        EXPECT_EQ(ofGetHeight(), s.h);
        ofPixels p;
        ASSERT_TRUE(kit::harness::grabWindow(p));
        EXPECT_EQ(p.getWidth(), s.w) << "the stand-in follows the cached size";
        EXPECT_EQ(p.getHeight(), s.h);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Counts updates and draws apart while the window goes in and out of its two minimised states, a 0
// x 0 framebuffer and an iconified window, and compares the window's picture with the last colour
// drawn.
TEST(KitHarness, AMinimisedWindowUpdatesButDrawsNothing) {
    kitshell::start();
    int updates = 0, draws = 0;
    ofColor lastDrawn;
    app().onUpdate = [&] { ++updates; };
    app().onDraw = [&] {
        ++draws;
        // The red part changes with the frame number, 10 in frame 1 up to 110 in frame 11, so a
        // picture left over from an earlier step cannot pass for the current one.
        lastDrawn = ofColor(float(kit::frameNumber() * 10 % 256), 40, 200);
        ofBackground(lastDrawn.r, lastDrawn.g, lastDrawn.b);
    };
    // Within one gap the last size decides whether the frame draws, while the cache keeps the last
    // real size: 300 x 200 then 0 x 0 leaves 300 x 200 cached and nothing drawn. The full-screen
    // switch that follows changes the cache to 1920 x 1080, but drawing resumes only when a size
    // event arrives, even one equal to the cache.
    const std::vector<MinimiseStep> steps = {
        {"a plain frame", {}, true, windowW, windowH},
        {"a 0 x 0 framebuffer", {Event::size(0, 0)}, false, windowW, windowH},
        {"still 0 x 0", {}, false, windowW, windowH},
        {"the real size back, equal to the cache", {Event::size(windowW, windowH)}, true, windowW, windowH},
        {"iconified", {Event::iconify(true)}, false, windowW, windowH},
        {"a new size while iconified is still taken", {Event::size(200, 120)}, false, 200, 120},
        {"restored", {Event::iconify(false)}, true, 200, 120},
        {"0 x 0 then a real size in one gap", {Event::size(0, 0), Event::size(windowW, windowH)}, true, windowW,
         windowH},
        {"a real size then 0 x 0 in one gap", {Event::size(300, 200), Event::size(0, 0)}, false, 300, 200},
        {"a full-screen switch does not restore", {Event::setFullscreen(Event::FullscreenMode::On)}, false, 1920, 1080},
        {"the window system's size for it does", {Event::size(1920, 1080)}, true, 1920, 1080},
    };
    for (const MinimiseStep& s : steps) {
        SCOPED_TRACE(s.name);
        const int updatesBefore = updates, drawsBefore = draws;
        for (const Event& e : s.events) inject(e);
        ASSERT_TRUE(step(1));
        EXPECT_EQ(updates - updatesBefore, 1) << "update runs either way";
        EXPECT_EQ(draws - drawsBefore, s.drawn ? 1 : 0);
        EXPECT_EQ(ofGetWidth(), s.w);
        EXPECT_EQ(ofGetHeight(), s.h);
        ofPixels p;
        ASSERT_TRUE(kit::harness::grabWindow(p));
        EXPECT_EQ(p.getWidth(), s.w) << "the stand-in follows the cached size";
        // In an undrawn frame lastDrawn still holds an older colour, and the window may have
        // changed size since, so there is nothing to compare.
        if (s.drawn) {
            EXPECT_EQ(p.getColor(0, 0), lastDrawn);
        }
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Switches to full screen in the middle of a draw, and checks that the resize hook runs inside the
// call instead of waiting for the next dispatch.
TEST(KitHarness, FullScreenFromDrawResizesInsideTheCall) {
    kitshell::start();
    int seenInHook = 0;
    app().onResize = [&](int w, int h) {
        EXPECT_EQ(ofGetWidth(), w) << "the cache holds the new size inside the hook";
        EXPECT_EQ(ofGetHeight(), h);
        seenInHook = w;
    };
    app().onDraw = [&] {
        // The switch is made in frame 2 alone, so the remaining frames of the run would reveal a
        // second resize raised later for the same change.
        if (kit::frameNumber() != 2) return;
        ofSetFullscreen(true);
        EXPECT_EQ(seenInHook, 1920) << "raised before ofSetFullscreen returns";
        EXPECT_EQ(ofGetWidth(), 1920);
    };
    ASSERT_TRUE(step(5));
    EXPECT_EQ(kit::harness::resizeCount(), 1);
    ofPixels p;
    ASSERT_TRUE(kit::harness::grabWindow(p));
    EXPECT_EQ(p.getWidth(), 1920);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Input is queued by inject and handed over at the start of the next step, ahead of update. The
// app's call list is the evidence for both halves.
TEST(KitHarness, InjectedInputReachesTheAppBeforeTheNextUpdate) {
    kitshell::start();
    std::vector<std::string> seenByUpdate;
    // Copying the list inside update records what had arrived by then; reading it after the step
    // could not tell input delivered before update from input delivered after it.
    app().onUpdate = [&] { seenByUpdate = app().calls; };
    inject(Event::keyDown(kit::keys::LeftAlt));
    inject(Event::press(0, 10, 20));
    EXPECT_TRUE(app().calls.empty()) << "nothing is delivered at injection";
    ASSERT_TRUE(step(1));
    // One key-down of the left Alt arrives as two presses, 1280 and then 1281, while the mouse
    // press gives a single call with its position and button.
    const std::vector<std::string> first = {"press 1280", "press 1281", "down 10 20 0"};
    EXPECT_EQ(seenByUpdate, first);

    // A press and its release in one gap are both delivered in that one dispatch.
    app().calls.clear();
    inject(Event::keyDown(kit::keys::Space));
    inject(Event::keyUp(kit::keys::Space));
    // Button 0 is still held from the first half, so this move arrives as a drag. The release
    // carries no position and takes the last one, 15 25; the second release finds the button
    // already up and is dropped.
    inject(Event::move(15, 25));
    inject(Event::release(0));
    inject(Event::release(0));
    ASSERT_TRUE(step(1));
    const std::vector<std::string> second = {"press 32", "release 32", "dragged 15 25 0", "up 15 25 0"};
    EXPECT_EQ(seenByUpdate, second);
}

// With a frame time of 0.02 the clock depends on the frame number alone, so the times read in
// setup, in a dispatch and in update can be given exactly.
TEST(KitHarness, FixedClockDuringSetupDispatchAndFrames) {
    kit::harness::Options o = kitshell::smallWindow();
    o.frameTime = 0.02;
    o.wallClockBase = 5000;
    std::vector<double> setupTimes;
    app().onSetup = [&] {
        // In setup the frame time already has its fixed value although no frame has run: the
        // elapsed time and the frame number are both 0.
        setupTimes = {ofGetLastFrameTime(), double(ofGetElapsedTimef()), double(kit::frameNumber())};
    };
    kitshell::start(o);
    EXPECT_EQ(setupTimes, (std::vector<double>{0.02, 0.0, 0.0}));

    std::vector<float> dispatchTimes;
    app().onResize = [&](int, int) { dispatchTimes.push_back(ofGetElapsedTimef()); };
    // The resize is used to read the clock during a dispatch. It is delivered ahead of frame 1,
    // which is why the single time recorded is 0 and not 0.02.
    inject(Event::size(windowW + 1, windowH));
    app().onUpdate = [&] {
        EXPECT_EQ(ofGetLastFrameTime(), 0.02);
        EXPECT_FLOAT_EQ(ofGetElapsedTimef(), float(kit::frameNumber() * 0.02));
    };
    ASSERT_TRUE(step(99));
    EXPECT_EQ(dispatchTimes, std::vector<float>{0.0f}) << "the dispatch before frame F still reads frame F - 1";
    EXPECT_EQ(kit::harness::frame(), 99);
    // The wall clock cuts off the fraction of a second. Rounding would already give 5002 here,
    // whereas the hundredth frame, at 2.00 s, is the one that reaches it.
    EXPECT_EQ(kit::wallClock(), 5000 + 1) << "99 x 0.02 s is 1.98 s";
    ASSERT_TRUE(step(1));
    EXPECT_EQ(kit::wallClock(), 5000 + 2);
}

TEST(KitHarness, CloseEndsTheLoopBeforeTheNextFrame) {
    kitshell::start();
    ASSERT_TRUE(step(3));
    int updates = 0;
    // Set after three frames have run, so a count of zero means that no update followed the close.
    app().onUpdate = [&] { ++updates; };
    app().calls.clear();
    // Input queued ahead of the close is still delivered: the key press comes first in the call
    // list, then exit.
    inject(Event::keyDown(kit::keys::Space));
    inject(Event::close());
    EXPECT_FALSE(step(5));
    EXPECT_EQ(updates, 0) << "the frame before the close was the last";
    EXPECT_EQ(kit::harness::frame(), 3);
    EXPECT_EQ(app().calls, (std::vector<std::string>{"press 32", "exit"}));
    EXPECT_FALSE(step(1));
    EXPECT_EQ(app().calls.size(), 2u) << "exit runs once";
}

// One run goes through the three cases in turn: a press with quitting switched off, an auto-repeat
// with it on, and a fresh press with it on. The last one ends the loop, so it has to stay last.
TEST(KitHarness, EscapeClosesUnlessTheGameSaidNo) {
    kitshell::start();
    ofSetEscapeQuitsApp(false);
    inject(Event::keyDown(kit::keys::Escape));
    inject(Event::keyUp(kit::keys::Escape));
    EXPECT_TRUE(step(2));
    ofSetEscapeQuitsApp(true);
    inject(Event::keyRepeat(kit::keys::Escape));
    EXPECT_TRUE(step(1)) << "an auto-repeat never closes";
    inject(Event::keyDown(kit::keys::Escape));
    EXPECT_FALSE(step(1));
    EXPECT_EQ(app().calls.back(), "exit");
}

TEST(KitHarness, WorkingFolderIsFreshAndRemoved) {
    const fs::path game = makeGameFolder();
    const fs::path fixture = game / "Save.txt";
    writeFile(fixture, "stage 3\n");
    // Taken before the start because the harness moves the process into its working folder; finish
    // has to bring it back here.
    const std::string startDir = fs::current_path().string();
    kit::harness::Options o = withTextFiles();
    o.dataFolder = game.string();
    o.fixtures = {fixture.string()};
    // This file is in the game folder and in the list of text files, so its absence from the
    // working folder can only come from the omission.
    o.omitFiles = {"5.txt"};
    kitshell::start(o);

    const fs::path work = kit::harness::workDir();
    EXPECT_EQ(fs::current_path(), work);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the name begins with this prefix.
    EXPECT_EQ(work.filename().string().rfind("kit-run-", 0), 0u) << work;
    EXPECT_TRUE(fs::is_symlink(work / "data"));
    EXPECT_EQ(readFile(work / "data" / "marker.txt"), "data");
    EXPECT_EQ(readFile(work / "Level12.txt"), "track 12");
    EXPECT_FALSE(fs::exists(work / "5.txt")) << "omitted";
    EXPECT_FALSE(fs::exists(work / "Level13.txt")) << "missing files are skipped";
    EXPECT_EQ(readFile(work / "Save.txt"), "stage 3\n");
    EXPECT_EQ(kit::dataPath("x.png"), (work / "data" / "x.png").string());

    ASSERT_TRUE(step(2));
    // The relative name lands in the working folder, which is the current one. The save there
    // changes to stage 4 while the fixture in the game folder has to stay at stage 3.
    writeFile("Save.txt", "stage 4\n");
    kit::harness::finish();
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(fs::current_path().string(), startDir);
    EXPECT_EQ(readFile(game / "data" / "marker.txt"), "data") << "the link was removed, not followed";
    EXPECT_EQ(readFile(fixture), "stage 3\n") << "the fixture was copied";
    fs::remove_all(game);
}

// A folder named by the caller is filled like a generated one, but finish leaves it in place with
// its files, so the test removes it together with the game folder around it.
TEST(KitHarness, GivenWorkingFolderIsKept) {
    const fs::path game = makeGameFolder();
    const fs::path work = game / "run";
    fs::create_directory(work);
    kit::harness::Options o = withTextFiles();
    o.dataFolder = game.string();
    o.workDir = work.string();
    kitshell::start(o);
    // The current folder is reported with symbolic links resolved, so the expected path is
    // resolved too, in case the temporary folder is reached through a link.
    EXPECT_EQ(fs::current_path(), fs::canonical(work));
    EXPECT_TRUE(fs::exists(work / "data" / "marker.txt"));
    kit::harness::finish();
    EXPECT_TRUE(fs::exists(work / "Level12.txt"));
    fs::remove_all(game);
}

// A prepared working folder is the test's own: its files are kept, and what would silently
// replace them or run against other data ends the run instead.
TEST(KitHarness, PreparedWorkingFolderIsNeverOverwritten) {
    const fs::path game = makeGameFolder();
    const fs::path work = game / "run";
    // The folder gets a real data directory and its own Level12.txt, a name that is also in the
    // list of text files, so both kinds of clash can be tried on it.
    fs::create_directories(work / "data");
    writeFile(work / "Level12.txt", "prepared");
    fs::create_directory(game / "fixtures");
    writeFile(game / "fixtures" / "Level12.txt", "fixture");
    kit::harness::Options o = withTextFiles();
    o.workDir = work.string();
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::string> fixtures;
        const char* message;
    };
    // The first two cases clash with something already in the folder, the last two ask for
    // something that does not exist. The message tells them apart, since all four end with status
    // 1.
    const Case refused[] = {
        {"its own data/ in place of the one asked for", game.string(), {}, "is there already and is not"},
        {"a fixture over a prepared file", "", {(game / "fixtures" / "Level12.txt").string()}, "would replace"},
        {"a missing fixture", "", {(game / "nothing.txt").string()}, "is not a file"},
        {"a missing data folder", (game / "nowhere").string(), {}, "does not exist"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        kit::harness::Options bad = o;
        bad.dataFolder = c.data;
        bad.fixtures = c.fixtures;
        // The exit check runs configure in a child process, so ending there with status 1 does not
        // end the test, and this process is still unconfigured when the accepted start follows.
        EXPECT_EXIT(kit::harness::configure(bad), ::testing::ExitedWithCode(1), c.message);
    }
    // The notice about the kept file is written while the harness starts, so the capture has to
    // begin before that and end before the log is read.
    testing::internal::CaptureStderr();
    kitshell::start(o);
    const std::string log = testing::internal::GetCapturedStderr();
    // The refused cases worked on this same folder, so the unchanged text also shows that none of
    // them replaced the file before giving up.
    EXPECT_EQ(readFile(work / "Level12.txt"), "prepared");
    EXPECT_NE(log.find("[notice] kit: harness: kept the prepared \"" + (fs::canonical(work) / "Level12.txt").string()),
              std::string::npos)
        << log;
    kit::harness::finish();
    fs::remove_all(game);
}

// Throw-away folders live under one folder; a run removes what ended runs left there (a crash
// skips the clean-up) and leaves those of live processes alone. The test's runs folder is its
// own: in the shared one, a harness starting in another test process would sweep the leftover
// away while it is being laid out.
TEST(KitHarness, LeftoversOfEndedRunsAreRemoved) {
    char tmpPattern[] = "/tmp/kit-tmpdir-XXXXXX";
    const fs::path tmp = mkdtemp(tmpPattern);
    const char* oldTmp = std::getenv("TMPDIR");
    const bool hadTmp = oldTmp != nullptr;
    // Copied because setenv may invalidate the pointer that getenv returned. The flag is kept
    // apart so that a variable that was unset is unset again at the end, not set to an empty text.
    const std::string savedTmp = hadTmp ? oldTmp : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    // Gives the number of a process known to have ended: the child leaves at once and is waited
    // for. It uses _exit so that the parent's exit handlers and buffered output are not run a
    // second time.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const fs::path runs = fs::temp_directory_path() / "kit-runs";
    fs::create_directories(runs);
    // The process number in the folder's name decides its fate. The leftover carries the ended
    // child's number, the other one this process's number, and only the first may be swept away.
    const fs::path leftover = runs / ("kit-run-" + std::to_string(ended) + "-crash1");
    const fs::path live = runs / ("kit-run-" + std::to_string(getpid()) + "-other1");
    fs::create_directories(leftover / "inside");
    const fs::path game = makeGameFolder();
    // The leftover gets a link to real data, as a working folder has, so the sweep must delete the
    // link itself and not what lies behind it.
    fs::create_directory_symlink(game / "data", leftover / "data");
    fs::create_directories(live);
    kitshell::start();
    const fs::path work = kit::harness::workDir();
    EXPECT_EQ(work.parent_path(), runs);
    EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
    EXPECT_TRUE(fs::exists(live));
    kit::harness::finish();
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(readFile(game / "data" / "marker.txt"), "data") << "the leftover's link was followed";
    fs::remove_all(live);
    fs::remove_all(game);
    fs::remove_all(tmp);
    if (hadTmp) setenv("TMPDIR", savedTmp.c_str(), 1);
    else unsetenv("TMPDIR");
}

// Opens a save dialog in each of the first three frames with two answers queued, which covers a
// chosen path, a scripted cancel and an exhausted queue.
TEST(KitHarness, DialogAnswersComeFromTheQueue) {
    kitshell::start();
    // The path holds a space, quotes and shell characters that must come back unchanged. Being
    // relative, it is resolved against the working folder, and the name is its last part.
    kit::harness::queueDialogAnswer(std::string("out/my $(x) \"design\""));
    kit::harness::queueDialogAnswer(std::nullopt);
    std::vector<ofFileDialogResult> results;
    app().onDraw = [&] {
        // The limit keeps the extra frame at the end of the test from opening a fourth dialog.
        if (kit::frameNumber() <= 3) results.push_back(ofSystemSaveDialog("", ""));
    };
    inject(Event::press(0, 4, 4));
    ASSERT_TRUE(step(3));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].bSuccess);
    EXPECT_EQ(results[0].getPath(), kit::harness::workDir() + "/out/my $(x) \"design\"");
    EXPECT_EQ(results[0].getName(), "my $(x) \"design\"");
    EXPECT_FALSE(results[1].bSuccess) << "a scripted cancel";
    EXPECT_FALSE(results[2].bSuccess) << "an empty queue cancels";
    EXPECT_EQ(kit::harness::dialogCalls(), 3);
    // The held button was let go when the first dialog returned, so its later release is a duplicate.
    const std::vector<std::string> expected = {"down 4 4 0", "up 4 4 0"};
    EXPECT_EQ(app().calls, expected);
    inject(Event::release(0));
    ASSERT_TRUE(step(1));
    EXPECT_EQ(app().calls, expected);
}

TEST(KitHarness, CountersAndSoundRecord) {
    kitshell::start();
    // No sound is loaded into the player; setting its volume is recorded all the same, with the
    // frame, the operation and the value.
    ofSoundPlayer player;
    app().onDraw = [&] {
        if (kit::frameNumber() == 2) {
            glEnable(0x7fff);  // an invalid enum, drained and counted after the frame
            kit::bringWindowToFront();
            player.setVolume(0.25f);
        }
    };
    ASSERT_TRUE(step(3));
    // Frame 3 raises no further error, so a count of 1 also shows that the error of frame 2 was
    // drained and not counted again.
    EXPECT_EQ(kit::harness::glErrorCount(), 1);
    EXPECT_EQ(kit::harness::bringToFrontCount(), 1);
    const auto& sounds = kit::harness::soundLog();
    // Stops here if nothing was recorded, because back on an empty list is undefined.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().frame, 2);
    EXPECT_EQ(sounds.back().operation, "setVolume");
    EXPECT_DOUBLE_EQ(sounds.back().value, 0.25);
    EXPECT_EQ(kit::harness::app(), &app());
}

// Runs in a child process, whose status and error output are then checked. The hook must receive
// the status passed to exitProgram, and the process must end with it.
TEST(KitHarness, ExitProgramRunsTheHookThenExits) {
    EXPECT_EXIT(
        {
            kitshell::start();
            kit::harness::setExitHook([](int status) { std::fprintf(stderr, "hook saw %d\n", status); });
            app().onDraw = [] {
                // Statics made during the run are destroyed after the kit has shut down.
                static ofFbo fbo;
                static ofImage image;
                static ofShader shader;
                fbo.allocate(16, 16, GL_RGBA, 4);
                image.allocate(4, 4, OF_IMAGE_COLOR_ALPHA);
                // The objects above exist since frame 1, so their destructors run during this
                // exit. If one failed with a signal, the child would not end with status 7 and the
                // test would fail.
                if (kit::frameNumber() == 2) kit::exitProgram(7);
            };
            step(10);
        },
        ::testing::ExitedWithCode(7), "hook saw 7");
}

// The same situation reached through std::exit, which knows nothing of the kit but still destroys
// the static frame buffer on the way out.
TEST(KitHarness, PlainExitFromDrawShutsDownCleanly) {
    EXPECT_EXIT(
        {
            kitshell::start();
            app().onDraw = [] {
                static ofFbo fbo;
                fbo.allocate(16, 16, GL_RGBA, 4);
                if (kit::frameNumber() == 2) {
                    // Status 0 alone could also come from some earlier exit; the text shows that
                    // the draw of frame 2 was reached.
                    std::fprintf(stderr, "leaving\n");
                    std::exit(0);
                }
            };
            step(10);
        },
        ::testing::ExitedWithCode(0), "leaving");
}

// In the German locale the decimal sign is a comma, so 0.5 would print as 0,5. The locale is set
// before the start, and the checks show that the start puts number formatting back.
TEST(KitHarness, NumbersStayClassicUnderAGermanLocale) {
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "de_DE.UTF-8 is missing: tools/setup-test-locale makes it";
    // Sets the locale of C++ streams as well as that of the C functions. Constructing a locale
    // that is not installed throws, which is why the line above has to stop the test first.
    std::locale::global(std::locale("de_DE.UTF-8"));
    kitshell::start();
    char text[16];
    std::snprintf(text, sizeof text, "%g", 0.5);
    EXPECT_STREQ(text, "0.5");
    // A stream takes the global locale when it is constructed, so it has to be made after the
    // start.
    std::ostringstream s;
    s << 0.5;
    EXPECT_EQ(s.str(), "0.5");
    // With a comma as the decimal sign, reading would stop at the point and give 0.
    EXPECT_EQ(std::strtod("0.5", nullptr), 0.5);
}

TEST(KitHarness, FullScreenStartRaisesNoResize) {
    kit::harness::configure(kitshell::smallWindow());
    // Opens the window directly in full screen. The size passed here is not shown at first but is
    // remembered, and becomes the window's size once full screen is left.
    ofSetupOpenGL(windowW, windowH, OF_FULLSCREEN);
    ofRunApp(&app());
    EXPECT_EQ(ofGetWidth(), 1920);
    EXPECT_EQ(ofGetHeight(), 1080);
    ASSERT_TRUE(step(1));
    EXPECT_EQ(kit::harness::resizeCount(), 0);
    ofSetFullscreen(false);
    // There is no step between the switch and this check: outside a frame, too, the resize is
    // raised within the call.
    EXPECT_EQ(kit::harness::resizeCount(), 1);
    EXPECT_EQ(ofGetWidth(), windowW);
    EXPECT_EQ(ofGetHeight(), windowH);
}

TEST(KitHarness, StartUpRuleUsesTheVirtualMonitor) {
    kit::harness::Options o;
    o.monitorWidth = 1280;
    o.monitorHeight = 720;
    kit::harness::configure(o);
    // The monitor's height can be read once the options are set, before there is a window, so a
    // program can choose its window size from it.
    EXPECT_EQ(kit::desktopHeight(), 720);
    ofSetupOpenGL(895, 503, OF_WINDOW);
    ofRunApp(&app());
    EXPECT_EQ(ofGetWidth(), 895);
    EXPECT_EQ(ofGetHeight(), 503);
    EXPECT_EQ(ofGetScreenWidth(), 1280);
    EXPECT_EQ(ofGetScreenHeight(), 720);
    ASSERT_TRUE(step(1));
    // The picture must have the size of the window, 895 x 503, and not that of the 1280 x 720
    // monitor.
    ofPixels p;
    ASSERT_TRUE(kit::harness::grabWindow(p));
    EXPECT_EQ(p.getWidth(), 895);
    EXPECT_EQ(p.getHeight(), 503);
}

// A frame limited to a box changes only that box of the window, and none of a frame buffer drawn
// meanwhile; one limited to nothing changes nothing. The window holds its last frame until a new
// size, a minimised frame or the whole-frame switch, and frames on the spare target leave it alone.
TEST(KitHarness, ALimitedFrameChangesOnlyItsBoxOfTheWindow) {
    kitshell::start();
    const ofColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255), green(0, 255, 0);
    bool held = false;
    ofPixels bufferPixels;
    auto window = [] {
        ofPixels p;
        EXPECT_TRUE(kit::harness::grabWindow(p));
        return p;
    };
    app().onDraw = [&] {
        // Read at the start of the draw, so it tells what the window kept from earlier frames and
        // not what this one adds.
        held = kit::windowHoldsLastFrame();
        ofBackground(red.r, red.g, red.b);
    };
    ASSERT_TRUE(step(1));
    EXPECT_FALSE(held) << "nothing was shown before the first frame";
    EXPECT_EQ(window().getColor(50, 50), red);

    app().onDraw = [&] {
        held = kit::windowHoldsLastFrame();
        // The box covers pixels 10 to 29 both ways, so 29, 29 turns blue and 30, 30 stays red. The
        // scissor box below overlaps it in pixels 10 to 14 alone: 12, 12 turns white, while 5, 5
        // keeps the red of the frame before.
        kit::limitFrameTo(10, 10, 20, 20);
        ofBackground(blue.r, blue.g, blue.b);
        {
            kit::ScissorBox corner(0, 0, 15, 15);
            ofBackground(white.r, white.g, white.b);
        }
        // Made while the frame's limit is in force. Both opposite corners are read back green,
        // although 0, 0 and 39, 39 lie outside the window's box.
        ofFbo buffer;
        buffer.allocate(40, 40, GL_RGBA, 4);
        buffer.begin();
        ofBackground(green.r, green.g, green.b);
        buffer.end();
        buffer.readToPixels(bufferPixels);
    };
    ASSERT_TRUE(step(1));
    EXPECT_TRUE(held);
    // Kept as the reference picture for the frames that follow, which must leave the window
    // exactly like this.
    ofPixels limited = window();
    EXPECT_EQ(limited.getColor(5, 5), red);
    EXPECT_EQ(limited.getColor(12, 12), white) << "a ScissorBox keeps within the frame's box";
    EXPECT_EQ(limited.getColor(20, 20), blue);
    EXPECT_EQ(limited.getColor(29, 29), blue);
    EXPECT_EQ(limited.getColor(30, 30), red);
    EXPECT_EQ(limited.getColor(100, 60), red);
    EXPECT_EQ(bufferPixels.getColor(0, 0), green) << "a frame buffer is never limited";
    EXPECT_EQ(bufferPixels.getColor(39, 39), green);

    app().onDraw = [] {
        kit::limitFrameTo(0, 0, 0, 0);
        ofBackground(0, 0, 0);
    };
    ASSERT_TRUE(step(1));
    EXPECT_EQ(testsupport::largestDifference(window(), limited), 0) << "a frame limited to nothing changes nothing";

    {
        SCOPED_TRACE("frames on the spare target");
        // The two black frames go to the spare target. After the switch back, the window must
        // still count as holding its last frame and still match the reference.
        kit::harness::useSpareWindow(true);
        app().onDraw = [] { ofBackground(0, 0, 0); };
        ASSERT_TRUE(step(2));
        kit::harness::useSpareWindow(false);
        app().onDraw = [&] {
            held = kit::windowHoldsLastFrame();
            kit::limitFrameTo(0, 0, 0, 0);
        };
        ASSERT_TRUE(step(1));
        EXPECT_TRUE(held);
        EXPECT_EQ(testsupport::largestDifference(window(), limited), 0);
    }
    struct Forget {
        const char* name;
        std::function<void()> before;
    };
    const Forget forgets[] = {
        {"a new size", [] { inject(Event::size(windowW + 20, windowH)); }},
        {"a minimised frame", [] {
             inject(Event::iconify(true));
             // The minimised state has to last through a frame; iconified and restored in one gap,
             // the window would never have missed a draw.
             ASSERT_TRUE(step(1));
             inject(Event::iconify(false));
         }},
        {"the whole-frame switch", [] { kit::harness::drawWholeFrames(true); }},
    };
    // A red frame first gives the window something to hold, then the case's action takes that
    // away. The next frame asks to be limited to nothing, yet must come out blue all over; had the
    // limit been obeyed, no blue would show.
    for (const Forget& f : forgets) {
        SCOPED_TRACE(f.name);
        app().onDraw = [&] { ofBackground(red.r, red.g, red.b); };
        ASSERT_TRUE(step(1));
        f.before();
        app().onDraw = [&] {
            held = kit::windowHoldsLastFrame();
            kit::limitFrameTo(0, 0, 0, 0);
            ofBackground(blue.r, blue.g, blue.b);
        };
        ASSERT_TRUE(step(1));
        EXPECT_FALSE(held);
        EXPECT_EQ(window().getColor(50, 50), blue) << "the frame is drawn whole";
        // Switched back on every pass so that the whole-frame setting does not outlive its own
        // case.
        kit::harness::drawWholeFrames(false);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}
