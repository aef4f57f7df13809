#include "Report.h"

#include <fstream>
#include <sstream>

#include "app/Scene.h"
#include "app/game.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "kit/harness.h"

namespace replay {

std::string escapeSaveBytes(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

namespace {
std::string saveField() {
    std::ifstream in(kit::harness::workDir() + "/" + Progress::fileName, std::ios::binary);
    if (!in) return "none";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return escapeSaveBytes(bytes.str());
}
}  // namespace

void printReport(std::FILE* out, std::optional<int> exitStatus) {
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
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        std::fprintf(out, "row %d:", chapter);
        for (int level = 1; level <= chapterLevelCounts[chapter]; ++level)
            std::fprintf(out, " %d", progress.levels[chapter][level]);
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "save: %s\n", saveField().c_str());
    std::fflush(out);
}

}  // namespace replay
