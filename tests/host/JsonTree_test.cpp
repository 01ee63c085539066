// The scene loader's JSON parser must take exactly what nlohmann::json takes and read every
// value the same way, since the loader's checks and messages were written against nlohmann's
// reading. Each text here is parsed by both and the results compared.
#include "host/JsonTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/JsonReaders.h"
#include "tests/host/SceneTesting.h"

namespace {

using host::json::Type;
using host::json::Value;

// Where the two trees first differ, or "" when they agree. Walks with a stack of its own: some
// texts nest deeper than the call stack would like.
std::string difference(const Value& mine, const nlohmann::json& theirs) {
  // The list holds pairs of nodes that stand at the same place in both trees, as plain pointers,
  // so both trees must outlive the call. It is used as a stack: for [1,2] the pair for 2 is
  // compared before the pair for 1. With several differences, the one returned is therefore the
  // first met in this walk, which need not be the first in the text.
  std::vector<std::pair<const Value*, const nlohmann::json*>> todo{{&mine, &theirs}};
  while (!todo.empty()) {
    // Taken by value on purpose: a reference to the last pair would dangle after the pop_back
    // below.
    const auto [a, b] = todo.back();
    todo.pop_back();
    // nlohmann's type picks the case, so its reading is the standard.
    switch (b->type()) {
      case nlohmann::json::value_t::null:
        if (a->type() != Type::Null) return "not null";
        break;
      case nlohmann::json::value_t::boolean:
        if (a->type() != Type::Boolean || a->boolean() != b->get<bool>()) return "boolean";
        break;
      // nlohmann parses a whole number with a minus sign as number_integer and one without as
      // number_unsigned: -1 must be Type::Integer here and 1 must be Type::Unsigned. Equal values
      // under the wrong type count as a difference.
      case nlohmann::json::value_t::number_integer:
        if (a->type() != Type::Integer || a->integer() != b->get<std::int64_t>())
          return "integer " + b->dump();
        break;
      case nlohmann::json::value_t::number_unsigned:
        if (a->type() != Type::Unsigned || a->unsignedInteger() != b->get<std::uint64_t>())
          return "unsigned " + b->dump();
        break;
      case nlohmann::json::value_t::number_float: {
        const double want = b->get<double>();
        const double got = a->number();
        // Bit for bit: -0.0 and 0.0 differ.
        if (a->type() != Type::Float || std::memcmp(&want, &got, sizeof want) != 0)
          return "float " + b->dump();
        break;
      }
      case nlohmann::json::value_t::string:
        if (a->type() != Type::String || a->text() != b->get_ref<const std::string&>())
          return "string " + b->dump();
        break;
      case nlohmann::json::value_t::array:
        if (a->type() != Type::Array || a->size() != b->size()) return "array " + b->dump();
        // The sizes were found equal just above, so one index serves both arrays. Children are
        // only queued here; keeping them out of a recursive call is what lets the walk take tens
        // of thousands of levels.
        for (std::size_t i = 0; i < b->size(); ++i) todo.emplace_back(&(*a)[i], &(*b)[i]);
        break;
      case nlohmann::json::value_t::object: {
        if (a->type() != Type::Object || a->size() != b->size()) return "object " + b->dump();
        std::size_t i = 0;
        // nlohmann::json keeps the members of an object sorted by key, and a repeated key keeps
        // its last value. Members are matched by position, so our tree must hold them in that same
        // order with repeats merged: {"b":1,"a":2,"b":3} has to come out as a:2, b:3, with size 2.
        for (const auto& [key, value] : b->items()) {
          const Value& member = (*a)[i++];
          // Checked before the values are queued, so a wrong order shows up as a key difference
          // and not as a puzzling difference between values of two unrelated members.
          if (member.key() != key) return "key " + key;
          todo.emplace_back(&member, &value);
        }
        break;
      }
      default:
        // Only binary and discarded values get here. JSON text yields no binary value, and agrees
        // never passes a discarded parse on to this walk.
        return "unexpected type";
    }
  }
  return "";
}

std::string quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// `mine` is what one reader made of `text`; `optional` when that reader may decline a text
// that nlohmann takes, leaving it to the other.
testing::AssertionResult agrees(const char* reader, const std::optional<host::json::Document>& mine,
                                const nlohmann::json& theirs, const std::string& text,
                                bool optional) {
  // A parse made without exceptions reports a refused text as a discarded value.
  const bool theyTake = !theirs.is_discarded();
  // `optional` forgives one case only: the reader gave nothing where nlohmann took the text.
  // Accepting what nlohmann refuses fails in either mode. So the simdjson reader may decline "-0",
  // but it may not accept "[1,]".
  if (mine.has_value() != theyTake && !(optional && !mine))
    return testing::AssertionFailure()
           << reader << (theyTake ? " refused" : " accepted") << " what nlohmann "
           << (theyTake ? "takes" : "refuses") << ": " << quoted(text);
  // Nothing to compare: either both refused the text or the reader was free to decline it. Past
  // this line both sides have a tree, since a mismatch has already returned.
  if (!mine) return testing::AssertionSuccess();
  const std::string diff = difference(mine->root(), theirs);
  if (!diff.empty())
    return testing::AssertionFailure()
           << reader << " reads " << diff << " otherwise in: " << quoted(text);
  return testing::AssertionSuccess();
}

// The parser as a whole, and each of its two readers on its own: simdjson's may leave a text
// to nlohmann's, but what it does read it must read as nlohmann does.
testing::AssertionResult readsAsNlohmann(const std::string& text) {
  // No callback, and no exceptions: a refused text gives a discarded value. This one parse is the
  // yardstick for the three comparisons below, and the first of them to fail is the one reported.
  const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
  if (auto r = agrees("parse", host::json::parse(text), theirs, text, false); !r) return r;
  if (auto r = agrees("simdjson", host::json::readWithSimdjson(text), theirs, text, true); !r)
    return r;
  // Not optional: this reader has no other to leave a text to, so it must take and refuse just
  // what nlohmann does.
  return agrees("nlohmann", host::json::readWithNlohmann(text), theirs, text, false);
}

TEST(JsonTree, ReadsStructureAsNlohmann) {
  // No expected results are written down, as nlohmann supplies them; a text that both refuse
  // passes as well as one that both read alike. Besides brackets and commas, the list covers \v
  // and \f, which JSON does not count as whitespace, repeated and unsorted keys, and the UTF-8
  // byte order mark: whole, cut short, with a wrong last byte, after a space and twice. These are
  // C strings, so texts that hold a NUL byte need the second loop.
  for (const char* text : {"",
                           " ",
                           "\n\t\r ",
                           "null",
                           "true",
                           "false",
                           "nul",
                           "truex",
                           "nullnull",
                           "[]",
                           "{}",
                           " [ ] ",
                           "[[[]], [], {}]",
                           "[1,]",
                           "[,1]",
                           "[1 2]",
                           "[1,,2]",
                           "{,}",
                           "{\"a\":1,}",
                           "{\"a\" 1}",
                           "{\"a\":}",
                           "{\"a\"}",
                           "{1:2}",
                           "{\"a\":1 \"b\":2}",
                           "[1]]",
                           "[[1]",
                           "{} x",
                           "{}{}",
                           "[1]\v",
                           "\f[1]",
                           "[\"a\"\n,\n\"b\"]",
                           "{\"a\":{\"b\":{\"c\":[true,false,null]}}}",
                           "{\"\":1}",
                           "{\"z\":1,\"y\":2,\"x\":3}",
                           "{\"b\":1,\"a\":2,\"b\":3}",
                           "{\"a\":1,\"a\":2,\"a\":3}",
                           "{\"a\":{\"x\":1},\"a\":[2]}",
                           "{\"\xc3\xa9\":1,\"z\":2,\"A\":3}",
                           "{\"a\\u0000b\":1,\"a\":2,\"a\\u0000\":3}",
                           "{\"ab\":1,\"a\":2,\"b\":3,\"a\":4,\"ab\":5}",
                           "\xEF\xBB\xBF{}",
                           "\xEF\xBB{}",
                           "\xEF{}",
                           "\xEF\xBB\xBE[1]",
                           "\xEFxy[1]",
                           "\xEF\xBB\xBF",
                           " \xEF\xBB\xBF{}",
                           "\xEF\xBB\xBF\xEF\xBB\xBF{}"})
    EXPECT_TRUE(readsAsNlohmann(text));
  // A NUL byte where a token may start ends the text.
  const std::string nul(1, '\0');
  // After "[1]" the value is complete, so nlohmann stops at the NUL and takes the text, whatever
  // follows. In "[" NUL "]" the array is still open when the text ends, so it is refused. Inside a
  // word, as in "tr" NUL "ue", the NUL is merely a wrong character.
  for (const std::string& text :
       {"[1]" + nul, "[1]" + nul + "x", "[1] " + nul + " ]", "1" + nul, "-1" + nul + "2", nul,
        " " + nul, "[" + nul + "]", "[1" + nul + "]", "{\"a\"" + nul + ":1}", "{\"a\":" + nul + "}",
        "tr" + nul + "ue", "\xEF\xBB\xBF" + nul, "\"a" + nul + "\"" + nul})
    EXPECT_TRUE(readsAsNlohmann(text));
}

TEST(JsonTree, ReadsNumbersAsNlohmann) {
  // Many of these come in pairs around a limit. 18446744073709551615 fits 64 unsigned bits and
  // stays an integer, while one more makes it a float; the same happens below
  // -9223372036854775808. 9007199254740993 is exact as an integer, but with ".0" it must round to
  // 9007199254740992. 2.4703282292062327e-324 rounds to zero and the one ending in 8 to the
  // smallest double. 1e-400 is taken as zero, but 1e400 is refused, since nlohmann rejects a
  // number that overflows.
  for (const char* text : {"0",
                           "-0",
                           "-0.0",
                           "0.0",
                           "01",
                           "-01",
                           "00",
                           "1.",
                           ".5",
                           "-.5",
                           "1e",
                           "1e+",
                           "1e-",
                           "+1",
                           "-",
                           "--1",
                           "1E5",
                           "1e5",
                           "0e0",
                           "-0e-0",
                           "1.5e+3",
                           "1.5E-3",
                           "2.5e",
                           "1.2.3",
                           "1e2e3",
                           "0x10",
                           "1_000",
                           "Infinity",
                           "NaN",
                           "-Infinity",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "-1e-400",
                           "4.9e-324",
                           "2.4703282292062327e-324",
                           "2.4703282292062328e-324",
                           "1e-320",
                           "2.2250738585072011e-308",
                           "2.2250738585072012e-308",
                           "1.7976931348623157e308",
                           "1.7976931348623158e308",
                           "1.7976931348623159e308",
                           "18446744073709551615",
                           "18446744073709551616",
                           "-9223372036854775808",
                           "-9223372036854775809",
                           "9223372036854775807",
                           "9223372036854775808",
                           "123456789012345678901234567890",
                           "-123456789012345678901234567890",
                           "0.1",
                           "0.30000000000000004",
                           "0.30000000000000000000000000000000001",
                           "9007199254740993",
                           "9007199254740993.0",
                           "1.00000000000000011102230246251565404236316680908203125",
                           "1.00000000000000011102230246251565404236316680908203126",
                           "3.0",
                           "1e0",
                           "100e-2",
                           "00000000000000000000000000000000000001",
                           "9007199254740992e0",
                           "9007199254740993e0",
                           "9007199254740992.0",
                           "1e22",
                           "1e23",
                           "-1e-22",
                           "1e-23",
                           "123456789e-22",
                           "4.35",
                           "3.14159",
                           "2.718281828459045",
                           "0.000000000000000000001",
                           "1234567890123456789e0",
                           "12345678901234567890e0",
                           "1.234567890123456789",
                           "1e0000000000000000000000005",
                           "5e-0000000000000000000000001",
                           "[1,-1,1.5,-1.5e-7,1E+2]",
                           "[0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 540.0, 960]"})
    EXPECT_TRUE(readsAsNlohmann(text));
  // Digits far beyond what a double holds, on either side of a rounding boundary.
  EXPECT_TRUE(readsAsNlohmann("0." + std::string(400, '3')));
  // Too large for any 64-bit integer, so it is read as a float, and as 1e400 it overflows and is
  // refused. The next line's 1e307 still fits a double.
  EXPECT_TRUE(readsAsNlohmann("1" + std::string(400, '0')));
  EXPECT_TRUE(readsAsNlohmann("1" + std::string(307, '0')));
  // This is 1e-331, less than half the smallest double, so it is taken and becomes zero.
  EXPECT_TRUE(readsAsNlohmann("0." + std::string(330, '0') + "1"));
}

TEST(JsonTree, ReadsStringsAsNlohmann) {
  for (const char* text : {"\"\"",
                           "\"a\"",
                           "\"\\\"\"",
                           "\"\\\\\"",
                           "\"\\/\"",
                           "\"\\b\\f\\n\\r\\t\"",
                           "\"\\u0000\"",
                           "\"\\u00e9\"",
                           "\"\\u20AC\"",
                           "\"\\u20ac\"",
                           "\"\\uD83D\\uDE00\"",
                           "\"\\ud83d\\ude00\"",
                           "\"\\uD83D\"",
                           "\"\\uD83Dx\"",
                           "\"\\uD83D\\u0041\"",
                           "\"\\uD83D\\uD83D\"",
                           "\"\\uDE00\"",
                           "\"\\uDBFF\\uDFFF\"",
                           "\"\\u12\"",
                           "\"\\u12G4\"",
                           "\"\\u\"",
                           "\"\\x\"",
                           "\"\\'\"",
                           "\"\\U0041\"",
                           "\"\\",
                           "\"abc",
                           "\"abc\\",
                           "\"abc\\\"",
                           "\"a\x01\"",
                           "\"a\x1f\"",
                           "\"a\x7f\"",
                           "\"a\tb\"",
                           "\"a\nb\"",
                           "\"\xc3\xa9\"",
                           "\"\xc3\"",
                           "\"\xc3x\"",
                           "\"\xc0\x80\"",
                           "\"\xc1\xbf\"",
                           "\"\xc2\x80\"",
                           "\"\xdf\xbf\"",
                           "\"\xe0\x80\x80\"",
                           "\"\xe0\x9f\xbf\"",
                           "\"\xe0\xa0\x80\"",
                           "\"\xe1\x80\x80\"",
                           "\"\xec\xbf\xbf\"",
                           "\"\xed\x9f\xbf\"",
                           "\"\xed\xa0\x80\"",
                           "\"\xee\x80\x80\"",
                           "\"\xef\xbf\xbf\"",
                           "\"\xef\xbf\"",
                           "\"\xf0\x80\x80\x80\"",
                           "\"\xf0\x8f\xbf\xbf\"",
                           "\"\xf0\x90\x80\x80\"",
                           "\"\xf3\xbf\xbf\xbf\"",
                           "\"\xf4\x8f\xbf\xbf\"",
                           "\"\xf4\x90\x80\x80\"",
                           "\"\xf5\x80\x80\x80\"",
                           "\"\xf8\x88\x80\x80\x80\"",
                           "\"\x80\"",
                           "\"\xbf\"",
                           "\"\xfe\"",
                           "\"\xff\"",
                           "\"\xe2\x82\"",
                           "\"\xe2\x82\xac\"",
                           "\"\xe2\x82\xac\\n\xe2\x82\xac\"",
                           "\"\\n\xc3\xa9\xe2\x82\"",
                           "\"\\n\x01\"",
                           "\"\\n\xff\"",
                           "[\"\xc3\xa9\", \"\\u00e9\"]",
                           "\xc3\xa9",
                           "[\xc3\xa9]"})
    EXPECT_TRUE(readsAsNlohmann(text));
  // The length is given because the literal holds a NUL, at which a plain conversion would stop.
  // Within a string a NUL does not end the text as it does between tokens: it is a raw control
  // character, and the text is refused.
  EXPECT_TRUE(readsAsNlohmann(std::string("\"a\0b\"", 5)));
  EXPECT_TRUE(readsAsNlohmann(std::string("\"\\n\0\"", 5)));
}

TEST(JsonTree, ReadsDeepNestingWithoutRecursion) {
  // simdjson's default depth limit, 1024 levels, lies between the two depths.
  for (std::size_t depth : {1000u, 30000u}) {
    EXPECT_TRUE(readsAsNlohmann(std::string(depth, '[') + std::string(depth, ']')));
    // One closing bracket short, so the fault appears only at the very end, after the full depth
    // has been opened.
    EXPECT_TRUE(readsAsNlohmann(std::string(depth, '[') + std::string(depth - 1, ']')));
    std::string objects;
    for (std::size_t i = 0; i < depth; ++i) objects += "{\"a\":";
    // For a depth of 3 the text would be {"a":{"a":{"a":1}}}.
    objects += "1" + std::string(depth, '}');
    EXPECT_TRUE(readsAsNlohmann(objects));
  }
}

// Every way a scene file can be cut short, and every byte of it damaged twice, with bytes
// that JSON gives a meaning taken in turn: each of them lands on one place in eight or so, all
// sorts of places met, while the test stays quick under the sanitizers.
TEST(JsonTree, ReadsDamagedScenesAsNlohmann) {
  const std::string valid = scenetest::kValid;
  // The intact scene must agree first, or disagreements on the damaged ones would say nothing
  // about the damage. ASSERT is used throughout so that one fault stops the test instead of being
  // reported thousands of times.
  ASSERT_TRUE(readsAsNlohmann(valid));
  for (std::size_t n = 0; n < valid.size(); ++n) ASSERT_TRUE(readsAsNlohmann(valid.substr(0, n)));
  const char bytes[] = {'"', ']',  '}', ',', ':',  '-',    '1',   'e',
                        '.', '\\', 'x', ' ', '\0', '\x80', '\xff'};
  // An array of char without a terminator, so its size is the number of entries, 15, with the NUL
  // counted as one of them.
  const std::size_t kinds = sizeof bytes;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    // Place 0 gets bytes 0 and 1, place 7 gets 14 and 0, place 8 gets 1 and 2. Over 15 places in a
    // row each byte is used twice. Where the byte equals the one already there, the text stays
    // whole and must still agree.
    for (std::size_t k : {2 * i % kinds, (2 * i + 1) % kinds}) {
      std::string damaged = valid;
      damaged[i] = bytes[k];
      ASSERT_TRUE(readsAsNlohmann(damaged)) << i << " " << k;
    }
  }
}

