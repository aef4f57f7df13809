#pragma once
// The replay tool's report: the game's state after a frame, one field per line.
#include <cstdio>
#include <optional>
#include <string>

namespace replay {

// Save.txt's bytes on one line: CR and LF as the escapes \r and \n, a backslash doubled, any
// other control or non-ASCII byte as \xHH.
std::string escapeSaveBytes(const std::string& bytes);

// The report's save field for the file at `path`: its first bytes escaped, with the file's size
// after them when it holds more; "none" when it is missing or anything but a regular file.
constexpr long saveFieldLimit = 64;
std::string saveFieldOf(const std::string& path);

// A `report` event's block, or the run's final one, which adds the frame check's counts.
enum class Block { Interim, Final };
// Prints the report and flushes it. False when it could not be written whole, errno then saying
// why.
bool printReport(std::FILE* out, std::optional<int> exitStatus, Block block);

}  // namespace replay
