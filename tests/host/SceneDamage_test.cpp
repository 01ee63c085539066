#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/Failure.h"
#include "tests/host/SceneTesting.h"

namespace {

using scenetest::kValid;
using scenetest::load;

// Whatever a damaged file holds, loading ends in a SceneError of one line, never in a crash
// (run under the sanitizers) or in another exception.
testing::AssertionResult loadsOrFailsCleanly(const std::string& json) {
  try {
    load(json);
  } catch (const host::SceneError& e) {
    const std::string message = e.what();
    if (!message.starts_with("t.json: ") || message.find('\n') != std::string::npos)
      return testing::AssertionFailure() << "message " << message << " for " << json;
  } catch (const std::exception& e) {
    return testing::AssertionFailure() << "not a SceneError: " << e.what() << " for " << json;
  }
  return testing::AssertionSuccess();
}

TEST(DamagedScene, FailsCleanlyOnEveryTruncation) {
  const std::string valid = kValid;
  for (std::size_t n = 0; n < valid.size(); ++n) {
    EXPECT_THROW(load(valid.substr(0, n)), host::SceneError) << n;
    ASSERT_TRUE(loadsOrFailsCleanly(valid.substr(0, n)));
  }
}

TEST(DamagedScene, FailsCleanlyOnDamagedBytes) {
  const std::string valid = kValid;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    for (char c : {'"', ']', '-', '1', 'x', '\xff'}) {
      std::string damaged = valid;
      damaged[i] = c;
      ASSERT_TRUE(loadsOrFailsCleanly(damaged));
    }
  }
}

}  // namespace
