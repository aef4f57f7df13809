// The progress table and "Save.txt": what a load rebuilds from any file, what a save writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Progress.h"
#include "support/file_size_limit.h"

namespace {

using namespace std::string_literals;

constexpr int untouchedValue = 99;  // a value load must never write outside entries 0..13

// Each test in a fresh folder of its own, since the file lives in the working directory.
class CoreProgressFile : public ::testing::Test {
protected:
    std::string previousDir;
    std::string folder;
    Progress progress;

    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previousDir = cwd;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/core-progress-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        folder = buf.data();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        for (auto& row : progress.levels)
            for (int& entry : row) entry = untouchedValue;
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previousDir.c_str()), 0);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        EXPECT_FALSE(error) << error.message();
    }

    static void writeFile(const std::string& bytes, const std::string& name = Progress::fileName) {
        std::ofstream out(name, std::ios::binary);
        out << bytes;
    }
    // Everything in the test's folder.
    std::set<std::string> folderNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    static std::optional<std::string> readFile(const std::string& name = Progress::fileName) {
        std::ifstream in(name, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The table a load must give for a stage and an open level: chapters before the stage
    // solved, the stage's levels before n solved and n open, every other chapter at level 1.
    void expectRebuilt(int stage, int n) {
        for (int k = 0; k < Progress::rowCount; ++k) {
            for (int d = 0; d < Progress::columnCount; ++d) {
                SCOPED_TRACE("row " + std::to_string(k) + " entry " + std::to_string(d));
                int want;
                if (d >= Progress::rebuiltColumns) want = untouchedValue;
                else if (k < stage) want = LevelState::Solved;
                else if (k == stage && d < n) want = LevelState::Solved;
                else if (k == stage && d == n) want = LevelState::Open;
                else if (d == 1) want = LevelState::Open;
                else want = LevelState::Locked;
                ASSERT_EQ(progress.levels[k][d], want);
            }
        }
        const int counts[Progress::rowCount] = {0, 8, 12, 7, 7, 6, 7};
        for (int k = 1; k < Progress::rowCount; ++k) EXPECT_EQ(progress.levelCount[k], counts[k]);
    }
};

struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no "Save.txt"
    int stageBefore;
    int stage;
    int n;
    // A megabyte of this character after the file's text (0: none), made when the file is
    // written: a case's value is copied into every process of the test binary.
    char megabyteOf = 0;
    size_t blanksBefore = 0;  // spaces before the file's text, made when it is written
};

// How much of a long file a load reads.
constexpr size_t readLimit = 65536;

