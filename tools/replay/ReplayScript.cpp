/*
 * Turns the text of a replay script into a list of actions in delivery order, or reports the first
 * fault with its line. parseScript clears the result and hands the text to a Parser, which splits
 * a line into fields, checks its frame against the one before and appends what the event asks for.
 * A click or key is one line but two actions: its press is added at once, and its release waits in
 * a queue until parsing reaches a later frame or the closing line. Reading succeeds only if the
 * last event is end or close, which also sets the script's last frame.
 */
#include "ReplayScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace replay {
namespace {

// The harness injects keys as the window system would report them (kit::keys).
struct KeyName {
    const char* name;
    int glfwKey;
};
constexpr KeyName keyNames[] = {
    {"space", kit::keys::Space},      {"enter", kit::keys::Enter},       {"escape", kit::keys::Escape},
    {"alt", kit::keys::LeftAlt},      {"ralt", kit::keys::RightAlt},     {"ctrl", kit::keys::LeftControl},
    {"rctrl", kit::keys::RightControl},
};

// A kit code that one physical key delivers on its own: printable keys carry their own code.
bool glfwKeyForCode(int code, int& key) {
    // Letters are folded to upper case because one physical key serves both: code 97 and code 65
    // both give key 65. A code outside these ranges leaves key untouched.
    if (code == 13) key = kit::keys::Enter;
    else if (code == 27) key = kit::keys::Escape;
    else if (code >= 32 && code <= 126) key = std::toupper(code);
    else return false;
    return true;
}

struct LineReader {
    // Split at blanks: the frame comes first, the event name second, its arguments from index 2
    // on.
    std::vector<std::string> fields;
    std::string rest;  // everything after the event name, from its first non-blank character
};

LineReader splitLine(const std::string& line) {
    LineReader r;
    std::istringstream in(line);
    std::string f;
    while (in >> f) r.fields.push_back(f);
    // The rest after FRAME and EVENT, for paths that may contain blanks.
    size_t pos = 0;
    // Each pass steps over blanks and then one word, so after two passes pos stands just behind
    // the event name. For "5 dialog /a b.txt" the rest is "/a b.txt", inner blanks kept. A line
    // that ends earlier returns with an empty rest.
    for (int field = 0; field < 2; ++field) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return r;
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return r;
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos != std::string::npos) r.rest = line.substr(pos);
    return r;
}

// Frames and coordinates are kept well inside int, so a frame's successor and a sum of two
// coordinates never overflow.
constexpr long largestNumber = 1000000000L;
// Quoted in the error messages, so their wording follows the limit.
const std::string largestText = std::to_string(largestNumber);

// Takes an optional sign and then digits alone. The characters are checked before strtol because
// strtol by itself would skip leading blanks and stop quietly at the first stray character. On
// failure out keeps its old value.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    errno = 0;
    long v = std::strtol(s.c_str(), nullptr, 10);
    // errno catches a number too long even for long, which strtol would otherwise return clamped.
    if (errno || v < -largestNumber || v > largestNumber) return false;
    out = int(v);
    return true;
}

bool parseButton(const std::string& s, int& button) {
    if (s == "left" || s == "0") button = OF_MOUSE_BUTTON_LEFT;
    else if (s == "middle" || s == "1") button = OF_MOUSE_BUTTON_MIDDLE;
    else if (s == "right" || s == "2") button = OF_MOUSE_BUTTON_RIGHT;
    else return false;
    return true;
}

bool parseKey(const std::string& s, int& key) {
    for (const KeyName& k : keyNames)
        if (s == k.name) {
            key = k.glfwKey;
            return true;
        }
    int code = 0;
    // The form "code:97" passes "97" on and ends as key 65. A bare letter such as "a" is neither a
    // name nor a code and is refused.
    return s.rfind("code:", 0) == 0 && parseInt(s.substr(5), code) && glfwKeyForCode(code, key);
}

// Holds the state of one pass over one script and writes straight into the caller's script and
// error, which must outlive it. Nothing resets that state, so a second text needs a new Parser.
class Parser {
public:
    Parser(Script& script, ScriptError& error) : script(script), error(error) {}

