#pragma once
// The sanitizer build's settings, so that its programs run as they are, with no ASAN_OPTIONS set
// by hand. Include this in exactly one file of each program (it defines the hooks the sanitizer
// runtime looks for); in the normal build the functions are never called.
// Leak checks are off: Mesa, fontconfig and Pango keep allocations for the life of the process.
// A report still stops the program with a failing status.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