// Bytes inserted, removed and replaced at random (from a fixed seed), with JSON's own
// characters likelier than others, so that most texts come near to valid.
TEST(JsonTree, ReadsMutatedTextsAsNlohmann) {
  // In the raw parts the backslashes reach the parser as JSON escapes; the ordinary literal
  // between them supplies real UTF-8 bytes, which a raw string would not turn from \x into bytes.
  // The values sit near limits, so a small edit can cross one: an extra digit turns
  // 18446744073709551615 into a float. The key "b" occurs twice.
  const std::string seed =
      R"({"a": [1, -2.5e3, true, false, null, "x\n\u00e9\ud83d\ude00"], "b": {"c": {}, "d": []},)"
      R"( "b": 0.1, "e\u0000": "caf\u00e9 )"
      "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"
      R"(", "f": 18446744073709551615, "g": -9223372036854775808, "h": 1e308})";
  std::string alphabet =
      "{}[]\":,\\/-+.0123456789eEtrufalsn \n\tu\x01\x7f\x80\xbf\xc3\xe2\xed\xf0\xf4\xff";
  // Added by itself, since building the string from a literal stops at the first NUL.
  alphabet += '\0';
  // The standard fixes the sequence of mt19937, and plain remainders are taken instead of a
  // distribution, whose results may differ between libraries. The round number in a failure thus
  // leads back to the same text.
  std::mt19937 random(20240611);
  for (int round = 0; round < 10000; ++round) {
    std::string text = seed;
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      // The place may equal the size, which lets an insertion append at the end. Erasing and
      // replacing have no byte there and skip, so a round can end with fewer edits than drawn.
      const std::size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          text.insert(at, 1, c);
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = c;
          break;
      }
    }
    ASSERT_TRUE(readsAsNlohmann(text)) << "round " << round;
  }
}

