#include "core/Progress.h"
#include "core/Chapters.h"
#include <filesystem>
#include <sstream>
#include <string>

#include "kit/files.h"
#include "kit/replace_file.h"
#include "kit/log.h"

static_assert(Progress::rowCount == chapterCount + 1, "one progress row per chapter");

namespace {

constexpr int highestStoredLevel = Progress::rebuiltColumns - 1;  // 13

// Two small numbers; a longer file holds nothing more the game reads.
constexpr size_t readLimit = 65536;

bool hasRow(int stage) { return stage >= 0 && stage < Progress::rowCount; }

// The file as a log line names it: its full path where that can be had.
std::string shownPath() {
    std::error_code noPath;
    const std::filesystem::path where = std::filesystem::absolute(Progress::fileName, noPath);
    return noPath ? Progress::fileName : where.string();
}

}  // namespace

Progress& getProgress() {
    static Progress progress;
    return progress;
}

int Progress::openLevelToSave() const {
    if (!hasRow(stage)) return 0;
    for (int d = 1; d <= highestStoredLevel; ++d)
        if (levels[stage][d] == LevelState::Locked) return d - 1;
    // Nothing locked (chapter 2 between its last landing and its completion): keep every
    // entry open or solved on reload rather than falling back to level 1.
    return highestStoredLevel;
}

void Progress::save() {
    // Written whole beside the old file and renamed over it, so a crash or a failed write keeps
    // the old progress, and two games saving at once never interleave their bytes.
    const std::string bytes = std::to_string(stage) + "\r\n" + std::to_string(openLevelToSave());
    std::string why;
    if (kit::replaceFile(fileName, bytes, why)) return;
    kit::log(kit::LogLevel::Error, "Progress", "could not save \"" + shownPath() + "\": " + why);
}

void Progress::load() {
    int n = 0;
    std::string bytes;
    const kit::FileRead file = kit::readRegularFile(fileName, bytes, readLimit);
    if (!file.read && !file.missing)
        kit::log(kit::LogLevel::Warning, "Progress", "cannot read \"" + shownPath() + "\": " + file.why);
    std::istringstream in(bytes);
    int readStage = 0;
    if (in >> readStage) {
        if (readStage >= 0 && readStage <= completedStage) {
            stage = readStage;
            int readN = 0;
            if (!in.eof() && (in >> readN)) n = readN;
        }
        // A stage outside 0..7 describes no table: the file counts as missing.
    }
    if (n == -1) n = 1;
    if (n < 0 || n > highestStoredLevel) n = 0;

    for (int k = 0; k < rowCount; ++k) {
        for (int d = 0; d < rebuiltColumns; ++d) levels[k][d] = LevelState::Locked;
        levels[k][1] = LevelState::Open;
    }
    for (int k = 0; k < rowCount && k < stage; ++k)
        for (int d = 0; d < rebuiltColumns; ++d) levels[k][d] = LevelState::Solved;
    if (hasRow(stage)) {
        for (int d = 0; d < n; ++d) levels[stage][d] = LevelState::Solved;
        levels[stage][n] = LevelState::Open;
    }
    for (int k = 1; k < rowCount; ++k) levelCount[k] = chapterLevelCounts[k];
}

void Progress::resetChapter(int chapter) {
    if (!hasRow(chapter)) return;
    for (int d = 0; d < rebuiltColumns; ++d) levels[chapter][d] = LevelState::Locked;
    levels[chapter][1] = LevelState::Open;
}
