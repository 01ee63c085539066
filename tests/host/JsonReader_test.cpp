// The scene loader's JSON reader: what it takes, how it reads each value, and where it says a
// refused text goes wrong. The rules are those of host/json/Json.h and docs/scene-format.md.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/json/Json.h"
#include "tests/host/SceneTesting.h"

namespace {

using Type = host::json::JsonType;
using Value = host::json::Json;

// Rows are named in words; test names take letters, digits and underscores.
template <class Row>
std::string rowName(const testing::TestParamInfo<Row>& row) {
  // "byte order mark" becomes "byte_order_mark". Names within a table must still differ after
  // this, because googletest refuses two tests of the same name.
  std::string name = row.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::string quoted(std::string_view text) {
  std::string s = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Six characters and the closing NUL, 7 bytes of the 8.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      s += escape;
    } else {
      s += c;
    }
  }
  return s + "\"";
}

// A value as canonical JSON that says each number's type: 5 (unsigned), -5 (signed),
// 5.0 or 5e+300 (float). Walks with a stack of its own, as the reader does.
std::string show(const Value& v) {
  switch (v.type()) {
    case Type::Null:
      return "null";
    case Type::Boolean:
      return v.boolean() ? "true" : "false";
    case Type::Unsigned:
      return std::to_string(v.unsignedInteger());
    case Type::Integer:
      // The reader keeps -0 as a signed integer of value 0. Printed as plain 0 it would read back
      // as unsigned, and the sign would be lost.
      return v.integer() == 0 ? "-0" : std::to_string(v.integer());
    case Type::Float: {
      char text[40];
      // 17 significant digits are enough to bring back the same double. The longest results, such
      // as -1.7976931348623157e+308, take 24 characters, well within the buffer.
      std::snprintf(text, sizeof text, "%.17g", v.number());
      std::string s = text;
      // %.17g prints 3.0 as "3", which would read back as an integer. The point is added unless
      // there is one already or an exponent; the n keeps it off inf and nan.
      if (s.find_first_of(".en") == std::string::npos) s += ".0";
      return s;
    }
    case Type::String:
      return quoted(v.text());
    case Type::Array:
    case Type::Object: {
      std::string s = v.isArray() ? "[" : "{";
      for (const Value& m : v) {
        // A length of 1 means just the opening bracket is there, so the first member gets no comma
        // before it.
        if (s.size() > 1) s += ",";
        if (v.isObject()) s += quoted(m.key()) + ":";
        // Goes one call deeper for each level of nesting. Values from the reader have at most 100
        // levels, which bounds the depth.
        s += show(m);
      }
      return s + (v.isArray() ? "]" : "}");
    }
  }
  // The cases above all return, so this is reached just for a type that none of them names.
  return "?";
}

// Parses and prints in one go. The result is a string of its own, so it may outlive the document.
// A refused text leaves here as a JsonError.
std::string read(const std::string& text) {
  const host::json::JsonDocument doc = host::json::parseJson(text);
  return show(doc.root());
}

struct Accepted {
  const char* name;
  std::string text;
  // The form show gives, not the input: "1E+2" is expected as 100.0 and an escaped é as its two
  // bytes.
  std::string reading;
};

// googletest finds this by the type of its argument and prints the row's name in messages, in
// place of the bytes of the struct.
void PrintTo(const Accepted& c, std::ostream* os) {
  *os << c.name;
}

class JsonAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(JsonAccepts, ReadsEachValueAsWritten) {
  const Accepted& c = GetParam();
  EXPECT_EQ(read(c.text), c.reading) << c.text;
  // Far from the end of the text, where the reader takes its short forms, the same.
  EXPECT_EQ(read(c.text + std::string(64, ' ')), c.reading) << c.text;
  // Its own canonical form reads back the same: types and values survive.
  EXPECT_EQ(read(c.reading), c.reading);
}

