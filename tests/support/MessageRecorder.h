// A stand-in receiver for the named messages that the side screens send to other parts of
// the game (the controller's "ActivaBoolRestablecer") or to each other. Put on an object
// next to (or instead of) the real receiver, it notes each message with the frame it came in
// and whatever the test's observer reports at that moment, so a test can tell what had and
// had not happened yet when the message arrived.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Registry.h"

namespace testing_support {

struct Received {
  std::string message;
  std::string object;
  std::int64_t frame;
  std::string seen;  // what the observer reported on arrival; empty without an observer

  friend bool operator==(const Received&, const Received&) = default;
};

class MessageRecorder : public host::Component {
 public:
  static std::vector<Received>& received();
  static std::function<std::string()>& observer();
  // Clears both; fixtures call it before every test.
  static void reset();

  void ActivaBoolRestablecer();
  void IniciarSonidoPremio();
  void DetenerCoroutines();
  void Color255();

 private:
  void note(std::string message);
};

const host::ComponentClass* messageRecorderClass(host::Registry& registry);

}  // namespace testing_support
