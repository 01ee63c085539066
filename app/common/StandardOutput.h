// Standard output as a program ends: what it printed must have reached its reader. A full disk
// or a closed pipe shows only when the output is flushed or closed (`decode FILE > /dev/full`),
// so every program checks both, and a failure is told on standard error and in the exit code:
// the caller must never be told all went well when the output was lost.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "app/common/ExitCodes.h"

namespace app {

// Flushes and closes standard output; `code` unless that fails, kExitFailed then with one line
// on standard error giving the system's reason. A program that failed already has said why,
// and keeps its code and its one line. A write that failed before (the stream's buffer filled on a
// full disk) left its reason in errno, which is taken first; the flush and the close give their
// own.
inline int finishOutput(std::string_view program, int code) {
  int reason = !std::cout ? errno : 0;
  bool failed = !std::cout;
  errno = 0;
  std::cout.flush();
  if (!std::cout && !failed) {
    failed = true;
    reason = errno;
  }
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (reason == 0) reason = errno;
    failed = true;
  }
  errno = 0;
  if (std::fclose(stdout) != 0) {
    if (reason == 0) reason = errno;
    failed = true;
  }
  if (!failed || code != kExitOk) return code;
  std::cerr << program << ": cannot write the output: "
            << (reason != 0 ? std::strerror(reason) : "the output could not be written")
            << std::endl;
  return kExitFailed;
}

// The reason for an output that failed just now, for a program that reports it at once.
inline std::string outputFailure() {
  return errno != 0 ? std::strerror(errno) : "the output could not be written";
}

}  // namespace app