// Scenes as they are written take the fast reader; the texts it leaves to nlohmann are the
// ones it cannot read as nlohmann does.
TEST(JsonTree, ReadsOrdinaryScenesWithSimdjson) {
  // readsAsNlohmann lets the simdjson reader decline, so it would still pass if that reader took
  // nothing at all. The separate check in the loop pins down that these texts are really read by
  // it.
  for (const std::string& text :
       {std::string(scenetest::kValid), "\xEF\xBB\xBF" + std::string(scenetest::kValid),
        std::string(R"({"b": [0, 1, -1, 0.0, -0.0, -0.5, 1e3, 18446744073709551615],)"
                    R"( "a": "caf\u00e9 \n", "b": -9223372036854775808, "": null})")}) {
    EXPECT_TRUE(host::json::readWithSimdjson(text)) << text;
    EXPECT_TRUE(readsAsNlohmann(text)) << text;
  }
  // nlohmann reads -0 as the signed integer 0, ends the third text at its NUL, and turns the last
  // two, which no 64-bit integer holds, into floats. The simdjson reader must decline them all,
  // and the parser as a whole must still read them.
  for (const std::string& text :
       {std::string("-0"), std::string("[1, -0]"), std::string("[1]\0", 4),
        std::string("18446744073709551616"), std::string("-9223372036854775809")}) {
    EXPECT_FALSE(host::json::readWithSimdjson(text)) << text;
    EXPECT_TRUE(readsAsNlohmann(text)) << text;
  }
}

