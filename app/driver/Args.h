// The arguments of one script line, read word by word by the command that takes them. A bad
// argument stops the run with a message naming the line (Driver::fail).
#pragma once

#include <string>
#include <string_view>

#include "app/driver/Driver.h"
#include "app/driver/ScriptText.h"

namespace driver {

class Driver::Args {
 public:
  Args(Driver& driver, std::string_view name, std::string_view rest)
      : command(name), rest_(rest), driver_(driver) {}

  std::string_view word() { return nextWord(rest_); }
  // What is left of the line, after the words taken so far and one space.
  std::string_view rest() const { return rest_; }
  // The next word as a number within [low, high]; the message gives the range.
  double number(std::string_view what, double low, double high);
  // Nothing but blanks may follow.
  void noMore();
  [[noreturn]] void fail(const std::string& message) { driver_.fail(message); }

  const std::string command;

 private:
  std::string_view rest_;
  Driver& driver_;
};

}  // namespace driver
