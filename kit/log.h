#pragma once
// The kit's console log: "[level] module: message" on stderr.
#include <string>

namespace kit {
enum class LogLevel { Verbose = 0, Notice = 1, Warning = 2, Error = 3, Fatal = 4 };
void log(LogLevel level, const std::string& module, const std::string& message);
std::string formatLogLine(LogLevel level, const std::string& module, const std::string& message);
}  // namespace kit