TEST(JsonTree, FindsMembersInSmallAndLargeObjects) {
  for (int count : {3, 16, 17, 200}) {
    std::string text = "{";
    // Written from the highest number down, {"k2":2,"k1":1,"k0":0} for 3, so the order in the text
    // is not the sorted one. From 11 members on, sorted order is not numeric either: k10 comes
    // before k2.
    for (int i = count - 1; i >= 0; --i)
      text += (i == count - 1 ? "" : ",") + ("\"k" + std::to_string(i) + "\":" + std::to_string(i));
    text += "}";
    const std::optional<host::json::Document> doc = host::json::parse(text);
    ASSERT_TRUE(doc);
    const Value& root = doc->root();
    ASSERT_EQ(root.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const Value* v = root.find("k" + std::to_string(i));
      ASSERT_NE(v, nullptr) << count << " " << i;
      EXPECT_EQ(v->unsignedInteger(), static_cast<std::uint64_t>(i));
    }
    // Near misses: "k" begins every key yet is none. The next line's name is one past the last,
    // and for 200 it would sort in the middle, between k20 and k21. The empty name would sort
    // before them all.
    EXPECT_EQ(root.find("k"), nullptr);
    EXPECT_EQ(root.find("k" + std::to_string(count)), nullptr);
    EXPECT_EQ(root.find(""), nullptr);
  }
}

TEST(JsonTree, GivesScalarsNoMembers) {
  const std::optional<host::json::Document> doc = host::json::parse(R"(["abc", 12, {"x": 1}])");
  ASSERT_TRUE(doc);
  const Value& root = doc->root();
  ASSERT_EQ(root.size(), 3u);
  // The size counts children, not characters, so "abc" has none. A loop over a scalar runs zero
  // times and a lookup in it gives nullptr, so neither needs a type check first.
  EXPECT_EQ(root[0].size(), 0u);
  EXPECT_EQ(root[0].begin(), root[0].end());
  EXPECT_EQ(root[0].find("x"), nullptr);
  EXPECT_EQ(root[1].find("x"), nullptr);
  EXPECT_EQ(root.find("x"), nullptr);  // an array
  EXPECT_NE(root[2].find("x"), nullptr);
  EXPECT_EQ(root[0].typeName(), "string");
  // The name is coarser than the type: 12 is held as Type::Unsigned, yet it is called a number.
  EXPECT_EQ(root[1].typeName(), "number");
  EXPECT_EQ(root.typeName(), "array");
}

}  // namespace
