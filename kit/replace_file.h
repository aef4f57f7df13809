#pragma once
// Saving a small file so that a crash, a failed write or a second writer never leaves it torn.
#include <string>

namespace kit {
// Replaces the file at `path` with `bytes` in one step: they go to a new file of a unique name
// in the same folder (created afresh, never through an existing name or link), which is then
// renamed over `path`. On failure nothing at `path` changes, the new file is removed, and `why`
// says what failed.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why);

// What keepFileAs did.
enum class Keep {
    Kept,          // the file has its second name
    NothingThere,  // nothing at `path` to keep
    NameTaken,     // something is at `keptAs` already, and stays
    Failed,        // `why` says what failed
};
// Gives the file at `path` the second name `keptAs` beside it (a hard link, or a rename where the
// file system has none), never over anything already there, so a replaceFile that follows leaves
// the old file under that name.
Keep keepFileAs(const std::string& path, const std::string& keptAs, std::string& why);
}  // namespace kit