// Number rows pin the type as well as the value. 18446744073709551615 is the largest unsigned
// integer of 64 bits; one more turns into the float 1.8446744073709552e+19. 1e0 is a float though
// it is whole. A number too small for a double becomes zero and keeps its sign, while one too
// large is refused, as the next table shows.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonAccepts,
    testing::Values(
        Accepted{"literals", " [null, true, false] ", "[null,true,false]"},
        Accepted{"whitespace of four kinds", "\t\r\n [ 1 ,\n2 ] \n", "[1,2]"},
        Accepted{"empty containers", "[[[]], [], {}]", "[[[]],[],{}]"},
        Accepted{"byte order mark", "\xEF\xBB\xBF{}", "{}"},
        Accepted{"members as written", R"({"z":1,"y":2,"":3})", R"({"z":1,"y":2,"":3})"},
        Accepted{"nested members", R"({"a":{"b":{"c":[true,false,null]}}})",
                 R"({"a":{"b":{"c":[true,false,null]}}})"},
        Accepted{"unsigned and signed",
                 "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808]",
                 "[0,-0,7,-7,18446744073709551615,-9223372036854775808]"},
        Accepted{"integers beyond 64 bits", "[18446744073709551616, -9223372036854775809]",
                 "[1.8446744073709552e+19,-9.2233720368547758e+18]"},
        Accepted{"fractions and exponents", "[1.5, -0.0, 3.0, 1e0, 1E+2, 100e-2, 2.5e-3]",
                 "[1.5,-0.0,3.0,1.0,100.0,1.0,0.0025000000000000001]"},
        Accepted{"floats written as doubles", "[0.10000000149011612, 0.30000000000000004]",
                 "[0.10000000149011612,0.30000000000000004]"},
        Accepted{"below the range of a double", "[1e-400, -1e-400, 4.9e-324]",
                 "[0.0,-0.0,4.9406564584124654e-324]"},
        Accepted{"largest double", "1.7976931348623157e308", "1.7976931348623157e+308"},
        Accepted{"long digits", "0." + std::string(400, '3'), "0.33333333333333331"},
        Accepted{"escapes", R"(["\"\\\/\b\f\n\r\t"])",
                 "[\"\\\"\\\\/\\u0008\\u000c\\u000a\\u000d\\u0009\"]"},
        Accepted{"unicode escapes", R"(["\u00e9\u20AC", "\ud83d\ude00"])",
                 "[\"\xc3\xa9\xe2\x82\xac\",\"\xf0\x9f\x98\x80\"]"},
        Accepted{"UTF-8 of every length",
                 "[\"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf\"]",
                 "[\"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf\"]"},
        Accepted{"keys with escapes", R"({"a\u0041":1,"aA\n":2})", R"({"aA":1,"aA\u000a":2})"},
        Accepted{"keys that differ only in length", R"({"a":1,"ab":2,"abc":3})",
                 R"({"a":1,"ab":2,"abc":3})"},
        Accepted{"deepest nesting", std::string(100, '[') + std::string(100, ']'),
                 std::string(100, '[') + std::string(100, ']')}),
    rowName<Accepted>);

struct Refused {
  const char* name;
  std::string text;
  // A byte offset from 0. It may equal the length of the text when the text ends too soon, as 4
  // does for "[[1]".
  std::size_t offset;    // where the reader says the fault lies
  const char* fragment;  // of its message
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << c.name;
}

class JsonRefuses : public testing::TestWithParam<Refused> {};

