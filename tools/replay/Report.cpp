/*
 * Prints the game's state as plain text lines: scene, level, input, counters, progress by chapter
 * and the start of the save file. printReport gathers the values from the game and the harness,
 * and takes the save line from saveFieldOf, which escapes the file's bytes so that they stay on
 * one line. The result tells the caller whether the text really reached the stream.
 */
#include "Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/Scene.h"
#include "app/game.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "kit/harness.h"

namespace replay {

std::string escapeSaveBytes(const std::string& bytes) {
    std::string out;
    // Taken as unsigned, so byte 0xe9 prints as \xe9 and not as a sign-extended, longer number.
    for (unsigned char c : bytes) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c >= 0x7f) {
            // Room for the backslash, the x, two digits and the closing null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else out += char(c);
    }
    return out;
}

std::string saveFieldOf(const std::string& path) {
    // Opened without following a link or waiting on a pipe, then looked at: only a regular file
    // is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // "none" covers a file that can't be opened, isn't regular or can't be read; an empty file
    // gives an empty field instead.
    if (fd < 0) return "none";
    struct stat st;
    std::string bytes(size_t(saveFieldLimit), '\0');
    ssize_t got = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = pread(fd, &bytes[0], bytes.size(), 0);
    close(fd);
    if (got < 0) return "none";
    bytes.resize(size_t(got));
    std::string field = escapeSaveBytes(bytes);
    // The file is longer than the part read, so its full size is added.
    if (st.st_size > got) field += " ... (" + std::to_string(st.st_size) + " bytes)";
    return field;
}

bool printReport(std::FILE* out, std::optional<int> exitStatus, Block block) {
    const InputState& in = getInputState();
    const Progress& progress = getProgress();
    std::fprintf(out, "frame %ld\n", kit::harness::frame());
    std::fprintf(out, "scene %d\n", currentScene());
    std::fprintf(out, "level %d\n", currentPlayLevel());
    std::fprintf(out, "input left %d right %d alt %d ctrl %d space %d escape %d enter %d\n", in.leftDown,
                 in.rightDown, in.altDown, in.ctrlDown, in.spaceDown, in.escapeDown, in.enterDown);
    std::fprintf(out, "mouse %d %d\n", in.mouseXInt, in.mouseYInt);
    if (exitStatus) std::fprintf(out, "exit %d\n", *exitStatus);
    else std::fprintf(out, "exit none\n");
    std::fprintf(out, "gl-errors %d\n", kit::harness::glErrorCount());
    std::fprintf(out, "dialogs %d\n", kit::harness::dialogCalls());
    std::fprintf(out, "stage %d\n", progress.stage);
    // Chapters and levels both count from 1.
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        std::fprintf(out, "row %d:", chapter);
        for (int level = 1; level <= chapterLevelCounts[chapter]; ++level)
            std::fprintf(out, " %d", progress.levels[chapter][level]);
        std::fprintf(out, "\n");
    }
    const std::string save = saveFieldOf(kit::harness::workDir() + "/" + Progress::fileName);
    std::fprintf(out, "save: %s\n", save.c_str());
    if (block == Block::Final) {
        std::fprintf(out, "frames-checked %d\n", kit::harness::framesChecked());
        std::fprintf(out, "frames-mismatched %zu\n", kit::harness::frameMismatches().size());
    }
    // Flushing brings a full disk to light here, and ferror catches a write that failed earlier.
    return std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace replay
