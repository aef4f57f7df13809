#pragma once
// The replay tool's script: timed input and observations, one line each, checked as a whole
// before the first frame runs.
#include <string>
#include <vector>

#include "kit/harness.h"

namespace replay {

struct Action {
    enum class Kind { Input, Dialog, Screenshot, Report, Memory, Close, End };
    Kind kind = Kind::Input;
    int frame = 0;
    int line = 0;
    kit::Event event;        // Input
    bool cancel = false;     // Dialog
    std::string path;        // Dialog answer, Screenshot file, Memory label
};

struct Script {
    std::vector<Action> actions;  // in delivery order; a click's release sits before frame F+1's own lines
    int lastFrame = 0;            // the frame of the closing end or close
};

struct ScriptError {
    int line = 0;  // 0 for an error that belongs to no line (an empty script)
    std::string problem;
};

// Returns false and fills error on the first fault.
bool parseScript(const std::string& text, Script& script, ScriptError& error);

}  // namespace replay