TEST_P(JsonRefuses, NamesWhereAndWhy) {
  const Refused& c = GetParam();
  // Rows whose fault is the end itself are tried just once: 64 spaces after "[[1]" would move the
  // end from 4 to 68, and the expected offset would no longer hold.
  std::vector<std::string> texts = {c.text};
  // A fault before the end is the same fault far from the end, where the reader takes its
  // short forms.
  if (c.offset < c.text.size()) texts.push_back(c.text + std::string(64, ' '));
  for (const std::string& text : texts) {
    try {
      host::json::parseJson(text);
      // Does not stop the test, so the padded copy is still tried. An exception of another type
      // than JsonError is not caught below and fails the test as well.
      ADD_FAILURE() << "accepted " << text;
    } catch (const host::json::JsonError& e) {
      EXPECT_EQ(e.offset(), c.offset) << e.what();
      // Looks for a part of the message, so the words around it may change without touching the
      // table.
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// The offset is not the same kind of place for each fault. A string that is not closed is placed
// at its opening quote, and a number out of range at its first character, so 4 in "[1, -1e400]". A
// repeated key is placed at the repeat, 13 in the first such row. Nesting is placed at the bracket
// that goes too deep: the 101st, at offset 100.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonRefuses,
    testing::Values(
        Refused{"empty", "", 0, "unexpected end of the text; expected a value"},
        Refused{"blank", " \n ", 3, "expected a value"},
        Refused{"truncated literal", "[tru]", 4, "unexpected \"]\"; expected true"},
        Refused{"two values", "{}{}", 2, "unexpected \"{\" after the value"},
        Refused{"trailing comma", "[1,]", 3, "expected a value"},
        Refused{"missing comma", "[1 2]", 3, "expected ',' or ']'"},
        Refused{"missing colon", R"({"a" 1})", 5, "expected ':'"},
        Refused{"key not a string", "{1:2}", 1, "expected a key in double quotes"},
        Refused{"unclosed array", "[[1]", 4, "unexpected end of the text; expected ',' or ']'"},
        Refused{"NUL after the value", std::string("[1]\0", 4), 3, "unexpected \"\\x00\""},
        Refused{"NUL as whitespace", std::string("[\0 1]", 5), 1, "expected a value"},
        Refused{"vertical tab", "[1]\v", 3, "unexpected \"\\x0b\""},
        Refused{"second byte order mark", "\xEF\xBB\xBF\xEF\xBB\xBF{}", 3, "unexpected"},
        Refused{"bytes that are not UTF-8 outside strings", "[\xff]", 1, "unexpected \"\\xff\""},
        Refused{"duplicate key", R"({"a":1,"b":2,"a":3})", 13,
                "duplicate key \"a\", first at line 1, column 2"},
        Refused{"duplicate key written with an escape", R"({"a":1,"\u0061":2})", 7,
                "duplicate key \"a\""},
        Refused{"leading zero", "01", 1, "may not start with 0"},
        Refused{"plus sign", "+1", 0, "expected a value"},
        Refused{"bare minus", "-", 1, "expected a digit"},
        Refused{"point without digits", "1.", 2, "expected a digit after the decimal point"},
        Refused{"exponent without digits", "1e+", 3, "expected a digit in the exponent"},
        Refused{"hexadecimal", "0x10", 1, "after the value"},
        Refused{"infinity", "Infinity", 0, "expected a value"},
        Refused{"beyond double", "[1, -1e400]", 4, "\"-1e400\" is beyond the range of a double"},
        Refused{"beyond double by digits", "1" + std::string(400, '0'), 0, "beyond the range"},
        Refused{"unterminated string", "[\"abc", 1, "string not closed"},
        Refused{"unterminated after an escape", "[\"a\\n", 1, "string not closed"},
        Refused{"raw control character", "[\"a\x01\"]", 3, "control character \"\\x01\""},
        Refused{"raw line break", "[\"a\nb\"]", 3, "control character \"\\n\""},
        Refused{"raw NUL", std::string("[\"a\0\"]", 6), 3, "control character"},
        Refused{"escaped NUL", R"(["a\u0000"])", 3, "\\u0000 is not allowed"},
        Refused{"escaped NUL in a key", R"({"a\u0000b":1})", 3, "\\u0000 is not allowed"},
        Refused{"unknown escape", R"(["\x"])", 2, "unknown escape \"\\\\x\""},
        Refused{"short unicode escape", R"(["\u12"])", 2, "four hexadecimal digits"},
        Refused{"lone high surrogate", R"(["\uD83D"])", 2, "half of a surrogate pair"},
        Refused{"high surrogate then a letter", R"(["\uD83Dx"])", 2, "half of a surrogate pair"},
        Refused{"two high surrogates", R"(["\uD83D\uD83D"])", 2, "half of a surrogate pair"},
        Refused{"lone low surrogate", R"(["\uDE00"])", 2, "half of a surrogate pair"},
        Refused{"overlong UTF-8", "[\"\xc0\x80\"]", 2, "not UTF-8"},
        Refused{"UTF-8 surrogate", "[\"\xed\xa0\x80\"]", 2, "not UTF-8"},
        Refused{"UTF-8 beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]", 2, "not UTF-8"},
        Refused{"UTF-8 cut short", "[\"\xe2\x82\"]", 2, "not UTF-8"},
        Refused{"continuation byte alone", "[\"a\x80\"]", 3, "not UTF-8"},
        Refused{"nested too deep", std::string(101, '['), 100, "nested deeper than 100 levels"},
        Refused{"nested far too deep", std::string(30000, '['), 100, "nested deeper"}),
    rowName<Refused>);

// The texts have a point or an exponent, so they are read as floats, and many sit where rounding
// is hardest. 9007199254740993 is 2^53 + 1, halfway between two doubles. The long pair around 1 +
// 2^-53 differs in its last digit alone: the one ending in 5 is an exact tie and goes to 1, the
// one ending in 6 goes to the next double up. The pair near 2.47e-324 lies on either side of half
// the smallest double.
TEST(JsonReader, ReadsNumbersAsTheLibraryRoundsThem) {
  for (const char* text : {"0.1",
                           "0.30000000000000004",
                           "2.2250738585072011e-308",
                           "2.2250738585072012e-308",
                           "4.9e-324",
                           "2.4703282292062327e-324",
                           "2.4703282292062328e-324",
                           "1e-320",
                           "1.7976931348623157e308",
                           "9007199254740993.0",
                           "9007199254740992e0",
                           "9007199254740993e0",
                           "1.00000000000000011102230246251565404236316680908203125",
                           "1.00000000000000011102230246251565404236316680908203126",
                           "1e22",
                           "1e23",
                           "-1e-22",
                           "123456789e-22",
                           "4.35",
                           "2.718281828459045",
                           "0.000000000000000000001",
                           "1234567890123456789e0",
                           "12345678901234567890e0",
                           "1.234567890123456789",
                           "1e0000000000000000000000005",
                           "5e-0000000000000000000000001",
                           "540.0",
                           "0.5e-3"}) {
    const double want = std::strtod(text, nullptr);
    // At the end of the text and far from it, where the reader takes its short forms.
    for (const std::string& written :
         {std::string(text), "[" + std::string(text) + std::string(64, ' ') + "]"}) {
      const host::json::JsonDocument doc = host::json::parseJson(written);
      // The second way of writing has the number inside an array, so it is taken out of there.
      const Value& v = doc.root().isArray() ? doc.root()[0] : doc.root();
      ASSERT_EQ(v.type(), Type::Float) << written;
      const double got = v.number();
      // Compares the bits, since == would take -0.0 for 0.0 and let a lost sign pass.
      EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << written << ": " << show(v);
    }
  }
}

TEST(JsonReader, PlacesMembersAtTheirKeysAndElementsAtThemselves) {
  const std::string text = "{\n  \"a\": [10, \"x\"],\n  \"\xc3\xa9\xc3\xa9\": true\n}";
  const host::json::JsonDocument doc = host::json::parseJson(text);
  const Value& root = doc.root();
  EXPECT_EQ(root.offset(), 0u);
  const Value& a = root[0];
  // A member is placed at the opening quote of its key, here offset 4, and not at its value, which
  // starts at 9. An element has no key and is placed at its own first character.
  EXPECT_EQ(a.offset(), text.find("\"a\""));
  EXPECT_EQ(a[1].offset(), text.find("\"x\""));
  const host::json::TextPosition p = host::json::locate(text, a[1].offset());
  EXPECT_EQ(p.line, 2u);
  // Lines and columns count from 1. On the second line two spaces, the key, the colon, a space,
  // the bracket, 10, a comma and a space take 12 columns, so "x" starts at 13.
  EXPECT_EQ(p.column, 13u);
  const host::json::TextPosition q = host::json::locate(text, text.find("true"));
  EXPECT_EQ(q.line, 3u);
  // The key with two é takes columns 3 to 6, the colon and space 7 and 8. Counted in bytes, the
  // answer would be 11.
  EXPECT_EQ(q.column, 9u) << "columns count characters, not bytes";
}

TEST(JsonReader, FindsMembersInSmallAndLargeObjects) {
  for (int count : {3, 16, 17, 800}) {
    std::string text = "{";
    // Keys are written from the highest number down, so a lookup that relied on them being in
    // rising order would fail.
    for (int i = count - 1; i >= 0; --i)
      text += (i == count - 1 ? "" : ",") + ("\"k" + std::to_string(i) + "\":" + std::to_string(i));
    text += "}";
    const host::json::JsonDocument doc = host::json::parseJson(text);
    const Value& root = doc.root();
    ASSERT_EQ(root.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const Value* v = root.find("k" + std::to_string(i));
      ASSERT_NE(v, nullptr) << count << " " << i;
      EXPECT_EQ(v->unsignedInteger(), static_cast<std::uint64_t>(i));
    }
    // A lookup must match the whole key: "k" begins each of the keys here but is none of them. The
    // next one is a key just past the last.
    EXPECT_EQ(root.find("k"), nullptr);
    EXPECT_EQ(root.find("k" + std::to_string(count)), nullptr);
    // A repeat among many is found too, and reported at its first repeat.
    const std::string twice = text.substr(0, text.size() - 1) + ",\"k2\":0,\"k1\":0}";
    // The closing brace was replaced by two repeats, k2 and then k1. Both exist already, as the
    // smallest count is 3. The fault must be at the repeated k2, which comes first in the text
    // though k1 has the lower number.
    try {
      host::json::parseJson(twice);
      FAIL() << "accepted a repeated key among " << count;
    } catch (const host::json::JsonError& e) {
      // Searching from the end finds the added k2, not the one it repeats. The quotes in the
      // pattern keep k20 and the like from matching.
      EXPECT_EQ(e.offset(), twice.rfind("\"k2\"")) << e.what();
    }
  }
}

TEST(JsonReader, GivesScalarsNoMembers) {
  const host::json::JsonDocument doc = host::json::parseJson(R"(["abc", 12, {"x": 1}])");
  const Value& root = doc.root();
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(root[0].size(), 0u);
  // So a loop over the members of a scalar runs zero times, and callers need not check the type
  // first.
  EXPECT_EQ(root[0].begin(), root[0].end());
  EXPECT_EQ(root[0].find("x"), nullptr);
  EXPECT_EQ(root.find("x"), nullptr);  // an array
  EXPECT_NE(root[2].find("x"), nullptr);
  EXPECT_EQ(root[0].typeName(), "string");
  EXPECT_EQ(root[1].typeName(), "number");
  EXPECT_EQ(root.typeName(), "array");
}

// Whatever a damaged text holds, the reader either reads it, and then reads its own canonical
// form of it the same way, or refuses it at a place inside the text. Every cut of a scene and
// every byte of it damaged twice; then bytes inserted, removed and replaced at random.
testing::AssertionResult readsOrRefusesCleanly(const std::string& text) {
  try {
    // Refusal is a good outcome here: read then throws and the catch below checks the place alone.
    const std::string first = read(text);
    if (read(first) != first)
      return testing::AssertionFailure() << "canonical form reads otherwise: " << first;
  } catch (const host::json::JsonError& e) {
    // An offset equal to the length is allowed, because a text that ends too soon is faulted at
    // its end.
    if (e.offset() > text.size())
      return testing::AssertionFailure() << "fault placed past the end: " << e.what();
  }
  return testing::AssertionSuccess();
}

TEST(JsonReader, ReadsOrRefusesDamagedScenesCleanly) {
  const std::string valid = scenetest::kValid;
  // The damage below starts from this text, so it must be one the reader takes. Otherwise refusals
  // would prove nothing.
  ASSERT_NO_THROW(host::json::parseJson(valid));
  for (std::size_t n = 0; n < valid.size(); ++n) {
    // Holds as long as the scene text ends with the bracket that closes its root. With a space or
    // line break after that bracket, the longest cut would still be a whole text and be accepted.
    EXPECT_THROW(host::json::parseJson(valid.substr(0, n)), host::json::JsonError) << n;
    ASSERT_TRUE(readsOrRefusesCleanly(valid.substr(0, n)));
  }
  const char bytes[] = {'"', ']',  '}', ',', ':',  '-',    '1',   'e',
                        '.', '\\', 'x', ' ', '\0', '\x80', '\xff'};
  // The array is made of single characters, without a closing NUL, so its size is the exact number
  // of kinds, 15, with the NUL in it being one of them.
  const std::size_t kinds = sizeof bytes;
  // Each position gets two neighbouring kinds and the next position the two after those, wrapping
  // at 15: position 7 gets 14 and 0, position 8 gets 1 and 2. So the kinds come round in turn
  // without trying all 15 at each byte.
  for (std::size_t i = 0; i < valid.size(); ++i)
    for (std::size_t k : {2 * i % kinds, (2 * i + 1) % kinds}) {
      std::string damaged = valid;
      // The new byte may be the same as the old one. The text is then still valid and must simply
      // read back the same.
      damaged[i] = bytes[k];
      ASSERT_TRUE(readsOrRefusesCleanly(damaged)) << i << " " << k;
    }
}

TEST(JsonReader, ReadsOrRefusesMutatedTextsCleanly) {
  // Holds every type of value, escapes, a surrogate pair, raw UTF-8 of two, three and four bytes
  // and both 64-bit limits, so that a small edit lands near a rule worth breaking.
  const std::string seed =
      R"({"a": [1, -2.5e3, true, false, null, "x\n\u00e9\ud83d\ude00"], "b": {"c": {}, "d": []},)"
      R"( "e": 0.1, "f\u0001": "caf\u00e9 )"
      "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"
      R"(", "g": 18446744073709551615, "h": -9223372036854775808, "i": 1e308})";
  // Characters that mean something in JSON, and single bytes that begin, continue or break UTF-8.
  std::string alphabet =
      "{}[]\":,\\/-+.0123456789eEtrufalsn \n\tu\x01\x7f\x80\xbf\xc3\xe2\xed\xf0\xf4\xff";
  // Added by itself because a string built from a literal stops at the first NUL.
  alphabet += '\0';
  // The seed is fixed and the standard lays down what mt19937 yields, so the round number in a
  // failure leads back to the same text. The plain remainders below keep it so; the library's
  // distributions may differ between implementations.
  std::mt19937 random(20240611);
  for (int round = 0; round < 10000; ++round) {
    std::string text = seed;
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      // May be one past the last byte, so an insertion can also append. Erasing and replacing have
      // nothing to work on there and leave the text alone, which makes some rounds milder than
      // their 1 to 3 edits.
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
    // Stops at the first bad round, so a single fault does not fill the log with thousands of
    // failures.
    ASSERT_TRUE(readsOrRefusesCleanly(text)) << "round " << round;
  }
}

}  // namespace
