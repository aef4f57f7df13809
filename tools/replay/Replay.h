#pragma once
// The replay tool's whole run, from its command line to its exit status: main() is this alone,
// and a test may run it in its own process.
int replayMain(int argc, char** argv);
