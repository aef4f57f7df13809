#pragma once
// Saving a design after the panel's save button: the save dialog, then a folder named after
// the chosen name holding the picture of the tool's result and, when the tool has them, its
// model and its drawing.
#include <string>

class Tool;

constexpr const char* saveDialogDefaultName = "default.jpg";
constexpr const char* saveDialogMessage = "Save";

// The chosen path P is used as a folder, and the files inside it take the chosen name N.
struct ExportPaths {
    std::string folder;  // P
    std::string name;    // N, the last component of P
    std::string imageFolder() const { return folder + "/Image"; }
    std::string modelFolder() const { return folder + "/3DModel"; }
    std::string drawingFolder() const { return folder + "/Vector"; }
    std::string picture() const { return imageFolder() + "/" + name + ".png"; }
    std::string model() const { return modelFolder() + "/" + name + ".obj"; }
    std::string drawing() const { return drawingFolder() + "/" + name + ".svg"; }
};

// Clears the panel's save request, asks for a name and exports into it; a cancel writes nothing.
void exportDesign(Tool& tool);

// The export itself: P and its subfolders made one level at a time, then P/Image/N.png, the
// model P/3DModel/N.obj (a textured one with mat.mtl and tile001.png beside it) and the drawing
// P/Vector/N.svg. Each file is written whole under a temporary name and then renamed, so a
// failure leaves no torn file and keeps an earlier export's; a failed export takes away the
// folders it made and left empty; every failure is logged with its path and the reason. True
// when every file was written.
bool exportDesignTo(Tool& tool, const ExportPaths& paths);
