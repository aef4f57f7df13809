#pragma once
// Data folder, folders, the game's own small files, and the save dialog (a separate chooser
// process).
#include <cstddef>
#include <functional>
#include <string>

struct ofFileDialogResult {
    bool bSuccess = false;
    std::string filePath;
    std::string fileName;
    std::string getPath() const { return filePath; }
    std::string getName() const { return fileName; }
};

ofFileDialogResult ofSystemSaveDialog(std::string defaultName, std::string messageName);
void ofSetWorkingDirectoryToDefault();

namespace kit {
std::string dataPath(const std::string& relative);
bool makeFolder(const std::string& path);

// What readRegularFile found at a path.
struct FileRead {
    bool read = false;        // the bytes are the file's, up to the limit
    bool missing = false;     // nothing of that name
    bool notRegular = false;  // a named pipe, a device, a socket or a folder in its place
    std::string why;          // when not read: the reason, for a log line
};
// Reads at most `limit` bytes of the file at `path` (following links), and only when it is a
// regular file: opening a named pipe to read waits for a writer, and reading one or a device
// can wait for ever, so anything else is refused at once, from the same open that would read it.
FileRead readRegularFile(const std::string& path, std::string& bytes, size_t limit);
void setSaveDialogHook(std::function<ofFileDialogResult()> hook);
}  // namespace kit
