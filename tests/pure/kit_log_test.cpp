// The console log: one "[level] module: message" record per line on stderr, and its threshold.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "kit/log.h"

namespace {

using kit::LogLevel;

// The table pairs each of the five levels with its lowercase name in the brackets. An empty
// message still gets the colon and the space after it, so the line ends in a blank.
TEST(LogFormat, LevelModuleMessage) {
    struct Case {
        LogLevel level;
        const char* module;
        const char* message;
        const char* line;
    };
    const Case cases[] = {
        {LogLevel::Verbose, "ofSystemSaveDialog", "chooser said hi", "[verbose] ofSystemSaveDialog: chooser said hi"},
        {LogLevel::Notice, "ofSoundPlayer", "no audio device; sounds are silent",
         "[notice] ofSoundPlayer: no audio device; sounds are silent"},
        {LogLevel::Warning, "kit", "dt above 0.05 s", "[warning] kit: dt above 0.05 s"},
        {LogLevel::Error, "ofShader", "begin(): couldn't begin, shader not loaded",
         "[error] ofShader: begin(): couldn't begin, shader not loaded"},
        {LogLevel::Fatal, "kit", "no display", "[fatal] kit: no display"},
        {LogLevel::Error, "ofImage", "", "[error] ofImage: "},
        // A record stays one line whatever the message holds.
        {LogLevel::Warning, "ofSystemSaveDialog", "refused \"/a\nb\r\"", "[warning] ofSystemSaveDialog: refused \"/a\\nb\\r\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(kit::formatLogLine(c.level, c.module, c.message), c.line);
    }
}

TEST(LogOutput, GoesToStderrOnlyAndIsNeverAFormat) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The text holds conversion specifiers with no arguments behind them. If it were passed on as
    // a printf format, %s and %n would use arguments that don't exist, so the record has to come
    // out character for character.
    kit::log(LogLevel::Error, "ofImage", "loadImage(): couldn't load \"100%s %n %d.png\"");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "[error] ofImage: loadImage(): couldn't load \"100%s %n %d.png\"\n");
    EXPECT_EQ(out, "");
}

// Which of the five levels reach stderr under a given KIT_LOG, as a bit mask (bit 0 verbose).
// Run in a fresh process, since the threshold is read once.
int levelsShownUnder(const char* setting) {
    if (setting) {
        setenv("KIT_LOG", setting, 1);
    } else {
        unsetenv("KIT_LOG");
    }
    char path[] = "/tmp/kit-log-XXXXXX";
    const int fd = mkstemp(path);
    // 64 lies above 31, the largest five-bit mask, so a failed set-up can't be mistaken for a set
    // of levels.
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) return 64;
    const LogLevel levels[] = {LogLevel::Verbose, LogLevel::Notice, LogLevel::Warning, LogLevel::Error,
                               LogLevel::Fatal};
    for (LogLevel level : levels) kit::log(level, "kit", "level " + std::to_string(int(level)));
    // Opening by path gives a read position of its own at the start of the file, while the
    // descriptor shared with stderr stands at the end. The open stream keeps the data readable
    // after unlink().
    FILE* in = fopen(path, "r");
    unlink(path);
    if (!in) return 64;
    int mask = 0;
    char line[256];
    while (fgets(line, sizeof line, in)) {
        const std::string s = line;
        const auto at = s.find("level ");
        // "level " is six characters long, so at + 6 is the digit: "level 2" sets 1 << 2, or
        // 0b00100.
        if (at != std::string::npos) mask |= 1 << (s[at + 6] - '0');
    }
    fclose(in);
    return mask;
}

TEST(LogThreshold, KitLogChoosesTheLowestLevelShown) {
    // The threadsafe style runs the test binary again for each death test. A plain fork would
    // inherit a threshold already read by an earlier log call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* setting;
        int shown;
    };
    // Unset and unrecognised settings both fall back to notice.
    const Case cases[] = {
        {nullptr, 0b11110},     {"verbose", 0b11111}, {"notice", 0b11110},
        {"warning", 0b11100},   {"error", 0b11000},   {"nonsense", 0b11110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        // The mask travels back as the exit status, which has room for it in its eight bits. The
        // empty pattern accepts whatever the child wrote to stderr.
        EXPECT_EXIT(_exit(levelsShownUnder(c.setting)), testing::ExitedWithCode(c.shown), "");
    }
}

}  // namespace
