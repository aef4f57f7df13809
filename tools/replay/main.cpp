/*
 * Runs replayMain as the whole program, its result the exit status, with the sanitizer hooks
 * defined here.
 */
#include "Replay.h"
#include "tools/sanitizer_defaults.h"

int main(int argc, char** argv) { return replayMain(argc, argv); }
