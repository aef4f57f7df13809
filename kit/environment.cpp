// What the process finds around it: its working folder, the folder the data lies under, its
// own file name, and the number format every printf and stream in it uses.
#include <cerrno>
#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include <unistd.h>

#include "kit/internal.h"

namespace kit {
namespace detail {
namespace {

std::string& dataRootStorage() {
    static std::string root;
    return root;
}

}  // namespace

std::string workingDirectory() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

const std::string& dataRoot() {
    std::string& root = dataRootStorage();
    if (root.empty()) root = workingDirectory();
    return root;
}

void setDataRoot(const std::string& root) { dataRootStorage() = root; }

std::string executableName() {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "locus";
    const std::string path(buf.data(), std::size_t(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Decimal points, never commas, whatever the player's locale: the progress file, the exports
// and the kit's own reports are read back by programs.
void useClassicNumbers() {
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());
}

}  // namespace detail
}  // namespace kit
