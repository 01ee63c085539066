// The driver's commands: the table the script language is looked up in, and what each does.
// Each of press, tap, tapxy, key and call is the input of one frame, which then runs.
#include <charconv>
#include <cmath>
#include <optional>

#include "app/driver/Args.h"
#include "host/Component.h"
#include "host/Echo.h"

namespace driver {

std::span<const Driver::Command> Driver::commands() {
  static constexpr Command kCommands[] = {
      {"frames", "N", &Driver::frames},
      {"wait", "S", &Driver::wait},
      {"press", "NAME", &Driver::press},
      {"tap", "NAME", &Driver::tap},
      {"tapxy", "X Y", &Driver::tapxy},
      {"key", "NAME", &Driver::key},
      {"call", "OBJECT COMPONENT OPERATION [ARG]", &Driver::call},
      {"dump", "[KEY...]", &Driver::dumpCommand},
      {"buttons", "", &Driver::buttonsCommand},
      {"objects", "", &Driver::objectsCommand},
      {"hit", "NAME", &Driver::hit},
      {"screenshot", "FILE", &Driver::screenshot},
      {"arrange", "tall|wide", &Driver::arrange},
      {"restart", "", &Driver::restart},
      {"quit", "", &Driver::quit},
  };
  return kCommands;
}

double Driver::Args::number(std::string_view what, double low, double high) {
  const std::string_view w = word();
  double value = 0;
  auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
  if (w.empty() || error != std::errc() || end != w.data() + w.size() || !std::isfinite(value) ||
      value < low || value > high)
    fail(command + ": " + std::string(what) + " must be a number from " +
         std::to_string(std::lround(low)) + " to " + std::to_string(std::lround(high)) + ", not " +
         host::echo(w));
  return value;
}

void Driver::Args::noMore() {
  if (!blank(rest_)) fail(command + ": unexpected " + host::echo(rest_));
}

void Driver::frames(Args& args) {
  const std::string_view word = args.word();
  long n = -1;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (word.empty() || error != std::errc() || end != word.data() + word.size() || n < 0 ||
      n > kMaxFrames)
    fail("frames: N must be a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " +
         host::echo(word));
  args.noMore();
  for (long i = 0; i < n; ++i) oneFrame();
}

void Driver::wait(Args& args) {
  const double seconds = args.number("S", 0, kMaxWaitSeconds);
  args.noMore();
  const double until = host_->time() + seconds;
  while (host_->time() + 1e-9 < until) oneFrame();
}

void Driver::press(Args& args) {
  host::SceneObject* button = nullptr;
  const std::string target(args.word());
  args.noMore();
  host_->forEach([&](host::SceneObject& o) {
    if (!button && o.name() == target && o.button() && o.shownInHierarchy()) button = &o;
  });
  if (!button) fail("press: " + host::echo(target) + " is not a shown button");
  host_->press(*button);
  oneFrame();
}

void Driver::tap(Args& args) {
  host::SceneObject& target = named(args.word());
  args.noMore();
  host_->tap(target.rect().centre());
  oneFrame();
}

void Driver::tapxy(Args& args) {
  const double x = args.number("X", -kMaxCoordinate, kMaxCoordinate);
  const double y = args.number("Y", -kMaxCoordinate, kMaxCoordinate);
  args.noMore();
  host_->tap({static_cast<float>(x), static_cast<float>(y)});
  oneFrame();
}

void Driver::key(Args& args) {
  const std::string_view keyName = args.word();
  args.noMore();
  auto key = host::parseKey(keyName);
  if (!key) fail("key: unknown key " + host::echo(keyName));
  host_->key(*key);
  oneFrame();
}

void Driver::call(Args& args) {
  host::SceneObject& target = named(args.word());
  const std::string cls(args.word());
  if (cls.empty()) fail("call: the component is missing");
  const std::string_view before = args.rest();
  const std::string op(args.word());
  if (op.empty()) fail("call: the operation is missing");
  host::Component* component = target.component(cls);
  if (!component)
    fail("call: " + host::echo(target.name()) + " has no component " + host::echo(cls));
  if (!component->componentClass().method(op))
    fail("call: " + host::echo(cls) + " has no operation " + host::echo(op));
  // ARG is the rest of the line after the operation and one space, spaces and all.
  std::optional<std::string> argument;
  const std::size_t opEnd = before.find(op) + op.size();
  if (opEnd < before.size()) argument = std::string(before.substr(opEnd + 1));
  host_->call(target, cls, op, argument);
  oneFrame();
}

void Driver::hit(Args& args) {
  host::SceneObject& target = named(args.word());
  args.noMore();
  host::SceneObject* receiver = host_->tapReceiver(target.rect().centre());
  host::json::JsonWriter j;
  j.openObject();
  j.key("receiver");
  if (receiver)
    j.string(receiver->name());
  else
    j.null();
  j.closeObject();
  print(j.take());
}

void Driver::screenshot(Args& args) {
  const std::string_view rest = args.rest();
  const std::string file(blank(rest) ? std::string_view{}
                                     : rest.substr(rest.find_first_not_of(" \t")));
  if (file.empty()) fail("screenshot: FILE is missing");
  if (!hooks_.screenshot) fail("screenshot: this build has no renderer");
  host_->buildDrawList(drawList_);
  try {
    hooks_.screenshot(drawList_, file);
  } catch (const std::exception& e) {
    fail(std::string("screenshot: ") + e.what());
  }
}

// The arrangement a front end picks for its output's shape: a phone turned, a wide window.
void Driver::arrange(Args& args) {
  const std::string_view how = args.word();
  args.noMore();
  if (how != "tall" && how != "wide")
    fail("arrange: expected tall or wide, not " + host::echo(how));
  wide_ = how == "wide";
  host_->setWide(wide_);
}

void Driver::restart(Args&) {
  // The lock stays: a restart stands for a new process, but this one never let go.
  if (hooks_.resetProcess) hooks_.resetProcess();
  start();
}

void Driver::quit(Args&) {
  throw Stop{0};
}

}  // namespace driver
