/*
 * Writes log lines to stderr, leaving out those below a threshold taken from the environment.
 * log() checks the level first, and only for a record that passes does it build the text through
 * formatLogLine() and flush it out.
 */
#include "kit/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kit {
namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "verbose";
        case LogLevel::Notice: return "notice";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Fatal: return "fatal";
    }
    return "notice";
}

LogLevel threshold() {
    // KIT_LOG is read once, at the first log() call, so changing it later has no effect. Matching
    // is case-sensitive, and unset or unknown text means Notice.
    static const LogLevel level = [] {
        const char* env = std::getenv("KIT_LOG");
        if (!env) return LogLevel::Notice;
        if (!std::strcmp(env, "verbose")) return LogLevel::Verbose;
        if (!std::strcmp(env, "warning")) return LogLevel::Warning;
        if (!std::strcmp(env, "error")) return LogLevel::Error;
        return LogLevel::Notice;
    }();
    return level;
}

// A record is one line: line breaks inside a message (a chooser's output, a file name) are
// written as the two-character escapes.
std::string oneLine(const std::string& message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

}  // namespace

std::string formatLogLine(LogLevel level, const std::string& module, const std::string& message) {
    return std::string("[") + levelName(level) + "] " + module + ": " + oneLine(message);
}

void log(LogLevel level, const std::string& module, const std::string& message) {
    // With KIT_LOG=warning the threshold is 2: a Notice (1) is dropped, an Error (3) is written.
    if (int(level) < int(threshold())) return;
    const std::string line = formatLogLine(level, module, message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace kit
