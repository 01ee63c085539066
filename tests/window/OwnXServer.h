// An X server of a test's own, for tests of the real window: Xvfb, started by the test so that
// no display of the machine's (a developer's desktop) is ever used, and none is shared.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace window_tests {

// Xvfb on a display it picks itself (-displayfd), so that runs side by side never share one.
// It ends with this process, however this process ends.
class OwnXServer {
 public:
  // Empty when it runs; else why it does not.
  std::string start() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return "no pipe for Xvfb's display number";
    const std::string fd = std::to_string(ends[1]);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) return "cannot fork for Xvfb";
    if (pid_ == 0) {
      // Only what is safe between fork and exec: the test's process may have threads.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);  // the test ended before the line above
      fcntl(ends[1], F_SETFD, 0);         // Xvfb writes its display's number here
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      // The screen of a tall phone, as bench/idle.sh uses; no listening on the network.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    char c = 0;
    // Xvfb writes the number once it accepts clients; it starts in well under a second.
    while (poll(&wait, 1, 30000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) {
      int status = 0;
      kill(pid_, SIGTERM);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return "Xvfb is not installed (scripts/setup.sh test installs it)";
      return "Xvfb did not start";
    }
    display_ = ":" + number;
    return "";
  }
  ~OwnXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// SDL of this process opens its windows on `x` and no other display, plays into a device of its
// own (the mixer runs and its switch is real, and nothing reaches speakers), and lets an
// interrupted run end rather than close one game's window and go on to the next.
inline void sdlOnOwnXServer(const OwnXServer& x) {
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
}

// LeakSanitizer reads the stacks of what is still allocated at exit, and the GL driver that
// SDL loads for the window is unloaded by then: its allocations would read as leaks from
// nowhere. Kept loaded, they stay reachable from the driver's own globals.
inline void keepLoadedLibrariesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace window_tests
