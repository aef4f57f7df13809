#pragma once
// Saving a small file so that a crash, a failed write or a second writer never leaves it torn.
#include <string>

namespace kit {
// Replaces the file at `path` with `bytes` in one step: they go to a new file of a unique name
// in the same folder (created afresh, never through an existing name or link), which is then
// renamed over `path`. On failure nothing at `path` changes, the new file is removed, and `why`
// says what failed.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why);
}  // namespace kit
