/*
 * Reads stamp patterns from a text file into fixed slots and makes one further stamp, a single
 * cell, in code. loadTemplates clears the slots, reads a bounded number of bytes and hands them to
 * readTemplates, which takes them strictly by position. A wrong character doesn't stop the read:
 * it is counted in a TemplateRead, and problems() turns those counts into the text of a single
 * warning.
 */
#include "studio/GridTemplates.h"

#include <sstream>
#include <string>

#include "kit/files.h"
#include "kit/log.h"

namespace {
const char* const logModule = "gridPatterns";
constexpr int singleCell = 5;
// A file of every slot takes about 10 KB; one far longer is read only this far.
constexpr size_t templateReadLimit = size_t(1) << 20;

// One character of the file, a CR LF pair counting as its LF.
int nextCharacter(std::istream& in) {
    int c = in.get();
    // A CR without an LF after it is returned as it is and takes up a place in the record.
    if (c == '\r' && in.peek() == '\n') c = in.get();
    return c;
}
}  // namespace

void GridTemplate::clear() {
    for (auto& column : cells)
        for (int& c : column) c = 0;
}

// The range test comes first because callers pass positions well outside the array.
bool GridTemplate::covers(int u, int v) const {
    if (u < 1 || v < 1 || u > templatePatternSide || v > templatePatternSide) return false;
    return cells[u][v] != 0;
}

std::string TemplateRead::problems() const {
    // A file that couldn't be read is logged by loadTemplates itself.
    if (!opened) return "";
    std::string text;
    auto add = [&](const std::string& what) { text += (text.empty() ? "" : "; ") + what; };
    if (records == 0) add("no record in it");
    if (strayCharacters > 0) add(std::to_string(strayCharacters) + " characters other than 0 and 1 were skipped");
    if (outOfStep > 0) add(std::to_string(outOfStep) + " records not 100 characters long");
    if (cutShort) add("the last record is cut short");
    if (moreThanSlots) add("records past the " + std::to_string(fileTemplateSlots) + "th have no slot");
    return text;
}

TemplateRead readTemplates(std::istream& in, GridTemplate (&slots)[templateSlotCount]) {
    TemplateRead read;
    read.opened = true;
    for (int r = 0; r < fileTemplateSlots; ++r) {
        int c = nextCharacter(in);
        if (c == EOF) break;
        ++read.records;
        for (int i = 0; i < recordLength; ++i) {
            if (i > 0) c = nextCharacter(in);
            if (c == EOF) {
                read.cutShort = true;
                break;
            }
            // Character 37 of a record goes to cell [4][8]: 37 / 10 + 1 and 37 % 10 + 1.
            if (c == '0' || c == '1')
                slots[r].cells[i / templatePatternSide + 1][i % templatePatternSide + 1] = c - '0';
            else
                ++read.strayCharacters;
        }
        if (read.cutShort) break;
        // The last record may end the file without a line end.
        const int lineEnd = nextCharacter(in);
        if (lineEnd != '\n' && lineEnd != EOF) ++read.outOfStep;
    }
    // Blank lines after the last slot's record are no surplus.
    if (!read.cutShort && read.records == fileTemplateSlots) {
        int c;
        while ((c = nextCharacter(in)) == '\n') {}
        read.moreThanSlots = c != EOF;
    }
    GridTemplate& single = slots[singleCellSlot];
    single.clear();
    single.cells[singleCell][singleCell] = 1;
    return read;
}

TemplateRead loadTemplates(const std::string& path, GridTemplate (&slots)[templateSlotCount]) {
    // Must come before the read, which leaves a cell alone where its character is stray or absent.
    for (GridTemplate& t : slots) t.clear();
    std::string bytes;
    const kit::FileRead file = kit::readRegularFile(path, bytes, templateReadLimit);
    TemplateRead read;
    if (file.read) {
        std::istringstream in(bytes);
        read = readTemplates(in, slots);
    } else {
        // readTemplates didn't run here, so its single-cell stamp is made by hand.
        GridTemplate& single = slots[singleCellSlot];
        single.cells[singleCell][singleCell] = 1;
        kit::log(kit::LogLevel::Warning, logModule,
                 "couldn't read \"" + path + "\": " + file.why + "; the stamp patterns are empty");
        return read;
    }
    const std::string problems = read.problems();
    if (!problems.empty())
        kit::log(kit::LogLevel::Warning, logModule,
                 "\"" + path + "\": " + problems + "; read " + std::to_string(read.records) + " patterns");
    return read;
}
