// A class's table binds operation names to member functions or to any callable: a row of a
// game's table can then name its behaviour directly, with what it needs captured.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/Registry.h"

namespace {

class Counter : public host::Component {
 public:
  void Tap() { calls.push_back("Tap"); }
  void Say(std::optional<std::string_view> what) {
    calls.push_back("Say " + std::string(what.value_or("<absent>")));
  }
  std::vector<std::string> calls;
};

struct Row {
  const char* operation;
  int step;
};
const Row rows[] = {{"Once", 1}, {"Twice", 2}};

TEST(ClassBuilder, BindsMemberFunctionsAndCallablesAlike) {
  host::ClassBuilder<Counter> builder("Counter");
  builder.method("Tap", &Counter::Tap).method("Say", &Counter::Say);
  for (const Row& row : rows)
    builder.method(row.operation, [&row](Counter& c) {
      for (int i = 0; i < row.step; ++i) c.calls.push_back(row.operation);
    });
  builder.method("Echo", [](Counter& c, std::optional<std::string_view> what) {
    c.calls.push_back("Echo " + std::string(what.value_or("<absent>")));
  });
  const host::ComponentClass cls = builder.build();

  Counter c;
  for (const char* name : {"Tap", "Once", "Twice"}) {
    const host::MethodDef* m = cls.method(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_FALSE(m->takesArgument) << name;
    m->call(c, "ignored");
  }
  for (const char* name : {"Say", "Echo"}) {
    const host::MethodDef* m = cls.method(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_TRUE(m->takesArgument) << name;
    m->call(c, "hola");
    m->call(c, std::nullopt);
  }
  EXPECT_EQ(c.calls, (std::vector<std::string>{"Tap", "Once", "Twice", "Twice", "Say hola",
                                               "Say <absent>", "Echo hola", "Echo <absent>"}));
}

// A callable keeps its own state between calls, as a member function keeps the object's.
TEST(ClassBuilder, ACallableWithStateKeepsIt) {
  int calls = 0;
  const host::ComponentClass cls =
      host::ClassBuilder<Counter>("Counter")
          .method("Count", [&calls, seen = 0](Counter&) mutable { calls = ++seen; })
          .build();
  Counter c;
  for (int i = 0; i < 3; ++i) cls.method("Count")->call(c, std::nullopt);
  EXPECT_EQ(calls, 3);
}

}  // namespace
