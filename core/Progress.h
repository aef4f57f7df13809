#pragma once
// The game's whole persistent state, rebuilt from the two numbers kept in "Save.txt".
#include <string>

namespace LevelState {
enum Value : int { Locked = -1, Open = 0, Solved = 1, JustSolved = 2 };
}

class Progress {
public:
    static constexpr int rowCount = 7;      // row 0 unused, rows 1..6 the chapters
    static constexpr int columnCount = 20;  // column 0 unused, levels from 1
    static constexpr int rebuiltColumns = 14;  // load and save touch entries 0..13 only
    static constexpr int completedStage = 7;   // every chapter done: no row of its own
    static constexpr const char* fileName = "Save.txt";

    int stage = 0;
    int levels[rowCount][columnCount] = {};
    int levelCount[rowCount] = {};
    // Whether the next save first keeps the "Save.txt" that load() found but could not read,
    // under a name beside it that is free at that moment, so the player's file is never lost to
    // a save.
    bool keepUnreadable = false;

    // Reads "Save.txt" as plain text, UTF-8 (with or without a byte-order mark) or UTF-16 with a
    // byte-order mark: the stage and the open level, each a whole decimal number, blanks before
    // and between; what follows them is not read. A file holding something else in their place
    // (a word, "0x3", "1e3"), or whose numbers lie beyond what is read of a long file, cannot be
    // read, and is kept.
    void load();
    void save();

    // Level 1 open and the rest locked, as a fresh game shows the chapter. New Game calls it for
    // chapter 1 before its save, so a new game starts afresh whatever the stage was.
    void resetChapter(int chapter);
    // The n that save() would write for the current stage.
    int openLevelToSave() const;
};

Progress& getProgress();
