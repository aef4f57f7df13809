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

// Unicode's white space beyond ASCII, and the byte-order mark: blanks an editor may leave
// before or between the numbers.
bool isWideBlank(char32_t c) {
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The numbers as an editor may have stored them: UTF-8 with or without a byte-order mark, or
// UTF-16 with one, either way round. ASCII stays as it is, a wide blank reads as a space, and
// every other character as one that ends a number.
std::string plainText(const std::string& bytes) {
    const auto at = [&](size_t i) { return char32_t(static_cast<unsigned char>(bytes[i])); };
    std::string text;
    const auto put = [&](char32_t c) { text += c < 0x80 ? char(c) : isWideBlank(c) ? ' ' : '?'; };
    const bool little = bytes.rfind("\xFF\xFE", 0) == 0, big = bytes.rfind("\xFE\xFF", 0) == 0;
    if (little || big) {
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) put(little ? at(i) | at(i + 1) << 8 : at(i) << 8 | at(i + 1));
        return text;
    }
    for (size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; i < bytes.size();) {
        const char32_t lead = at(i);
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool whole = length > 0 && i + length <= bytes.size();
        for (size_t k = 1; whole && k < length; ++k) {
            whole = (at(i + k) & 0xC0) == 0x80;
            c = c << 6 | (at(i + k) & 0x3F);
        }
        put(whole ? c : U'?');
        i += whole ? length : 1;
    }
    return text;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos; }

// The first name beside the file that holds nothing yet, for an unreadable file to be kept as.
std::string freeKeepName() {
    const std::string base = std::string(Progress::fileName) + ".unreadable";
    for (int k = 1; k <= 99; ++k) {
        const std::string name = k == 1 ? base : base + "-" + std::to_string(k);
        std::error_code absent;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, absent))) return name;
    }
    return "";
}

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
    if (!unreadableKeptAs.empty()) {
        if (!kit::keepFileAs(fileName, unreadableKeptAs, why)) {
            kit::log(kit::LogLevel::Error, "Progress",
                     "could not save \"" + shownPath() + "\": cannot keep it as \"" + unreadableKeptAs + "\": " + why);
            return;
        }
        unreadableKeptAs.clear();
    }
    if (kit::replaceFile(fileName, bytes, why)) return;
    kit::log(kit::LogLevel::Error, "Progress", "could not save \"" + shownPath() + "\": " + why);
}

void Progress::load() {
    int n = 0;
    std::string bytes;
    const kit::FileRead file = kit::readRegularFile(fileName, bytes, readLimit);
    if (!file.read && !file.missing)
        kit::log(kit::LogLevel::Warning, "Progress", "cannot read \"" + shownPath() + "\": " + file.why);
    const std::string text = plainText(bytes);
    std::istringstream in(text);
    int readStage = 0;
    bool stageRead = false;
    if (in >> readStage) {
        if (readStage >= 0 && readStage <= completedStage) {
            stage = readStage;
            stageRead = true;
            int readN = 0;
            if (!in.eof() && (in >> readN)) n = readN;
        }
        // A stage outside 0..7 describes no table: the file counts as missing.
    }
    // A file that holds something but no stage may still be the player's (from another version,
    // or damaged by hand): it is kept aside before the first save replaces it.
    unreadableKeptAs.clear();
    if (file.read && !stageRead && !isBlank(text)) {
        unreadableKeptAs = freeKeepName();
        kit::log(kit::LogLevel::Warning, "Progress",
                 "\"" + shownPath() + "\" holds no progress that can be read; " +
                     (unreadableKeptAs.empty() ? "the next save replaces it"
                                               : "it is kept as \"" + unreadableKeptAs + "\" when the game next saves"));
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
