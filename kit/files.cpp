/*
 * Asks the player for a save path through a separate chooser process, resolves data paths, and
 * reads, replaces and keeps files through POSIX calls. A save request goes to the installed hook,
 * or else to the first of zenity and kdialog found on PATH, and a path from either source must
 * pass acceptPath. While a chooser runs, its output is drained before its exit status is
 * collected, and the window system is polled during the drain. The hook and the dialog clock are
 * process-wide objects without locks. The functions that read, replace or keep a file do not log;
 * they hand the reason back as text.
 */
#include "kit/files.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "kit/internal.h"
#include "kit/replace_file.h"
#include "kit/log.h"

extern char** environ;

namespace kit {
namespace {

const char* const dialogLogModule = "ofSystemSaveDialog";
const char* const dialogTitle = "Select Output File";

// The function object is allocated once and not freed, so it stays usable while other statics are
// destroyed at exit. An empty function means no hook is installed.
std::function<ofFileDialogResult()>& saveDialogHook() {
    static auto* hook = new std::function<ofFileDialogResult()>;
    return *hook;
}

std::function<double()>& dialogClock() {
    static auto* clock = new std::function<double()>;
    return *clock;
}

// A steady clock keeps the measured wait from going wrong when the system time is changed. Only
// the difference between two readings has a meaning.
double monotonicSeconds() {
    if (dialogClock()) return dialogClock()();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// An empty name is allowed and leaves a trailing slash: "/a" with "" gives "/a/". The kdialog
// start folder and dataPath("") rely on that.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool hasControlCharacter(const std::string& s) {
    // The bytes are taken as unsigned: where char is signed, the bytes of a UTF-8 letter would be
    // negative, compare below 0x20 and get the path refused.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ofFileDialogResult cancelled() { return ofFileDialogResult{}; }

// The checks every chosen path passes, from a chooser or a hook. Names that would write a
// hidden file, or outside the chosen folder, count as a cancel.
ofFileDialogResult acceptPath(std::string path, const std::string& workingDir) {
    // This comes first because front() below is undefined on an empty string.
    if (path.empty()) {
        log(LogLevel::Warning, dialogLogModule, "refused an empty path");
        return cancelled();
    }
    // Done before the path is quoted in a log message, so a newline in it cannot split the log
    // line.
    if (hasControlCharacter(path)) {
        log(LogLevel::Warning, dialogLogModule, "refused a path holding a control character");
        return cancelled();
    }
    if (path.front() != '/') path = joinPath(workingDir, path);
    const std::string name = lastComponent(path);
    // "/home/a/" leaves an empty name after the last slash, and "." or ".." would name a folder,
    // so none of them can be a file to write.
    if (name.empty() || name == "." || name == "..") {
        log(LogLevel::Warning, dialogLogModule, "refused \"" + path + "\": no file name");
        return cancelled();
    }
    ofFileDialogResult r;
    r.bSuccess = true;
    r.filePath = path;
    r.fileName = name;
    return r;
}

// Searches PATH as posix_spawnp will, so the kit knows which chooser to describe.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The comparison is <= so that an empty last entry is still looked at. For "/bin:" (5
    // characters) the second pass starts at 5, yields an empty folder, and start then becomes 6
    // and ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // An empty PATH entry stands for the current folder.
        if (dir.empty()) dir = ".";
        if (access(joinPath(dir, program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

struct ChooserRun {
    bool started = false;
    int exitStatus = -1;  // -1: killed by a signal or not waited for
    std::string output;
};

// Forwards what the chooser writes on stderr, a line at a time, at verbose level.
class StderrForwarder {
public:
    // Reads end at arbitrary points, so an unfinished line waits in pending for the next call:
    // "ab\ncd" logs "ab" and keeps "cd".
    void take(const char* data, size_t n) {
        pending.append(data, n);
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            flushLine(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
    // Logs a last line that came without a newline; call it once the pipe has ended.
    void finish() {
        if (!pending.empty()) flushLine(pending);
        pending.clear();
    }

private:
    static void flushLine(const std::string& line) {
        if (!line.empty()) log(LogLevel::Verbose, dialogLogModule, line);
    }
    std::string pending;
};

// Reads both pipes to the end, answering the window system about ten times a second.
void drainChild(int outFd, int errFd, std::string& output) {
    StderrForwarder forward;
    // Both pipes are watched together. Reading one to its end first could leave the chooser
    // blocked on the other once that pipe is full, and neither side would move again.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0) {
        // The 100 ms timeout returns control even when the chooser writes nothing, so the window
        // keeps being served while the player thinks.
        int ready = poll(fds, 2, 100);
        if (ready < 0 && errno != EINTR) break;
        detail::pollWindowDuringDialog();
        for (int i = 0; i < 2; ++i) {
            // A hangup counts as readable: a closed pipe may report POLLHUP alone, and the read
            // that returns 0 is what retires it.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // poll skips negative descriptors, so the finished pipe stays in the array without
                // waking the loop. The caller still owns the descriptor and closes it.
                fds[i].fd = -1;
                --open;
            } else if (i == 0) {
                output.append(buf, size_t(n));
            } else {
                forward.take(buf, size_t(n));
            }
        }
    }
    forward.finish();
}

int waitForChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
        detail::pollWindowDuringDialog();
    }
    // A chooser ended by a signal has no exit status and yields -1, which parseChooserResult
    // reports as a failure, not as a cancel.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the chooser with an argument vector (never a shell): stdin from /dev/null, stdout and
// stderr into pipes, and no other descriptor of the game's.
ChooserRun runChooser(const std::vector<std::string>& args) {
    ChooserRun run;
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of any other program the process starts. The dup2
    // actions below give the chooser copies that do stay open.
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns. The cast only satisfies the signature of posix_spawnp.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // File actions run in the order they are added, so both pipe ends must be duplicated before
    // the closefrom action closes everything from 3 up.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // The chooser must not inherit a blocked or ignored SIGPIPE/SIGCHLD from the game.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The write ends must be closed here before draining. While this process holds one open, the
    // read end never reports end of file and drainChild would not finish.
    close(out[1]);
    close(err[1]);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        log(LogLevel::Error, dialogLogModule, "couldn't start " + args[0] + ": " + std::strerror(rc));
        return run;
    }
    run.started = true;
    // Draining comes before waiting, because a chooser stuck on a full pipe would never exit.
    drainChild(out[0], err[0], run.output);
    close(out[0]);
    close(err[0]);
    run.exitStatus = waitForChild(pid);
    return run;
}

std::vector<std::string> zenityArguments(unsigned long window, bool confirmOverwrite) {
    std::vector<std::string> a = {"zenity", "--file-selection", "--save"};
    if (confirmOverwrite) a.push_back("--confirm-overwrite");
    a.push_back(std::string("--title=") + dialogTitle);
    if (window) a.push_back("--attach=" + std::to_string(window));
    return a;
}

std::vector<std::string> kdialogArguments(unsigned long window, const std::string& workingDir) {
    std::vector<std::string> a = {"kdialog"};
    if (window) {
        a.push_back("--attach");
        a.push_back(std::to_string(window));
    }
    a.push_back("--getsavefilename");
    // The empty name adds a slash, so "/games/x" is passed as "/games/x/", a folder and not a
    // suggested file name.
    a.push_back(joinPath(workingDir, ""));
    a.push_back("--title");
    a.push_back(dialogTitle);
    return a;
}

// Finding zenity settles the choice: if it then fails to start, the answer is a cancel and kdialog
// is not tried. A window id of 0 leaves out the attach option.
ofFileDialogResult askChooser(const std::string& workingDir) {
    const unsigned long window = detail::x11WindowId();
    if (onPath("zenity")) {
        ChooserRun run = runChooser(zenityArguments(window, true));
        // Older zenity builds reject --confirm-overwrite; they say so with 255 and no answer.
        if (run.started && run.exitStatus == 255 && run.output.empty())
            run = runChooser(zenityArguments(window, false));
        if (!run.started) return cancelled();
        return detail::parseChooserResult(run.exitStatus, run.output, workingDir);
    }
    if (onPath("kdialog")) {
        ChooserRun run = runChooser(kdialogArguments(window, workingDir));
        if (!run.started) return cancelled();
        return detail::parseChooserResult(run.exitStatus, run.output, workingDir);
    }
    log(LogLevel::Error, dialogLogModule, "no file chooser found (zenity or kdialog)");
    return cancelled();
}

// Only the hook's success flag and filePath count; acceptPath works out fileName again from the
// path.
ofFileDialogResult checkHookAnswer(const ofFileDialogResult& answer, const std::string& workingDir) {
    if (!answer.bSuccess) return cancelled();
    return acceptPath(answer.filePath, workingDir);
}

}  // namespace

namespace detail {

void setDialogClockForTest(std::function<double()> clock) { dialogClock() = std::move(clock); }

ofFileDialogResult parseChooserResult(int exitStatus, const std::string& output, const std::string& workingDir) {
    // Status 1 is the player's own cancel, so it is not logged.
    if (exitStatus == 1) return cancelled();
    if (exitStatus != 0) {
        log(LogLevel::Error, dialogLogModule, "the file chooser failed (status " + std::to_string(exitStatus) + ")");
        return cancelled();
    }
    std::string path = output;
    // Choosers end the path with one newline, and just that one is dropped. A further newline
    // stays in the path and makes acceptPath refuse it.
    if (!path.empty() && path.back() == '\n') path.pop_back();
    return acceptPath(path, workingDir);
}

}  // namespace detail

// With the root "/g", "a.png" becomes "/g/data/a.png" and "" becomes "/g/data/". Absolute paths
// pass through unchanged.
std::string dataPath(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    std::string root = detail::dataRoot();
    if (root.empty()) root = detail::workingDirectory();
    return joinPath(joinPath(root, "data"), relative);
}

namespace detail {

void noteDataFileFailure(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return;
    // Remembers the last folder reported, so many failed loads from one missing folder give one
    // log line, while a changed root can be reported again.
    static std::string reported;
    std::string folder = dataPath("");
    // With a trailing slash, readlink would follow the link instead of reading it.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat st;
    if (folder == reported || stat(folder.c_str(), &st) == 0) return;
    reported = folder;
    std::string why = std::strerror(errno);
    char target[4096];
    // readlink adds no terminating null, so the text is built from the returned length. It fails
    // when the folder is not a link, and the stat error then stays as the reason.
    const ssize_t length = readlink(folder.c_str(), target, sizeof target - 1);
    if (length > 0) why = "it links to \"" + std::string(target, size_t(length)) + "\", which is not there";
    log(LogLevel::Error, "kit",
        "no data folder \"" + folder + "\" (" + why + "): the pictures, shaders and sounds are read from it");
}

}  // namespace detail

// False also when the folder exists already; errno holds the reason.
bool makeFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

FileRead readRegularFile(const std::string& path, std::string& bytes, size_t limit) {
    FileRead result;
    bytes.clear();
    // Without O_NONBLOCK the open of a pipe would wait for a writer before fstat could look.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.why = std::strerror(errno);
        return result;
    }
    struct stat st;
    // The check is made on the open descriptor, so the file examined is the very file that gets
    // read, even if the name is given to another one meanwhile.
    if (fstat(fd, &st) != 0) {
        result.why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result.notRegular = true;
        result.why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    } else {
        result.read = true;
        char chunk[65536];
        // A longer file is cut at the limit and still counts as read. With a limit of 100000, the
        // first read asks for 65536 bytes and, if that is filled, the second for 34464.
        while (bytes.size() < limit) {
            const ssize_t n = read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.read = false;
                result.why = std::strerror(errno);
                // An error midway drops what was gathered, so a caller never gets a partial file
                // after a failure.
                bytes.clear();
            }
            if (n <= 0) break;
            bytes.append(chunk, size_t(n));
        }
    }
    close(fd);
    return result;
}

// Writes a new file beside the old one and renames it over the path, so the old content stays
// whole until the new is complete. It must be in the same folder, since rename cannot cross file
// systems. If path is a link, the link itself is replaced.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why) {
    std::vector<char> name(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    // sizeof counts the terminating null, which mkstemp needs.
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        why = std::string("cannot create a file beside it: ") + std::strerror(errno);
        return false;
    }
    // The reason is taken from errno first, because close and unlink may change it. The flag says
    // whether fd is still open: after a failed close it must not be closed again.
    auto fail = [&](const char* step, bool open) {
        why = std::string(step) + ": " + std::strerror(errno);
        if (open) close(fd);
        unlink(name.data());
        return false;
    };
    // mkstemp makes the file private; a saved file gets the permissions any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) return fail("cannot set its permissions", true);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return fail("cannot write", true);
        written += size_t(n);
    }
    // The data must be on disk before the rename, or a power cut could leave the name pointing at
    // an empty or partial file.
    if (fsync(fd) != 0) return fail("cannot write", true);
    if (close(fd) != 0) return fail("cannot write", false);
    if (std::rename(name.data(), path.c_str()) != 0) return fail("cannot replace it", false);
    return true;
}

