#pragma once
// Data folder, folders, and the save dialog (a separate chooser process).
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
void setSaveDialogHook(std::function<ofFileDialogResult()> hook);
}  // namespace kit
