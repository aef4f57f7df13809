// The replay tool's script reader: what each line becomes, and which lines are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/replay/Report.h"
#include "tools/replay/ReplayScript.h"

namespace {

using replay::Action;
using Type = kit::Event::Type;

// Returns a value, so it can only use EXPECT: the ASSERT macros need a void function. A refused
// script is still returned, which is why the tests check the action count before they index.
replay::Script parsed(const std::string& text) {
    replay::Script script;
    replay::ScriptError error;
    EXPECT_TRUE(replay::parseScript(text, script, error)) << error.line << ": " << error.problem;
    return script;
}

TEST(ReplayScript, RefusesFaultyLinesNamingTheLine) {
    struct Case { const char* text; int line; const char* problemPart; };
    const Case cases[] = {
        {"", 0, "last line"},
        {"1 move 1 2\n", 1, "last line"},
        {"0 end\n", 1, "frame"},
        {"x end\n", 1, "frame"},
        {"# note\n\n5 move 1 2\n4 end\n", 4, "decrease"},
        {"1 jump\n2 end\n", 1, "unknown event"},
        {"1 move 1\n2 end\n", 1, "arguments"},
        {"1 move 1 y\n2 end\n", 1, "integers"},
        {"1 press thumb\n2 end\n", 1, "button"},
        {"1 press left 5\n2 end\n", 1, "X and Y"},
        {"1 click left\n2 end\n", 1, "arguments"},
        {"1 keydown shift\n2 end\n", 1, "key"},
        {"1 keydown code:1281\n2 end\n", 1, "key"},
        {"1 size -1 5\n2 end\n", 1, "negative"},
        {"1 fullscreen sideways\n2 end\n", 1, "fullscreen"},
        {"1 screenshot\n2 end\n", 1, "file"},
        {"1 end now\n", 1, "arguments"},
        {"1 memory a b\n2 end\n", 1, "arguments"},
        {"1 end\n2 move 1 2\n", 2, "follow"},
        {"3\n4 end\n", 1, "missing event"},
        // Numbers beyond the limits, which the messages state.
        {"1000000001 end\n", 1, "frame must be an integer from 1 to 1000000000"},
        {"1 move 1000000001 2\n2 end\n", 1, "coordinates must be integers from -1000000000 to 1000000000"},
        {"1 click left 5 -99999999999999999999\n2 end\n", 1, "from -1000000000 to 1000000000"},
    };
    // Script and error are made afresh for each case, so no result carries over from the refusal
    // before it.
    for (const Case& c : cases) {
        replay::Script script;
        replay::ScriptError error;
        EXPECT_FALSE(replay::parseScript(c.text, script, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        // Only a part of the message is matched, so the rest of its wording may change freely.
        EXPECT_NE(error.problem.find(c.problemPart), std::string::npos) << c.text << " -> " << error.problem;
    }
}

// Four lines become five actions, because the click splits in two: press left at 10, release left
// at 11, press right at 11, move at 11, end at 12.
TEST(ReplayScript, AClickReleasesBeforeTheNextFramesOwnLines) {
    replay::Script s = parsed("10 click left 5 6\n11 press right\n11 move 7 8\n12 end\n");
    ASSERT_EQ(s.actions.size(), 5u);
    EXPECT_EQ(s.actions[0].event.type, Type::Press);
    EXPECT_EQ(s.actions[0].frame, 10);
    EXPECT_TRUE(s.actions[0].event.hasPosition);
    EXPECT_EQ(s.actions[1].event.type, Type::Release);
    EXPECT_EQ(s.actions[1].frame, 11);
    // The button tells the click's own release apart from the right press that shares frame 11.
    EXPECT_EQ(s.actions[1].event.button, OF_MOUSE_BUTTON_LEFT);
    EXPECT_EQ(s.actions[2].event.button, OF_MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(s.actions[3].event.type, Type::Move);
    EXPECT_EQ(s.actions[4].kind, Action::Kind::End);
    EXPECT_EQ(s.lastFrame, 12);
}

// The tap at frame 4 becomes KeyDown, then KeyUp ahead of the close on frame 5. The script has no
// "end" line, so a close may also finish one.
TEST(ReplayScript, AKeyTapReleasesOneFrameLaterAndBeforeAClose) {
    replay::Script s = parsed("4 key escape\n5 close\n");
    ASSERT_EQ(s.actions.size(), 3u);
    EXPECT_EQ(s.actions[0].event.type, Type::KeyDown);
    EXPECT_EQ(s.actions[1].event.type, Type::KeyUp);
    EXPECT_EQ(s.actions[1].event.glfwKey, s.actions[0].event.glfwKey);
    EXPECT_EQ(s.actions[2].kind, Action::Kind::Close);
}

// Extra blanks before a path and the carriage return after it are dropped, while blanks inside it
// stay. The bare word "cancel" dismisses the dialog; a file of that name is written "./cancel".
TEST(ReplayScript, PathsRunToTheEndOfTheLine) {
    replay::Script s = parsed("3 dialog  out/my design (2)\r\n3 dialog cancel\n3 dialog ./cancel\n"
                              "4 screenshot shots/a b.png\r\n4 end\r\n");
    ASSERT_EQ(s.actions.size(), 5u);
    EXPECT_EQ(s.actions[0].path, "out/my design (2)");
    EXPECT_FALSE(s.actions[0].cancel);
    EXPECT_TRUE(s.actions[1].cancel);
    EXPECT_EQ(s.actions[2].path, "./cancel");
    EXPECT_EQ(s.actions[3].path, "shots/a b.png");
}

TEST(ReplayScript, AMemoryLineKeepsItsLabel) {
    replay::Script s = parsed("3 memory hub\n3 memory\n4 end\n");
    ASSERT_EQ(s.actions.size(), 3u);
    EXPECT_EQ(s.actions[0].kind, Action::Kind::Memory);
    EXPECT_EQ(s.actions[0].path, "hub");
    // A memory line without a label gets "-" in the same field.
    EXPECT_EQ(s.actions[1].path, "-");
}

// Codes are translated, not passed through: 13 gives Enter's 257, and 97, a lower-case a, gives 65
// because GLFW has one token per letter key.
TEST(ReplayScript, KeyNamesAndCodesBecomeTheKeysThatDeliverThem) {
    struct Case { const char* key; int glfwKey; };
    // GLFW's tokens: Escape 256, Enter 257, left Ctrl 341, left Alt 342, right Ctrl 345, right Alt 346.
    const Case cases[] = {{"space", 32},  {"enter", 257},  {"escape", 256},  {"alt", 342},     {"ralt", 346},
                          {"ctrl", 341},  {"rctrl", 345},  {"code:13", 257}, {"code:65", 65},  {"code:97", 65}};
    for (const Case& c : cases) {
        replay::Script s = parsed(std::string("1 keyrepeat ") + c.key + "\n1 end\n");
        ASSERT_FALSE(s.actions.empty());
        EXPECT_EQ(s.actions[0].event.type, Type::KeyRepeat) << c.key;
        EXPECT_EQ(s.actions[0].event.glfwKey, c.glfwKey) << c.key;
    }
}

// The last input passes its length, 10, because a plain literal would stop at the zero byte. A
// backslash is itself doubled, so a real one cannot be read as an escape.
TEST(ReplayReport, SaveBytesShowLineEndsAsEscapes) {
    EXPECT_EQ(replay::escapeSaveBytes("3\r\n2"), "3\\r\\n2");
    EXPECT_EQ(replay::escapeSaveBytes(""), "");
    // Nothing a file holds can end the report's line or pass for another field.
    EXPECT_EQ(replay::escapeSaveBytes(std::string("a\\b\0\x1b[2J\xff\x7f", 10)), "a\\\\b\\x00\\x1b[2J\\xff\\x7f");
}

// Whatever a script or a planted file leaves at the save's name, the field stays one short line.
TEST(ReplayReport, SaveFieldShowsOnlyARegularFileAndIsBounded) {
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/replay-report-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    auto write = [&](const std::string& name, const std::string& bytes) {
        // Binary mode keeps "\r\n" as written, and the temporary stream closes at the end of the
        // statement, so the bytes are on disk before they are read.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    };
    write("plain", "2\r\n3");
    write("long", std::string(1000, '7'));
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
    // The link leads to a readable regular file, so "none" shows that links are not followed.
    ASSERT_EQ(symlink((dir + "/plain").c_str(), (dir + "/link").c_str()), 0);
    // Opening a pipe for reading normally blocks until a writer comes, so a careless open would
    // hang here.
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string field;
    };
    // The long file keeps its first saveFieldLimit characters, followed by the full size of 1000
    // bytes.
    const Case cases[] = {
        {"plain", "2\\r\\n3"},
        {"long", std::string(size_t(replay::saveFieldLimit), '7') + " ... (1000 bytes)"},
        {"missing", "none"},
        {"folder", "none"},
        {"link", "none"},
        {"pipe", "none"},  // and the report does not wait for a writer
    };
    for (const Case& c : cases) EXPECT_EQ(replay::saveFieldOf(dir + "/" + c.name), c.field) << c.name;
    std::filesystem::remove_all(dir);
}

}  // namespace