// A hard link gives the file a second name and fails if that name exists, so nothing is
// overwritten. After Kept, the old name still exists if the link worked, but not if the rename
// fallback was used.
Keep keepFileAs(const std::string& path, const std::string& keptAs, std::string& why) {
    if (link(path.c_str(), keptAs.c_str()) == 0) return Keep::Kept;
    int err = errno;
    struct stat st;
    // ENOENT can also mean that the folder of keptAs is missing, so the source itself is looked up
    // before it is called absent.
    if (err == ENOENT && lstat(path.c_str(), &st) != 0 && errno == ENOENT) return Keep::NothingThere;
    // These errors mean that this file cannot be given another hard link. The rename used instead
    // would silently replace an existing keptAs, hence the lookup before it.
    if (err == EPERM || err == EOPNOTSUPP || err == EMLINK) {
        if (lstat(keptAs.c_str(), &st) == 0) return Keep::NameTaken;
        if (std::rename(path.c_str(), keptAs.c_str()) == 0) return Keep::Kept;
        err = errno;
    }
    if (err == EEXIST) return Keep::NameTaken;
    why = std::strerror(err);
    return Keep::Failed;
}

void setSaveDialogHook(std::function<ofFileDialogResult()> hook) { saveDialogHook() = std::move(hook); }

}  // namespace kit

// dataPath asks for the working directory itself only while the data root is empty; setting the
// root here keeps data paths from following a later chdir.
void ofSetWorkingDirectoryToDefault() { kit::detail::setDataRoot(kit::detail::workingDirectory()); }

// Both arguments are ignored: the title is fixed and no file name is suggested. The call blocks
// until the hook or the chooser has answered.
ofFileDialogResult ofSystemSaveDialog(std::string /*defaultName*/, std::string /*messageName*/) {
    const double started = kit::monotonicSeconds();
    const std::string workingDir = kit::detail::workingDirectory();
    const auto& hook = kit::saveDialogHook();
    ofFileDialogResult result = hook ? kit::checkHookAnswer(hook(), workingDir) : kit::askChooser(workingDir);
    // The held save button must not open a second dialog, and the wait must not reach the
    // next frame as one huge step.
    kit::detail::releaseHeldInput();
    kit::detail::excludeFromNextDt(kit::monotonicSeconds() - started);
    return result;
}
