#include "core/Progress.h"

Progress& getProgress() {
    static Progress progress;
    return progress;
}

void Progress::load() {}
void Progress::save() {}
void Progress::resetRowForNewGame(int) {}
int Progress::openLevelToSave() const { return 0; }
