#pragma once
// The grid tool's stamp patterns: 10 x 10 cell patterns read from "KufficScripts.txt" in the
// working folder, one record per slot, and the single-cell stamp the code makes itself.
#include <istream>
#include <string>

constexpr const char* gridPatternFile = "KufficScripts.txt";
constexpr int templateSlotCount = 101;
constexpr int fileTemplateSlots = 100;  // slots 0 to 99 take the file's records in order
constexpr int singleCellSlot = 100;
constexpr int templatePatternSide = 10;
constexpr int recordLength = templatePatternSide * templatePatternSide;

// Indexed [x][y]; the pattern fills 1 to 10 on both axes inside a border that stays clear.
struct GridTemplate {
    int cells[templatePatternSide + 2][templatePatternSide + 2] = {};
    void clear();
    // The cell [u][v] of the pattern, clear for anything outside 1 to 10.
    bool covers(int u, int v) const;
};

// What a read made of a pattern file.
struct TemplateRead {
    bool opened = false;
    int records = 0;        // records begun, at most the file slots
    int strayCharacters = 0;  // characters other than '0' and '1' in a record's places
    int outOfStep = 0;      // records whose line-end place held something else
    bool cutShort = false;  // the file ended inside a record
    bool moreThanSlots = false;  // records beyond the last slot, left unread
    // One line for the log, or empty when the file was as it should be.
    std::string problems() const;
};

// Reads the records of a pattern file into slots 0 to 99, character by character: a record is
// 100 characters '0' or '1' and one line end, LF or CR LF. Any other character leaves its cell
// as it was, the line-end place is dropped whatever it holds, and a record of the wrong length
// shifts the records after it. Slot 100 becomes the single-cell stamp.
TemplateRead readTemplates(std::istream& in, GridTemplate (&slots)[templateSlotCount]);
// The same from a file: every slot cleared first, a missing file leaving them so. A problem is
// logged once.
TemplateRead loadTemplates(const std::string& path, GridTemplate (&slots)[templateSlotCount]);
