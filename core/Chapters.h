#pragma once
// The game's six chapters and the number of levels in each; the progress table, the shell and
// the chapters all count from here.

constexpr int chapterCount = 6;
// Chapter k's level count at k; index 0 is no chapter.
constexpr int chapterLevelCounts[chapterCount + 1] = {0, 8, 12, 7, 7, 6, 7};

inline bool isChapter(int chapter) { return chapter >= 1 && chapter <= chapterCount; }
inline bool isLevelOf(int chapter, int level) {
    return isChapter(chapter) && level >= 1 && level <= chapterLevelCounts[chapter];
}
