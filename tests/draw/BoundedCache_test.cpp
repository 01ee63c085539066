// The cache every drawing cache is made of: what goes at each bound, what a lookup saves from
// going, what hold() keeps, and the bytes it counts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "draw/BoundedCache.h"

namespace {

// Looked up by views of the kept strings, as the text bitmaps are.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Cache = draw::BoundedCache<std::string, int, TextHash>;

struct Case {
  const char* name;
  draw::CacheLimits limits;
  // Steps, by spaces: "a:10" keeps a of 10 bytes, "?a" looks a up, "!a" looks up a that must
  // be absent, "-a" erases a, "hold" holds.
  const char* steps;
  const char* kept;     // what is left, by name (any order)
  std::size_t bytes;    // what they count
  const char* evicted;  // what went, in the order it went
};

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

class BoundedCacheTable : public ::testing::TestWithParam<Case> {};

TEST_P(BoundedCacheTable, KeepsAndEvictsAsItsRulesSay) {
  const Case& c = GetParam();
  std::vector<std::string> evicted;
  Cache cache(c.limits, [&](const std::string& key, int& value) {
    EXPECT_EQ(value, static_cast<int>(key.size())) << "the value of " << key;
    evicted.push_back(key);
  });
  std::istringstream steps(c.steps);
  for (std::string step; steps >> step;) {
    if (step == "hold") {
      cache.hold();
    } else if (step[0] == '?') {
      const int* value = cache.find(std::string_view(step).substr(1));
      ASSERT_NE(value, nullptr) << step;
      EXPECT_EQ(*value, static_cast<int>(step.size() - 1));
    } else if (step[0] == '!') {
      EXPECT_EQ(cache.find(std::string_view(step).substr(1)), nullptr) << step;
    } else if (step[0] == '-') {
      EXPECT_TRUE(cache.erase(std::string_view(step).substr(1))) << step;
    } else {
      const auto colon = step.find(':');
      const std::string key = step.substr(0, colon);
      const int& kept =
          cache.insert(key, static_cast<int>(key.size()), std::stoul(step.substr(colon + 1)));
      EXPECT_EQ(kept, static_cast<int>(key.size())) << "what insert() returns stays: " << step;
    }
  }
  EXPECT_EQ(join(evicted), c.evicted);
  std::istringstream kept(c.kept);
  std::size_t count = 0;
  for (std::string name; kept >> name; ++count)
    EXPECT_NE(cache.find(name), nullptr) << name << " should be kept";
  EXPECT_EQ(cache.size(), count);
  EXPECT_EQ(cache.bytes(), c.bytes);
}

constexpr std::size_t kMany = 1000000;

INSTANTIATE_TEST_SUITE_P(
    Rules, BoundedCacheTable,
    ::testing::Values(
        Case{"WithinTheBoundsNothingGoes", {3, kMany}, "a:1 bb:2 ccc:3", "a bb ccc", 6, ""},
        Case{"PastTheEntryBoundTheOldestGoes",
             {3, kMany},
             "a:1 bb:2 ccc:3 dddd:4 eeeee:5",
             "ccc dddd eeeee",
             12,
             "a bb"},
        Case{"PastTheByteBoundTheOldestGoUntilTheRestFit",
             {kMany, 10},
             "a:4 bb:4 ccc:9 dddd:1",
             "ccc dddd",
             10,
             "a bb"},
        Case{"ALookupMakesAnEntryTheNewest",
             {3, kMany},
             "a:1 bb:2 ccc:3 ?a dddd:4",
             "a ccc dddd",
             8,
             "bb"},
        Case{"TheNewestStaysWhateverItsSize", {kMany, 10}, "a:4 bb:50", "bb", 50, "a"},
        Case{"TheNewestStaysAtAnEntryBoundOfNone", {0, kMany}, "a:1 bb:2", "bb", 2, "a"},
        Case{"AnErasedEntryIsEvictedAndUncounted",
             {3, kMany},
             "a:1 bb:2 -a !a ccc:3 dddd:4",
             "bb ccc dddd",
             9,
             "a"},
        Case{"WhatWasHandedOutSinceHoldStays",
             {2, kMany},
             "a:1 bb:2 hold ?a ccc:3 dddd:4",
             "a ccc dddd",
             8,
             "bb"},
        Case{"TheNextHoldLetsTheExcessGo",
             {2, kMany},
             "a:1 hold bb:2 ccc:3 dddd:4 ?bb hold",
             "bb dddd",
             6,
             "a ccc"},
        Case{"BeforeHoldEverythingMayGo", {2, kMany}, "a:1 bb:2 ccc:3", "bb ccc", 5, "a"}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
