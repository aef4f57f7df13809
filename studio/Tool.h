#pragma once
// What every studio tool offers the shell and the shared export. The shell calls setup() the
// first time the studio opens and on the panel's reset, layout() on every entry from the tools
// menu and every resize, update() and draw() every frame; draw() runs the export after the
// panel's save button.
#include <string>
#include "kit/of.h"

// The metrics a tool asks of the shared panel: header height and panel width.
enum class PanelLayout { Standard = 1, TallHeader = 2, Wide = 3 };

class Tool {
public:
    const PanelLayout panelLayout;
    const bool servesOwnReset;  // the tool clears the panel's reset request in its own update

    explicit Tool(PanelLayout panel, bool ownReset = false) : panelLayout(panel), servesOwnReset(ownReset) {}
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;
    virtual ~Tool() = default;

    // Design and view back to their starting state, laid out for the window.
    virtual void setup() = 0;
    // Laid out again for the current window; the design is kept.
    virtual void layout() = 0;
    virtual void update() = 0;
    virtual void draw() = 0;
    // Read by the shell after update() every frame: false while the full-screen preview shows.
    virtual bool pauseMenuAllowed() const { return true; }

    // The buffer the exported picture is read from.
    virtual ofFbo& resultBuffer() = 0;
    // The files an export writes beside the picture, into the chosen folder under its name.
    virtual void exportModel(const std::string& folder, const std::string& name) { (void)folder, (void)name; }
    virtual void exportDrawing(const std::string& folder, const std::string& name) { (void)folder, (void)name; }
};
