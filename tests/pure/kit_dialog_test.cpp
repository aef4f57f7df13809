// The save dialog: reading a chooser's answer, running the chooser process, the test hook.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/internal.h"
#include "kit/shell.h"

namespace {

namespace fs = std::filesystem;

// Tests the save dialog in three layers: parsing a chooser's exit status and output as plain data,
// running a fake chooser script through ofSystemSaveDialog, and answering through a hook that
// replaces the process. The fixture steers the script with environment variables and reads back
// what it saw from files under a temporary root, so a test installs the script and sets its
// variables before opening the dialog. PATH, the hook and the dialog clock are process-wide, and
// TearDown puts them back. The last two tests cover data paths and folder creation and do not use
// the fixture.
std::string cwd() { return fs::current_path().string(); }

// A file that cannot be opened reads as an empty string, so a log the script never wrote shows up
// as a failed comparison and not as an exception.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines come back without their newline, and a missing file gives an empty list. The script logs
// one argument per line, so an argument that held a newline would appear here as two.
std::vector<std::string> readLines(const fs::path& p) {
    std::vector<std::string> lines;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ChooserResult, ReadsWhatTheChooserPrinted) {
    struct Case {
        int status;
        const char* output;
        bool success;
        const char* path;
        const char* name;
    };
    // A relative answer is joined to the folder given as third argument: "out/arm" becomes
    // "/work/run/out/arm" with the name "arm". A nonzero status outweighs a usable path. Exactly
    // one trailing newline is removed; a control character left after that, or a last component
    // that is empty, "." or "..", refuses the answer and leaves path and name empty.
    const Case cases[] = {
        {0, "/home/p/design\n", true, "/home/p/design", "design"},
        {0, "/home/p/no newline", true, "/home/p/no newline", "no newline"},
        {0, "/home/p/my $(x) \"design\"\n", true, "/home/p/my $(x) \"design\"", "my $(x) \"design\""},
        {0, "out/arm\n", true, "/work/run/out/arm", "arm"},
        {0, "arm.svg\n", true, "/work/run/arm.svg", "arm.svg"},
        {1, "", false, "", ""},
        {1, "/home/p/design\n", false, "", ""},
        {255, "", false, "", ""},
        {-1, "", false, "", ""},
        {0, "", false, "", ""},
        {0, "\n", false, "", ""},
        {0, "/home/p/two\nlines\n", false, "", ""},
        {0, "/home/p/design\n\n", false, "", ""},  // only one newline is the chooser's
        {0, "/home/p/tab\there\n", false, "", ""},
        {0, "/home/p/folder/\n", false, "", ""},
        {0, "/home/p/.\n", false, "", ""},
        {0, "/home/p/..\n", false, "", ""},
        {0, "/\n", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", output \"" << c.output << "\"");
        const ofFileDialogResult r = kit::detail::parseChooserResult(c.status, c.output, "/work/run");
        EXPECT_EQ(r.bSuccess, c.success);
        EXPECT_EQ(r.getPath(), c.path);
        EXPECT_EQ(r.getName(), c.name);
    }
}

// Status 1 is the user cancelling and logs nothing. Status 255 is an error, while an unusable
// answer that came with status 0 is only a warning.
TEST(ChooserResult, OnlyFailuresAreErrors) {
    struct Case {
        int status;
        const char* output;
        const char* logged;  // the start of the one line expected, or "" for none
    };
    const Case cases[] = {
        {0, "/a/b\n", ""},
        {1, "", ""},
        {255, "", "[error] ofSystemSaveDialog: "},
        {0, "/a/b/\n", "[warning] ofSystemSaveDialog: "},
        {0, "/a/\x01\n", "[warning] ofSystemSaveDialog: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        testing::internal::CaptureStderr();
        kit::detail::parseChooserResult(c.status, c.output, "/tmp");
        const std::string log = testing::internal::GetCapturedStderr();
        if (*c.logged == 0) {
            EXPECT_EQ(log, "");
        } else {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(log.rfind(c.logged, 0), 0u) << log;
            // The refused answers end in a newline themselves, so a message that echoed one
            // unstripped would push the count to 2.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
    }
}

class SaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array and not a string literal.
        char pattern[] = "/tmp/kit-dialog-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
        // Kept so that tests can build the expected absolute paths and check that the dialog left
        // the working directory alone.
        startDir = cwd();
        if (const char* p = getenv("PATH")) savedPath = p;
        // This is a prefix and not a file: the script appends .runs, .args, .leak and .stdin to
        // it.
        setenv("FAKE_CHOOSER_LOG", (root / "chooser").c_str(), 1);
        // With both variables unset the script exits with 0 and prints an empty line, whatever an
        // earlier test had set.
        unsetenv("FAKE_CHOOSER_STATUS");
        unsetenv("FAKE_CHOOSER_ANSWER");
    }

    void TearDown() override {
        // Hooks and clocks in these tests capture local variables by reference, so one left
        // installed would refer to variables that no longer exist.
        kit::setSaveDialogHook(nullptr);
        kit::detail::setDialogClockForTest(nullptr);
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(root);
    }

    // Puts a stand-in chooser on a PATH of its own. It records its arguments, its standard
    // input and whether a test descriptor leaked into it, says something on stderr, prints
    // $FAKE_CHOOSER_ANSWER and exits with $FAKE_CHOOSER_STATUS.
    void installChooser(const std::string& name, const std::string& extra = "") {
        const fs::path script = root / "bin" / name;
        // The temporary stream is flushed and closed at the end of this statement, before the
        // script is run. The .runs log is appended to and .args is overwritten, so after two runs
        // the first has two lines and the second holds only the last call's arguments. The extra
        // text runs after the logging and before the answer, so it can still make the chooser
        // fail.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "log=\"$FAKE_CHOOSER_LOG\"\n"
                                 "echo run >> \"$log.runs\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$log.args\"\n"
                                 "[ -e /proc/$$/fd/57 ] && echo leaked > \"$log.leak\"\n"
                                 "/usr/bin/readlink /proc/$$/fd/0 > \"$log.stdin\"\n"
                                 "printf 'chooser chatter\\n' >&2\n"
                              << extra
                              << "printf '%s\\n' \"$FAKE_CHOOSER_ANSWER\"\n"
                                 "exit ${FAKE_CHOOSER_STATUS:-0}\n";
        fs::permissions(script, fs::perms::owner_all);
        // PATH holds this one folder, so a real chooser on the machine is not found. For the same
        // reason the script has to name tools such as readlink, head and tr by their full path.
        setenv("PATH", (root / "bin").c_str(), 1);
    }

    fs::path log(const char* what) const { return root / (std::string("chooser.") + what); }

    fs::path root;
    std::string startDir;
    std::string savedPath;
};

TEST_F(SaveDialogTest, ZenityGetsAnArgumentVectorAndNoShell) {
    installChooser("zenity");
    const std::string answer = (root / "my $(touch pwned) \"design\"").string();
    setenv("FAKE_CHOOSER_ANSWER", answer.c_str(), 1);
    // A descriptor the game opened without close-on-exec must not reach the chooser.
    const int devNull = open("/dev/null", O_RDONLY);
    // A descriptor made by dup2 never carries close-on-exec, so 57 would be inherited unless the
    // dialog code prevents it. The number must match the one the script looks for.
    ASSERT_EQ(dup2(devNull, 57), 57);
    close(devNull);

    const ofFileDialogResult r = ofSystemSaveDialog("ignored name", "ignored message");
    // Descriptor 57 has to stay open until the dialog returns, or the leak check would have
    // nothing to find.
    close(57);

    EXPECT_TRUE(r.bSuccess);
    EXPECT_EQ(r.getPath(), answer);
    EXPECT_EQ(r.getName(), "my $(touch pwned) \"design\"");
    const std::vector<std::string> expected = {"--file-selection", "--save", "--confirm-overwrite",
                                               "--title=Select Output File"};
    EXPECT_EQ(readLines(log("args")), expected);
    EXPECT_EQ(readFile(log("stdin")), "/dev/null\n");
    EXPECT_FALSE(fs::exists(log("leak")));
    EXPECT_FALSE(fs::exists(root / "bin" / "pwned"));
    EXPECT_FALSE(fs::exists(fs::path(startDir) / "pwned"));
    EXPECT_EQ(cwd(), startDir);
}

TEST_F(SaveDialogTest, ChooserStatusDecidesTheResult) {
    installChooser("zenity");
    struct Case {
        const char* status;
        const char* answer;
        bool success;
        bool error;
    };
    // The relative answer is resolved against the current directory. Status 5 fails and logs an
    // error even though its answer is a usable path, while the folder answer fails with no error
    // because it only earns a warning.
    const Case cases[] = {
        {"0", "relative name", true, false},
        {"1", "", false, false},
        {"5", "/tmp/x", false, true},
        {"0", "/tmp/folder/", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        setenv("FAKE_CHOOSER_STATUS", c.status, 1);
        setenv("FAKE_CHOOSER_ANSWER", c.answer, 1);
        testing::internal::CaptureStderr();
        const ofFileDialogResult r = ofSystemSaveDialog("", "");
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.bSuccess, c.success);
        if (c.success) {
            EXPECT_EQ(r.getPath(), startDir + "/" + c.answer);
        }
        EXPECT_EQ(stderrText.find("[error]") != std::string::npos, c.error) << stderrText;
        EXPECT_EQ(stderrText.find("chooser chatter"), std::string::npos) << "verbose is below the threshold";
    }
}

TEST_F(SaveDialogTest, RetriesOnceWithoutConfirmOverwrite) {
    // Acts like a chooser that does not know the option: it exits with 255 before printing an
    // answer, but after the run and its arguments are logged.
    installChooser("zenity",
                   "for a in \"$@\"; do [ \"$a\" = --confirm-overwrite ] && exit 255; done\n");
    setenv("FAKE_CHOOSER_ANSWER", "/tmp/chosen", 1);
    const ofFileDialogResult r = ofSystemSaveDialog("", "");
    EXPECT_TRUE(r.bSuccess);
    EXPECT_EQ(r.getPath(), "/tmp/chosen");
    // Two runs prove the retry, and the argument log, overwritten by each run, then shows the
    // second call without the option.
    EXPECT_EQ(readLines(log("runs")).size(), 2u);
    const std::vector<std::string> expected = {"--file-selection", "--save", "--title=Select Output File"};
    EXPECT_EQ(readLines(log("args")), expected);
}

TEST_F(SaveDialogTest, KdialogWhenThereIsNoZenity) {
    // Only kdialog exists on the private PATH, so the search for zenity has to come up empty
    // first.
    installChooser("kdialog");
    setenv("FAKE_CHOOSER_ANSWER", "/tmp/chosen", 1);
    const ofFileDialogResult r = ofSystemSaveDialog("", "");
    EXPECT_TRUE(r.bSuccess);
    // kdialog takes a start folder as an argument, here the current directory with a slash at its
    // end.
    const std::vector<std::string> expected = {"--getsavefilename", startDir + "/", "--title", "Select Output File"};
    EXPECT_EQ(readLines(log("args")), expected);
}

TEST_F(SaveDialogTest, NoChooserIsAnErrorAndACancel) {
    // The folder exists but is empty, since installChooser is not called.
    setenv("PATH", (root / "bin").c_str(), 1);
    testing::internal::CaptureStderr();
    const ofFileDialogResult r = ofSystemSaveDialog("", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[error] ofSystemSaveDialog: no file chooser found (zenity or kdialog)\n");
    EXPECT_FALSE(r.bSuccess);
}

// A chooser that fills its stderr pipe before it answers must not hang the game.
TEST_F(SaveDialogTest, ReadsBothPipesToTheEnd) {
    // A Linux pipe holds 65536 bytes by default, so 300000 cannot fit. The script reaches its
    // answer only if stderr is drained while it is still running.
    installChooser("zenity", "/usr/bin/head -c 300000 /dev/zero | /usr/bin/tr '\\0' x >&2\n");
    setenv("FAKE_CHOOSER_ANSWER", "/tmp/after the noise", 1);
    const ofFileDialogResult r = ofSystemSaveDialog("", "");
    EXPECT_TRUE(r.bSuccess);
    EXPECT_EQ(r.getPath(), "/tmp/after the noise");
}

TEST_F(SaveDialogTest, ChooserStderrReachesTheVerboseLog) {
    // In this style the child starts the test program again and runs this test up to EXPECT_EXIT,
    // so it has a temporary root of its own to delete. KIT_LOG is set only in that child and does
    // not change the log level of later tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    installChooser("zenity");
    EXPECT_EXIT(
        {
            setenv("KIT_LOG", "verbose", 1);
            ofSystemSaveDialog("", "");
            fs::remove_all(root);  // the child skips TearDown
            _exit(0);
        },
        testing::ExitedWithCode(0), "\\[verbose\\] ofSystemSaveDialog: chooser chatter");
}

TEST_F(SaveDialogTest, HookAnswersPassTheSameChecks) {
    struct Case {
        bool success;
        std::string path;
        bool expected;
        std::string expectedPath;
    };
    // A success from the hook is not taken at its word: its path is made absolute or refused just
    // like a chooser's output. A reported failure drops its path, so "/tmp/ignored" comes back
    // empty.
    const Case cases[] = {
        {true, "my $(x) \"design\"", true, startDir + "/my $(x) \"design\""},
        {true, "/tmp/arm", true, "/tmp/arm"},
        {true, "/tmp/folder/", false, ""},
        {true, "..", false, ""},
        {true, "", false, ""},
        {true, "/tmp/line\nbreak", false, ""},
        {false, "/tmp/ignored", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        kit::setSaveDialogHook([&] {
            ++calls;
            ofFileDialogResult answer;
            answer.bSuccess = c.success;
            answer.filePath = c.path;
            return answer;
        });
        const ofFileDialogResult r = ofSystemSaveDialog("", "");
        // One call even when the answer is refused: the dialog does not ask again.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(r.bSuccess, c.expected);
        EXPECT_EQ(r.getPath(), c.expectedPath);
        if (c.expected) {
            EXPECT_EQ(r.getName(), fs::path(c.expectedPath).filename().string());
        }
        EXPECT_EQ(cwd(), startDir);
    }
}

// The dialog's wait is left out of the next frame time, measured on the same clock.
TEST_F(SaveDialogTest, DialogTimeIsLeftOutOfTheNextFrame) {
    double now = 1000;
    // This is the shared clock and not a copy, so the changes below outlive the test unless they
    // are undone.
    kit::detail::FrameClock& clock = kit::detail::frameClock();
    clock.now = [&] { return now; };
    clock.fixed = false;
    clock.start();
    clock.beginFrame();
    now += 0.02;
    clock.beginFrame();
    ASSERT_NEAR(clock.lastFrameTime(), 0.02, 1e-9);

    // The dialog's clock and the frame clock read the same variable, so the time the dialog
    // measures can be subtracted exactly.
    kit::detail::setDialogClockForTest([&] { return now; });
    kit::setSaveDialogHook([&] {
        now += 5.0;
        return ofFileDialogResult{};
    });
    // The frame spans 0.004 before the dialog, 5.0 inside the hook and 0.012 after it, 5.016 in
    // all. Leaving out the 5.0 gives 0.016.
    now += 0.004;
    ofSystemSaveDialog("", "");
    now += 0.012;
    clock.beginFrame();
    EXPECT_NEAR(clock.lastFrameTime(), 0.016, 1e-9);
    // The clock's time source refers to the local variable now, so it must be replaced before this
    // function returns.
    clock = kit::detail::FrameClock();
}

// Relative names go under the root's data folder, with or without a slash at the end of the root;
// absolute names pass through unchanged.
TEST(DataPaths, ResolveUnderTheRecordedFolder) {
    kit::detail::setDataRoot("/games/locus");
    EXPECT_EQ(kit::dataPath("Music/Vole 02 (30 sec).mp3"), "/games/locus/data/Music/Vole 02 (30 sec).mp3");
    EXPECT_EQ(kit::dataPath("/abs/key.wav"), "/abs/key.wav");
    kit::detail::setDataRoot("/games/locus/");
    EXPECT_EQ(kit::dataPath("key.wav"), "/games/locus/data/key.wav");

    const std::string before = cwd();
    // Records the current directory as the data root without changing directory, which also
    // replaces the made-up root set above.
    ofSetWorkingDirectoryToDefault();
    EXPECT_EQ(kit::detail::dataRoot(), before);
    EXPECT_EQ(cwd(), before);
}

TEST(Folders, MakeFolderIsOneLevelAndReportsFailure) {
    char pattern[] = "/tmp/kit-folder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    // The mask is fixed so that the expected mode does not depend on the caller's: 0777 without
    // 022 is 0755. It belongs to the whole process and is restored below.
    const mode_t oldMask = umask(022);
    EXPECT_TRUE(kit::makeFolder((root / "Patterns (1)").string()));
    // Masking with perms::all keeps only the nine permission bits, so a set-group-ID bit inherited
    // from the parent folder does not matter.
    EXPECT_EQ(fs::status(root / "Patterns (1)").permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_FALSE(kit::makeFolder((root / "Patterns (1)").string())) << "already there";
    EXPECT_FALSE(kit::makeFolder((root / "a" / "b").string())) << "one level only";
    EXPECT_FALSE(fs::exists(root / "a"));
    umask(oldMask);
    fs::remove_all(root);
}

}  // namespace
