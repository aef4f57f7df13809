#include "studio/DesignExport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/of.h"
#include "studio/ExportFormats.h"
#include "studio/Tool.h"
#include "studio/ToolPanel.h"

namespace {
const char* const logModule = "exportDesign";
constexpr int temporaryAttempts = 100;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

void logFailure(const std::string& what, const std::string& path, const std::string& reason) {
    kit::log(kit::LogLevel::Error, logModule, "couldn't " + what + " " + quoted(path) + ": " + reason);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folders an export made, so that a failed one takes away those it left empty.
using MadeFolders = std::vector<std::string>;

// One level, as the export has always made its folders; one that already exists is fine.
bool makeFolder(const std::string& path, MadeFolders& made) {
    if (kit::makeFolder(path)) {
        made.push_back(path);
        return true;
    }
    const int err = errno;
    if (isFolder(path)) return true;
    logFailure("make the folder", path, err == EEXIST ? "a file of that name is in the way" : std::strerror(err));
    return false;
}

// A sibling of `path` that did not exist, made empty and exclusively (so never through a link
// someone left there), keeping the file's extension for the picture encoder. Its name does not
// grow with the file's, so every name that fits as the file fits as its temporary too.
bool makeTemporaryBeside(const std::string& path, std::string& temporary) {
    const auto slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1), file = path.substr(slash + 1);
    const auto dot = file.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : file.substr(dot);
    int err = 0;
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temporary = folder + ".part" + std::to_string(getpid()) + "-" + std::to_string(attempt) + extension;
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return true;
        }
        err = errno;
        if (err != EEXIST) break;
    }
    logFailure("write", path, std::strerror(err));
    return false;
}

bool moveIntoPlace(const std::string& temporary, const std::string& path) {
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    logFailure("write", path, std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
}

bool writeText(const std::string& path, const std::string& text) {
    std::string temporary;
    if (!makeTemporaryBeside(path, temporary)) return false;
    int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool written = fd >= 0;
    int err = errno;
    for (size_t done = 0; written && done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            written = false;
        } else {
            done += size_t(n);
        }
    }
    if (fd >= 0 && close(fd) != 0 && written) {
        err = errno;
        written = false;
    }
    if (!written) {
        logFailure("write", path, std::strerror(err));
        std::remove(temporary.c_str());
        return false;
    }
    return moveIntoPlace(temporary, path);
}

bool writePicture(ofImage& picture, const std::string& path) {
    if (picture.getWidth() <= 0 || picture.getHeight() <= 0) {
        logFailure("write", path, "the picture is empty");
        return false;
    }
    std::string temporary;
    if (!makeTemporaryBeside(path, temporary)) return false;
    // The log names the file the player chose, with the reason (a full disk, above all), where
    // the kit's own line would name the temporary.
    std::string why;
    if (!picture.saveImage(temporary, why)) {
        logFailure("write", path, why);
        std::remove(temporary.c_str());
        return false;
    }
    return moveIntoPlace(temporary, path);
}

bool hasControlCharacter(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// The dialog refuses these already; a name from anywhere else gets the same checks.
bool isUsableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           !hasControlCharacter(name);
}
}  // namespace

void exportDesign(Tool& tool) {
    getToolPanel().saveRequested = false;
    ofFileDialogResult chosen = ofSystemSaveDialog(saveDialogDefaultName, saveDialogMessage);
    if (!chosen.bSuccess) return;
    exportDesignTo(tool, ExportPaths{chosen.getPath(), chosen.getName()});
}

bool exportDesignTo(Tool& tool, const ExportPaths& paths) {
    if (!isUsableName(paths.name) || hasControlCharacter(paths.folder)) {
        kit::log(kit::LogLevel::Warning, logModule, "refused the name " + quoted(paths.name));
        return false;
    }
    // Nothing can be written when the chosen folder cannot be made.
    MadeFolders made;
    if (!makeFolder(paths.folder, made)) return false;

    bool allWritten = true;
    ofPixels pixels;
    tool.result.readToPixels(pixels);
    ofImage picture;
    picture.setFromPixels(pixels);
    allWritten &= makeFolder(paths.imageFolder(), made) && writePicture(picture, paths.picture());

    ObjModel model;
    if (tool.writeModel(model)) {
        bool ready = makeFolder(paths.modelFolder(), made);
        if (ready && model.texture)
            allWritten &= writePicture(*model.texture, paths.modelFolder() + "/" + modelTextureFileName);
        allWritten &= ready && writeText(paths.model(), model.text());
        if (ready && model.texture)
            allWritten &= writeText(paths.modelFolder() + "/" + materialFileName, materialText);
    }

    SvgDrawing drawing;
    if (tool.writeDrawing(drawing))
        allWritten &= makeFolder(paths.drawingFolder(), made) && writeText(paths.drawing(), drawing.text());
    // What was written stays; a folder this export made and left empty goes (rmdir takes only
    // an empty one), the innermost first.
    if (!allWritten)
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder) rmdir(folder->c_str());
    return allWritten;
}