    bool parse(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t first = line.find_first_not_of(" \t");
            // Blank lines and remarks are skipped after being counted, so reported numbers match
            // the file, and before the closing check, so they may still follow end or close.
            if (first == std::string::npos || line[first] == '#') continue;
            if (closed) return fail(number, "nothing may follow the closing " + closingName);
            if (!parseLine(number, splitLine(line))) return false;
        }
        // Releases due after the last frame are never delivered.
        if (!closed) return fail(number, "the last line must be end or close");
        return true;
    }

private:
    Script& script;
    ScriptError& error;
    std::vector<Action> deferred;  // releases of clicks and keys, due at a later frame
    int previousFrame = 1;
    bool closed = false;
    std::string closingName;

    // Returns false so that a caller can record the fault and give up in one statement.
    bool fail(int line, const std::string& problem) {
        error.line = line;
        error.problem = problem;
        return false;
    }

    // A click's release goes before the lines the file itself has for that frame.
    void flushDeferred(int upToFrame) {
        // The partition is stable, so releases due together keep the order of their presses. After
        // a click at frame 5, a next line at frame 8 first appends the release, still marked frame
        // 6. Frames in the list therefore never decrease, which the replay loop needs, as it walks
        // the list once with a single index.
        auto due = std::stable_partition(deferred.begin(), deferred.end(),
                                         [&](const Action& a) { return a.frame <= upToFrame; });
        script.actions.insert(script.actions.end(), deferred.begin(), due);
        deferred.erase(deferred.begin(), due);
    }

    void add(Action a) { script.actions.push_back(std::move(a)); }

    Action input(int frame, int line, const kit::Event& e) {
        Action a;
        a.kind = Action::Kind::Input;
        a.frame = frame;
        a.line = line;
        a.event = e;
        return a;
    }

    bool expectArgs(int line, const LineReader& r, size_t minArgs, size_t maxArgs) {
        // Frame and event are not counted. With fewer than two fields this would wrap round, so
        // parseLine refuses such a line first.
        size_t args = r.fields.size() - 2;
        if (args < minArgs || args > maxArgs)
            return fail(line, r.fields[1] + ": wrong number of arguments");
        return true;
    }

    // Reads two neighbouring fields without checking that they exist; callers settle the argument
    // count beforehand.
    bool point(int line, const LineReader& r, size_t at, int& x, int& y) {
        if (!parseInt(r.fields[at], x) || !parseInt(r.fields[at + 1], y))
            return fail(line, r.fields[1] + ": coordinates must be integers from -" + largestText + " to " + largestText);
        return true;
    }

    bool parseLine(int line, const LineReader& r) {
        int frame = 0;
        if (!parseInt(r.fields[0], frame) || frame < 1) return fail(line, "frame must be an integer from 1 to " + largestText);
        // An equal frame is fine: several lines may act in the same frame.
        if (frame < previousFrame) return fail(line, "frames must not decrease");
        if (r.fields.size() < 2) return fail(line, "missing event");
        flushDeferred(frame);
        previousFrame = frame;
        const std::string& ev = r.fields[1];
        if (ev == "move") {
            int x, y;
            if (!expectArgs(line, r, 2, 2) || !point(line, r, 2, x, y)) return false;
            add(input(frame, line, kit::Event::move(x, y)));
        } else if (ev == "press" || ev == "release" || ev == "click") {
            bool click = ev == "click";
            // A click must name its position, while a press or release may leave it out.
            if (!expectArgs(line, r, click ? 3 : 1, 3)) return false;
            if (r.fields.size() == 4) return fail(line, ev + ": give both X and Y or neither");
            int button, x = 0, y = 0;
            if (!parseButton(r.fields[2], button)) return fail(line, ev + ": unknown button " + r.fields[2]);
            bool placed = r.fields.size() == 5;
            if (placed && !point(line, r, 3, x, y)) return false;
            auto pressAt = placed ? kit::Event::press(button, x, y) : kit::Event::press(button);
            auto releaseAt = placed ? kit::Event::release(button, x, y) : kit::Event::release(button);
            if (ev == "release") {
                add(input(frame, line, releaseAt));
            } else {
                add(input(frame, line, pressAt));
                // A click at frame 5 presses in frame 5 and releases in frame 6, so the game runs
                // a frame with the button held.
                if (click) deferred.push_back(input(frame + 1, line, releaseAt));
            }
        } else if (ev == "keydown" || ev == "keyup" || ev == "keyrepeat" || ev == "key") {
            int key;
            if (!expectArgs(line, r, 1, 1)) return false;
            if (!parseKey(r.fields[2], key)) return fail(line, ev + ": unknown key " + r.fields[2]);
            if (ev == "keyup") add(input(frame, line, kit::Event::keyUp(key)));
            else if (ev == "keyrepeat") add(input(frame, line, kit::Event::keyRepeat(key)));
            else add(input(frame, line, kit::Event::keyDown(key)));
            // The keydown branch above has already added the press for "key"; only its release is
            // left to queue.
            if (ev == "key") deferred.push_back(input(frame + 1, line, kit::Event::keyUp(key)));
        } else if (ev == "size") {
            int w, h;
            if (!expectArgs(line, r, 2, 2) || !point(line, r, 2, w, h)) return false;
            // The shared coordinate check lets negative numbers through, so they are refused here.
            // Zero is accepted.
            if (w < 0 || h < 0) return fail(line, "size: width and height must not be negative");
            add(input(frame, line, kit::Event::size(w, h)));
        } else if (ev == "fullscreen") {
            if (!expectArgs(line, r, 1, 1)) return false;
            const std::string& m = r.fields[2];
            using Mode = kit::Event::FullscreenMode;
            // An unknown word also lands on Toggle here, but the next line refuses it before mode
            // is used.
            Mode mode = m == "on" ? Mode::On : m == "off" ? Mode::Off : Mode::Toggle;
            if (m != "on" && m != "off" && m != "toggle") return fail(line, "fullscreen: expected on, off or toggle");
            add(input(frame, line, kit::Event::setFullscreen(mode)));
        } else if (ev == "memory") {
            if (!expectArgs(line, r, 0, 1)) return false;
            Action a;
            a.kind = Action::Kind::Memory;
            a.frame = frame;
            a.line = line;
            // The dash stands in for a missing label, so the printed memory line keeps the same
            // number of columns.
            a.path = r.fields.size() == 3 ? r.fields[2] : "-";
            add(a);
        } else if (ev == "dialog" || ev == "screenshot") {
            if (r.rest.empty()) return fail(line, ev + ": missing " + (ev == "dialog" ? "answer" : "file"));
            Action a;
            a.kind = ev == "dialog" ? Action::Kind::Dialog : Action::Kind::Screenshot;
            a.frame = frame;
            a.line = line;
            // Only an answer of exactly "cancel" cancels the dialog. For a screenshot the same
            // word is an ordinary file name.
            a.cancel = ev == "dialog" && r.rest == "cancel";
            a.path = a.cancel ? "" : r.rest;
            add(a);
        } else if (ev == "report" || ev == "end" || ev == "close") {
            if (!expectArgs(line, r, 0, 0)) return false;
            Action a;
            a.kind = ev == "report" ? Action::Kind::Report : ev == "end" ? Action::Kind::End : Action::Kind::Close;
            a.frame = frame;
            a.line = line;
            if (ev != "report") {
                closed = true;
                closingName = ev;
                // The replay loop runs up to this frame and no further.
                script.lastFrame = frame;
                // The close is delivered before frame F: releases due then go first.
                flushDeferred(frame);
            }
            add(a);
        } else {
            return fail(line, "unknown event " + ev);
        }
        return true;
    }
};
}  // namespace

bool parseScript(const std::string& text, Script& script, ScriptError& error) {
    // Actions from an earlier use must not mix with the new ones. After a fault the script holds
    // what was read before it, so it is only meaningful when the result is true.
    script = Script{};
    return Parser(script, error).parse(text);
}

}  // namespace replay
