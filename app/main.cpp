/*
 * Runs the game and returns its result as the exit code.
 */
#include "app/game.h"

int main() { return runGame(); }
