/*
 * Moves a level's progress entry to JustSolved, at hand-back or when a chapter calls for it, and
 * takes the pen off its parent.
 */
#include "chapters/PlayScreen.h"

#include "core/Chapters.h"
#include "core/Pen.h"
#include "core/Progress.h"

void PlayScreen::handBack() {
    if (solvedRule.whenHandedBack) markJustSolved(progressLevel);
}

bool PlayScreen::levelInRange(int n) const { return isLevelOf(chapter, n); }

void PlayScreen::detachPen(Pen1& pen) {
    if (pen.parent) pen.parent->removeChild(&pen);
    pen.parent = nullptr;
}

void PlayScreen::markJustSolved(int solvedLevel) {
    int& state = getProgress().levels[chapter][solvedLevel];
    // A solved level played again keeps its entry: Solved never drops back to JustSolved.
    if (state == LevelState::Solved) return;
    if (solvedRule.onlyOpenLevels && state != LevelState::Open) return;
    state = LevelState::JustSolved;
}
