#pragma once
// The replay tool's report: the game's state after a frame, one field per line.
#include <cstdio>
#include <optional>
#include <string>

namespace replay {

// Save.txt's bytes with CR and LF written as the escapes \r and \n.
std::string escapeSaveBytes(const std::string& bytes);

void printReport(std::FILE* out, std::optional<int> exitStatus);

}  // namespace replay
