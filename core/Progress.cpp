#include "core/Progress.h"
#include "core/Chapters.h"
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
// every other character as one that is neither a blank nor part of a number.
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

constexpr const char* blanks = " \t\n\v\f\r";

// The next word of the text from `at`, past blanks; empty at its end.
std::string_view nextWord(const std::string& text, size_t& at) {
    const size_t start = text.find_first_not_of(blanks, at);
    if (start == std::string::npos) {
        at = text.size();
        return {};
    }
    at = std::min(text.find_first_of(blanks, start), text.size());
    return std::string_view(text).substr(start, at - start);
}

bool isWholeNumber(std::string_view word) {
    const size_t digits = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
    return word.size() > digits && word.find_first_not_of("0123456789", digits) == std::string_view::npos;
}

// A whole number's value, or none where it does not fit an int.
std::optional<int> valueOf(std::string_view number) {
    if (number[0] == '+') number.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// What a file's text holds, as load() takes it.
struct Stored {
    bool readable = false;  // a stage in 0..7, then a level or nothing
    bool nothing = false;   // blanks only: the same as no file
    int stage = 0;
    int n = 0;
};

// `cut`: the file goes on beyond the text, so a word that reaches the text's end may go on too.
Stored readStored(const std::string& text, bool cut) {
    Stored stored;
    size_t at = 0;
    const auto whole = [&](std::string_view word) { return isWholeNumber(word) && !(cut && at == text.size()); };
    const std::string_view stage = nextWord(text, at);
    if (stage.empty()) {
        stored.nothing = !cut;
        return stored;
    }
    const std::optional<int> stageValue = whole(stage) ? valueOf(stage) : std::nullopt;
    // A stage outside 0..7 describes no table.
    if (!stageValue || *stageValue < 0 || *stageValue > Progress::completedStage) return stored;
    stored.stage = *stageValue;
    const std::string_view level = nextWord(text, at);
    if (level.empty()) {
        stored.readable = !cut;
        return stored;
    }
    if (!whole(level)) return stored;
    // A level too large for a number is as far outside the row as one that fits.
    stored.n = valueOf(level).value_or(highestStoredLevel + 1);
    stored.readable = true;
    return stored;
}

// Beside the file, for an unreadable one to be kept as.
std::string keepName(int k) {
    const std::string base = std::string(Progress::fileName) + ".unreadable";
    return k == 1 ? base : base + "-" + std::to_string(k);
}
constexpr int keepNames = 99;

// A file beside the progress as a log line names it: its full path where that can be had.
std::string shownPath(const std::string& name = Progress::fileName) {
    std::error_code noPath;
    const std::filesystem::path where = std::filesystem::absolute(name, noPath);
    return noPath ? name : where.string();
}

// The name is chosen now, not at the load: one free then may be taken since.
bool keepUnreadableFile(std::string& why) {
    for (int k = 1; k <= keepNames; ++k) {
        switch (kit::keepFileAs(Progress::fileName, keepName(k), why)) {
            case kit::Keep::Kept:
                kit::log(kit::LogLevel::Notice, "Progress",
                         "kept the unreadable \"" + shownPath() + "\" as \"" + shownPath(keepName(k)) + "\"");
                return true;
            case kit::Keep::NothingThere: return true;
            case kit::Keep::NameTaken: continue;
            case kit::Keep::Failed: why = "cannot keep it as \"" + keepName(k) + "\": " + why; return false;
        }
    }
    kit::log(kit::LogLevel::Warning, "Progress",
             "\"" + shownPath() + "\" cannot be kept: \"" + keepName(1) + "\" to \"" + keepName(keepNames) +
                 "\" are all taken; the save replaces it");
    return true;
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
    if (keepUnreadable && !keepUnreadableFile(why)) {
        kit::log(kit::LogLevel::Error, "Progress", "could not save \"" + shownPath() + "\": " + why);
        return;
    }
    keepUnreadable = false;
    if (kit::replaceFile(fileName, bytes, why)) return;
    kit::log(kit::LogLevel::Error, "Progress", "could not save \"" + shownPath() + "\": " + why);
}

void Progress::load() {
    std::string bytes;
    // One byte past the limit tells a file that goes on beyond it.
    const kit::FileRead file = kit::readRegularFile(fileName, bytes, readLimit + 1);
    if (!file.read && !file.missing)
        kit::log(kit::LogLevel::Warning, "Progress", "cannot read \"" + shownPath() + "\": " + file.why);
    const bool cut = bytes.size() > readLimit;
    if (cut) bytes.resize(readLimit);
    const Stored stored = readStored(plainText(bytes), cut);
    int n = 0;
    if (stored.readable) {
        stage = stored.stage;
        n = stored.n;
    }
    // A file that holds something but no progress may still be the player's (from another
    // version, or damaged by hand): it counts as missing, and is kept aside before the first save
    // replaces it.
    keepUnreadable = file.read && !stored.readable && !stored.nothing;
    if (keepUnreadable)
        kit::log(kit::LogLevel::Warning, "Progress",
                 "\"" + shownPath() + "\" holds no progress that can be read; it is kept beside it when the " +
                     "game next saves");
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