class CoreProgressLoad : public CoreProgressFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CoreProgressLoad, RebuildsTheTableFromTheFile) {
    const LoadCase& c = GetParam();
    if (c.file)
        writeFile(std::string(c.blanksBefore, ' ') + *c.file +
                  (c.megabyteOf ? std::string(1 << 20, c.megabyteOf) : std::string()));
    progress.stage = c.stageBefore;
    progress.load();
    EXPECT_EQ(progress.stage, c.stage);
    expectRebuilt(c.stage, c.n);
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreProgressLoad,
    ::testing::Values(
        LoadCase{"noFile", std::nullopt, 0, 0, 0},
        LoadCase{"noFileKeepsTheStage", std::nullopt, 3, 3, 0},
        LoadCase{"stageOnly", "3", 0, 3, 0},
        LoadCase{"stageAndLineBreak", "3\n", 0, 3, 0},
        LoadCase{"minusOneMeansLevelOne", "3\n-1", 0, 3, 1},
        LoadCase{"bareLineFeed", "2\n5", 0, 2, 5},
        LoadCase{"carriageReturnLineFeed", "2\r\n5", 0, 2, 5},
        LoadCase{"garbage", "not a save file", 4, 4, 0},
        LoadCase{"empty", "", 2, 2, 0},
        LoadCase{"megabyteOfDigits", "", 1, 1, 0, '7'},
        LoadCase{"paddedWithAMegabyte", "2\r\n5", 0, 2, 5, ' '},
        LoadCase{"everyChapterDone", "7\r\n4", 0, 7, 0},
        LoadCase{"stageNineIsAMissingFile", "9\r\n3", 2, 2, 0},
        LoadCase{"negativeStageIsAMissingFile", "-3\r\n3", 0, 0, 0},
        LoadCase{"levelBeyondTheRowIsZero", "2\r\n25", 0, 2, 0},
        LoadCase{"negativeLevelIsZero", "2\r\n-4", 0, 2, 0},
        LoadCase{"lastStoredLevel", "2\r\n13", 0, 2, 13},
        LoadCase{"bothHuge", "99999999999999999999\r\n99999999999999999999", 5, 5, 0},
        LoadCase{"levelHuge", "4\r\n99999999999999999999", 0, 4, 0},
        // As editors store it: a byte-order mark, UTF-16 either way round, blanks other than ASCII's.
        LoadCase{"utf8ByteOrderMark", "\xEF\xBB\xBF" "3\r\n4", 0, 3, 4},
        LoadCase{"utf16LittleEndian", "\xFF\xFE" "3\0\r\0\n\0" "4\0"s, 0, 3, 4},
        LoadCase{"utf16BigEndian", "\xFE\xFF" "\0" "3\0\r\0\n\0" "4"s, 0, 3, 4},
        LoadCase{"utf16WithANoBreakSpace", "\xFF\xFE" "\xA0\0" "2\0\r\0\n\0" "7\0"s, 0, 2, 7},
        LoadCase{"leadingNoBreakSpace", "\xC2\xA0" "5\r\n2", 0, 5, 2},
        LoadCase{"wideBlanksBeforeAndBetween", "\xEF\xBB\xBF \t\xC2\xA0\xE2\x80\xAF" "6\xC2\xA0" "3", 0, 6, 3},
        // Numbers glued to something else, or words in their place, are no progress: the file
        // counts as missing, where "0x3" read as stage 0 and "1e3" as stage 1.
        LoadCase{"otherCharactersMakeNoNumber", "2\xC3\xA9" "5", 4, 4, 0},
        LoadCase{"hexadecimal", "0x3", 4, 4, 0},
        LoadCase{"exponent", "1e3", 4, 4, 0},
        LoadCase{"levelGluedToAWord", "2\r\n5x", 4, 4, 0},
        LoadCase{"aWordWhereTheLevelIs", "3\nabc", 4, 4, 0},
        LoadCase{"signedNumbers", "+3\r\n+4", 0, 3, 4},
        LoadCase{"wordsAfterBothNumbersAreNotRead", "2\r\n5 kept by hand", 0, 2, 5},
        // A file longer than what is read: its numbers are read only where they end inside it.
        LoadCase{"numbersInsideTheReadPart", "3\r\n5", 0, 3, 5, ' ', readLimit - 5},
        LoadCase{"stageAtTheEndOfTheReadPart", "3\r\n5", 4, 4, 0, 0, readLimit - 1},
        LoadCase{"levelBeyondTheReadPart", "3", 4, 4, 0, ' ', readLimit - 2},
        LoadCase{"blanksAsFarAsIsRead", "3\r\n5", 4, 4, 0, 0, readLimit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreProgressFile, LoadMatchesTheWorkedExample) {
    writeFile("2\n5");
    progress.load();
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(progress.levels[1][d], LevelState::Solved);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(progress.levels[2][d], LevelState::Solved);
    EXPECT_EQ(progress.levels[2][5], LevelState::Open);
    for (int d = 6; d <= 13; ++d) EXPECT_EQ(progress.levels[2][d], LevelState::Locked);
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(progress.levels[k][1], LevelState::Open);
}

struct SaveCase {
    const char* name;
    int stage;
    std::vector<int> row;  // entries 1.. of the stage's row; the rest Locked
    std::string bytes;
};

class CoreProgressSave : public CoreProgressFile, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(CoreProgressSave, WritesTheStageCrLfAndTheOpenLevel) {
    const SaveCase& c = GetParam();
    for (auto& row : progress.levels)
        for (int& entry : row) entry = LevelState::Locked;
    progress.stage = c.stage;
    for (size_t i = 0; i < c.row.size(); ++i) progress.levels[c.stage < 7 ? c.stage : 1][i + 1] = c.row[i];
    progress.save();
    EXPECT_EQ(readFile(), c.bytes);
    EXPECT_EQ(folderNames(), std::set<std::string>{Progress::fileName}) << "a temporary file was left";
}

constexpr int S = LevelState::Solved, O = LevelState::Open, J = LevelState::JustSolved, L = LevelState::Locked;

INSTANTIATE_TEST_SUITE_P(
    Core, CoreProgressSave,
    ::testing::Values(SaveCase{"justSolvedThenOpen", 2, {S, S, S, S, J, O}, "2\r\n6"},
                      SaveCase{"freshChapter", 1, {O}, "1\r\n1"},
                      SaveCase{"firstLevelLocked", 3, {L}, "3\r\n0"},
                      SaveCase{"nothingLockedKeepsTheLastLevel", 2, {S, S, S, S, S, S, S, S, S, S, S, S, O}, "2\r\n13"},
                      SaveCase{"everyChapterDone", 7, {}, "7\r\n0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreProgressFile, ChapterTwoBetweenItsLastLandingAndCompletionSurvivesAReload) {
    writeFile("2\r\n12");
    progress.load();
    progress.levels[2][12] = LevelState::Solved;
    progress.levels[2][13] = LevelState::Open;  // the landing of the last level opens entry 13
    int before[Progress::rebuiltColumns];
    for (int d = 1; d < Progress::rebuiltColumns; ++d) before[d] = progress.levels[2][d];
    progress.save();
    progress.load();
    for (int d = 1; d < Progress::rebuiltColumns; ++d) EXPECT_EQ(progress.levels[2][d], before[d]) << d;
}

TEST_F(CoreProgressFile, SaveThenLoadRoundTripsEveryOpenLevel) {
    for (int stage = 1; stage <= 6; ++stage) {
        for (int n = 1; n <= 13; ++n) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " n " + std::to_string(n));
            writeFile(std::to_string(stage) + "\r\n" + std::to_string(n));
            progress.load();
            progress.save();
            EXPECT_EQ(readFile(), std::to_string(stage) + "\r\n" + std::to_string(n));
        }
    }
}

TEST_F(CoreProgressFile, NewGameStartsAfreshFromAnyStage) {
    for (const char* saved : {"5\r\n3", "1\r\n4", "7\r\n0"}) {
        SCOPED_TRACE(saved);
        writeFile(saved);
        progress.load();
        progress.stage = 1;
        progress.resetChapter(1);
        progress.save();
        EXPECT_EQ(readFile(), "1\r\n1");
        progress.load();
        EXPECT_EQ(progress.levels[1][1], LevelState::Open);
        for (int d = 2; d < Progress::rebuiltColumns; ++d) EXPECT_EQ(progress.levels[1][d], LevelState::Locked);
    }
}

// Names an earlier game or another program may have left where a fixed temporary name would
// go: a link to a file elsewhere, a folder. The save goes round them and leaves them alone.
TEST_F(CoreProgressFile, PlantedTemporaryNamesNeitherRedirectNorBlockTheSave) {
    const std::string outside = folder + "-outside";
    {
        std::ofstream(outside) << "keep";
    }
    const std::string link = std::string(Progress::fileName) + ".tmp";
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    ASSERT_EQ(mkdir((std::string(Progress::fileName) + ".XXXXXX").c_str(), 0700), 0);
    writeFile("4\r\n2");
    progress.stage = 5;
    progress.resetChapter(5);
    progress.save();
    EXPECT_EQ(readFile(), "5\r\n1");
    EXPECT_EQ(readFile(outside), "keep");
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(folderNames().size(), 3u);
    std::remove(outside.c_str());
}

// A save that cannot be completed says where and why, keeps the old file and leaves no
// temporary behind. Run as root the folder's permissions do not stop a write, so the failures
// come from a file size limit (a write cut short) and from a folder where the file should be.
TEST_F(CoreProgressFile, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    progress.stage = 5;
    progress.resetChapter(5);
    const std::string path = folder + "/" + Progress::fileName;
    {
        SCOPED_TRACE("a write cut short");
        writeFile("4\r\n2");
        const std::string log = testsupport::stderrUnderFileSizeLimit(1, [&] { progress.save(); });
        EXPECT_EQ(log, "[error] Progress: could not save \"" + path + "\": cannot write: File too large\n");
        EXPECT_EQ(readFile(), "4\r\n2");
        EXPECT_EQ(folderNames(), std::set<std::string>{Progress::fileName});
    }
    {
        SCOPED_TRACE("a folder in its place");
        std::filesystem::remove(Progress::fileName);
        ASSERT_EQ(mkdir(Progress::fileName, 0700), 0);
        writeFile("inside", std::string(Progress::fileName) + "/kept");
        testing::internal::CaptureStderr();
        progress.save();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "[error] Progress: could not save \"" + path + "\": cannot replace it: Is a directory\n");
        EXPECT_EQ(readFile(std::string(Progress::fileName) + "/kept"), "inside");
        EXPECT_EQ(folderNames(), std::set<std::string>{Progress::fileName});
    }
}

// Two games saving into one folder at once: whenever the file is read it is one whole save.
TEST_F(CoreProgressFile, TwoGamesSavingAtOnceNeverTearTheFile) {
    constexpr int saves = 300;
    pid_t children[2];
    for (int g = 0; g < 2; ++g) {
        children[g] = fork();
        ASSERT_GE(children[g], 0);
        if (children[g] == 0) {
            Progress game;
            game.load();
            game.stage = g == 0 ? 2 : 6;
            game.resetChapter(game.stage);
            for (int i = 0; i < saves; ++i) game.save();
            _exit(0);
        }
    }
    int torn = 0, reads = 0;
    for (int alive = 2; alive > 0;) {
        if (const std::optional<std::string> bytes = readFile()) {
            ++reads;
            torn += *bytes != "2\r\n1" && *bytes != "6\r\n1";
        }
        alive = 0;
        for (pid_t child : children) alive += waitpid(child, nullptr, WNOHANG) == 0;
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(folderNames(), std::set<std::string>{Progress::fileName});
}

// A file that holds something but no progress (another program's, or one damaged by hand) is
// named in the log once and kept under a name of its own by the first save, which says so, where
// the save overwrote it without a word. A later save, a readable file and an empty one keep
// nothing.
TEST_F(CoreProgressFile, AnUnreadableFileIsLoggedOnceAndKeptBeforeTheFirstSave) {
    const std::string path = folder + "/" + Progress::fileName, kept = path + ".unreadable";
    const std::string keptName = std::string(Progress::fileName) + ".unreadable";
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {{"words", "not a save file"},
                          {"a stage beyond the last", "9\r\n3"},
                          {"words after a byte-order mark", "\xEF\xBB\xBF" "chapter 3"},
                          {"a hexadecimal number", "0x3"},
                          {"an exponent", "1e3\r\n2"},
                          {"blanks as far as is read", std::string(65536, ' ') + "3\r\n5"},
                          {"a stage too large for a number", "99999999999999999999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : folderNames()) std::filesystem::remove(name);
        writeFile(c.bytes);
        progress.stage = 0;
        testing::internal::CaptureStderr();
        progress.load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[warning] Progress: \"" + path +
                      "\" holds no progress that can be read; it is kept beside it when the game next saves\n");
        EXPECT_EQ(folderNames(), std::set<std::string>{Progress::fileName}) << "a load alone changes nothing";
        progress.stage = 2;
        progress.resetChapter(2);
        testing::internal::CaptureStderr();
        progress.save();
        progress.stage = 3;
        progress.resetChapter(3);
        progress.save();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[notice] Progress: kept the unreadable \"" + path + "\" as \"" + kept + "\"\n");
        EXPECT_EQ(readFile(kept), c.bytes);
        EXPECT_EQ(readFile(), "3\r\n1");
        EXPECT_EQ(folderNames(), (std::set<std::string>{Progress::fileName, keptName}));
    }

    // One kept already stays as it is; the next goes beside it.
    writeFile("another unreadable file");
    progress.load();
    progress.save();
    EXPECT_EQ(readFile(kept), std::end(cases)[-1].bytes);
    EXPECT_EQ(readFile(kept + "-2"), "another unreadable file");

    for (const char* nothing : {"", " \r\n\t", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(testing::PrintToString(nothing));
        for (const std::string& name : folderNames()) std::filesystem::remove(name);
        writeFile(nothing);
        testing::internal::CaptureStderr();
        progress.load();
        progress.save();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(folderNames(), std::set<std::string>{Progress::fileName});
    }
}

// The name an unreadable file is kept under is chosen by the save, among those free then: one
// taken since the load (by a file, a folder, a link to nowhere) stays as it is, where every save
// of the session failed with "File exists". With every name taken the save still goes ahead.
TEST_F(CoreProgressFile, AnUnreadableFileIsKeptUnderANameFreeAtTheSave) {
    const std::string path = folder + "/" + Progress::fileName;
    const std::string first = std::string(Progress::fileName) + ".unreadable", second = first + "-2";
    struct Case { const char* what; void (*take)(const std::string&); };
    const Case cases[] = {
        {"a file", [](const std::string& name) { std::ofstream(name) << "someone's"; }},
        {"a folder", [](const std::string& name) { ASSERT_EQ(mkdir(name.c_str(), 0700), 0); }},
        {"a link to nowhere", [](const std::string& name) { ASSERT_EQ(symlink("nowhere", name.c_str()), 0); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : folderNames()) std::filesystem::remove_all(name);
        writeFile("not a save file");
        progress.load();
        c.take(first);
        progress.stage = 2;
        progress.resetChapter(2);
        testing::internal::CaptureStderr();
        progress.save();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[notice] Progress: kept the unreadable \"" + path +
                                                              "\" as \"" + folder + "/" + second + "\"\n");
        EXPECT_EQ(readFile(), "2\r\n1");
        EXPECT_EQ(readFile(second), "not a save file");
        EXPECT_EQ(folderNames(), (std::set<std::string>{Progress::fileName, first, second}));
    }
    EXPECT_EQ(readlink(first.c_str(), std::vector<char>(16).data(), 16), 7) << "the link is left as it was";

    for (const std::string& name : folderNames()) std::filesystem::remove_all(name);
    writeFile("not a save file");
    progress.load();
    for (int k = 1; k <= 99; ++k) writeFile("taken", k == 1 ? first : first + "-" + std::to_string(k));
    testing::internal::CaptureStderr();
    progress.save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[warning] Progress: \"" + path + "\" cannot be kept: \"" + first + "\" to \"" + first +
                  "-99\" are all taken; the save replaces it\n");
    EXPECT_EQ(readFile(), "2\r\n1");
    EXPECT_EQ(folderNames().size(), 100u);
}

// A named pipe or a folder where the file should be: the load says so and goes on as with no
// file, where opening the pipe to read waited for ever for a writer. The pipe is no progress, so
// the next save puts a file in its place.
TEST_F(CoreProgressFile, APipeOrAFolderInItsPlaceIsNotWaitedOn) {
    const std::string path = folder + "/" + Progress::fileName;
    struct Case { const char* what; int (*make)(const char*); const char* why; };
    const Case cases[] = {{"a named pipe", [](const char* p) { return mkfifo(p, 0600); }, "not a regular file"},
                          {"a folder", [](const char* p) { return mkdir(p, 0700); }, "a folder, not a file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Progress::fileName);
        ASSERT_EQ(c.make(Progress::fileName), 0);
        progress.stage = 3;
        testing::internal::CaptureStderr();
        progress.load();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "[warning] Progress: cannot read \"" + path + "\": " + c.why + "\n");
        EXPECT_EQ(progress.stage, 3);
        expectRebuilt(3, 0);
    }
    std::filesystem::remove_all(Progress::fileName);
    ASSERT_EQ(mkfifo(Progress::fileName, 0600), 0);
    progress.save();
    struct stat st;
    ASSERT_EQ(lstat(Progress::fileName, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(readFile(), "3\r\n1");
}

TEST_F(CoreProgressFile, StageSevenLoadLeavesEveryRowSolvedAndNoRowBeyond) {
    writeFile("7\r\n13");
    progress.load();
    for (int k = 0; k < Progress::rowCount; ++k)
        for (int d = 0; d < Progress::rebuiltColumns; ++d) EXPECT_EQ(progress.levels[k][d], LevelState::Solved);
}

}  // namespace
