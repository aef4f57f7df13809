// Start-up without an X server: one fatal line that says what to do, and status 1.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "kit/app.h"
#include "kit/harness.h"

namespace {

struct ChildResult {
    // Stays -1 when no pipe could be made, which no exit status can equal.
    int status = -1;
    std::string err;
};

// Runs `body` in a child with DISPLAY unset and collects its exit status and stderr.
ChildResult runWithoutDisplay(void (*body)()) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        body();
        _exit(99);  // start-up went on without a display
    }
    // The parent has to drop its own write end, or read() would never see end of file once the
    // child is gone.
    close(pipeFds[1]);
    ChildResult r;
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) r.err.append(buf, std::size_t(n));
    // The pipe is drained to its end before waiting, since a child blocked on a full pipe would
    // never exit.
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal maps to 128 plus its number, as in a shell: an abort, signal 6, gives 134
    // and can't pass for status 1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Counts only lines that begin with the prefix. The last match is left in `found`, which stays as
// it was when there is none.
int countLinesStartingWith(const std::string& text, const std::string& prefix, std::string& found) {
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) ++count, found = line;
    return count;
}

void startPlainly() { ofSetupOpenGL(320, 200, OF_WINDOW); }

void startUnderTheHarness() {
    kit::harness::configure(kit::harness::Options{});
    // The argument is evaluated first, so kit::desktopHeight() runs before ofSetupOpenGL() and
    // must also cope with having no display.
    ofSetupOpenGL(kit::desktopHeight(), 200, OF_WINDOW);
}

}  // namespace

TEST(KitStartup, NoDisplayIsOneFatalLineAndStatusOne) {
    const struct {
        const char* name;
        void (*body)();
    } cases[] = {{"plain start", startPlainly}, {"under the harness", startUnderTheHarness}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult r = runWithoutDisplay(c.body);
        EXPECT_EQ(r.status, 1) << r.err;
        std::string fatal;
        EXPECT_EQ(countLinesStartingWith(r.err, "[fatal] kit: ", fatal), 1) << r.err;
        EXPECT_NE(fatal.find("DISPLAY"), std::string::npos) << fatal;
        EXPECT_NE(fatal.find("Xvfb"), std::string::npos) << fatal;
    }
}
