// The programs' JSON writer against nlohmann/json as an independent writer: the same values
// give the same bytes, compact and indented, which is what keeps the driver's lines and the
// save tool's output as they were when they were printed through that library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "host/json/JsonWriter.h"

namespace {

using host::json::JsonStyle;
using host::json::JsonWriter;
using Library = nlohmann::ordered_json;

// The library's tree written again through the writer, value by value.
void write(JsonWriter& out, const Library& v) {
  switch (v.type()) {
    case Library::value_t::null:
      return out.null();
    case Library::value_t::boolean:
      return out.boolean(v.get<bool>());
    case Library::value_t::number_integer:
      return out.integer(v.get<std::int64_t>());
    case Library::value_t::number_unsigned:
      return out.unsignedInteger(v.get<std::uint64_t>());
    case Library::value_t::number_float:
      return out.number(v.get<double>());
    case Library::value_t::string:
      return out.string(v.get_ref<const std::string&>());
    case Library::value_t::array:
      out.openArray();
      for (const Library& e : v) write(out, e);
      return out.closeArray();
    case Library::value_t::object:
      out.openObject();
      for (const auto& [key, value] : v.items()) write(out.key(key), value);
      return out.closeObject();
    default:
      FAIL() << "no such value in these tests";
  }
}

std::string written(const Library& v, JsonStyle style) {
  JsonWriter out(style);
  write(out, v);
  return out.take();
}

std::string library(const Library& v, JsonStyle style) {
  return v.dump(style == JsonStyle::Indented ? 2 : -1, ' ', false,
                Library::error_handler_t::replace);
}

void expectSameAsLibrary(const Library& v) {
  for (const JsonStyle style : {JsonStyle::Compact, JsonStyle::Indented})
    EXPECT_EQ(written(v, style), library(v, style));
}

TEST(JsonWriter, WritesNumbersAsTheLibraryDoes) {
  Library list = Library::array();
  for (const double d :
       {0.0, -0.0, 1.0, -1.5, 0.1, 1.0 / 3, 1e15, 1e16, 1e-4, 1e-5, 123456789012345680.0, 5e-324,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()})
    list.push_back(d);
  for (const std::int64_t i : {std::int64_t{0}, std::int64_t{-7}, INT64_MIN, INT64_MAX})
    list.push_back(i);
  list.push_back(UINT64_MAX);
  expectSameAsLibrary(list);
}

// The driver prints floats (colours, rectangles) and game times; the shortest form that reads
// back is not unique in its last digit for some of them, and the library's choice is kept.
TEST(JsonWriter, WritesEveryKindOfDoubleAsTheLibraryDoes) {
  std::mt19937_64 random(20270104);
  Library floats = Library::array(), doubles = Library::array(), times = Library::array();
  for (int i = 0; i < 20000; ++i) {
    const auto bits32 = static_cast<std::uint32_t>(random());
    float f;
    std::memcpy(&f, &bits32, sizeof f);
    floats.push_back(static_cast<double>(f));
    const std::uint64_t bits64 = random();
    double d;
    std::memcpy(&d, &bits64, sizeof d);
    doubles.push_back(d);
  }
  double t = 0;
  for (int frame = 0; frame < 20000; ++frame) times.push_back(t += 1.0 / 60);
  for (const Library* list : {&floats, &doubles, &times})
    EXPECT_EQ(written(*list, JsonStyle::Compact), library(*list, JsonStyle::Compact));
}

TEST(JsonWriter, EscapesTextAsTheLibraryDoes) {
  Library list = Library::array();
  for (const std::string& s :
       {std::string(""), std::string("plain"), std::string("\"\\/\b\f\n\r\t"),
        std::string("\x01\x1f\x7f", 3), std::string("a\0b", 3),
        std::string("caf\xc3\xa9 \xe2\x82\xac"), std::string("\xf0\x9f\x98\x80")})
    list.push_back(s);
  expectSameAsLibrary(list);
}

// Bytes that are not UTF-8, broken in every way: each becomes U+FFFD where the library's
// replacing writer puts one.
TEST(JsonWriter, ReplacesBytesThatAreNotUtf8AsTheLibraryDoes) {
  const std::string alphabet = "a\x80\xbf\xc0\xc2\xdf\xe0\xa0\xed\x9f\xef\xf0\x90\xf4\x8f\xf5\xff";
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    std::string s;
    for (int n = static_cast<int>(random() % 8); n > 0; --n)
      s += alphabet[random() % alphabet.size()];
    const Library v = Library::array({s});
    ASSERT_EQ(written(v, JsonStyle::Compact), library(v, JsonStyle::Compact)) << round;
  }
}

// Nesting, empty containers and members, in both styles.
TEST(JsonWriter, LaysOutContainersAsTheLibraryDoes) {
  const Library cases[] = {
      Library::object(),
      Library::array(),
      Library::parse(R"({"a":1,"b":[],"c":{},"d":[1,[2,{"e":null}],{"f":[true,false]}]})"),
      Library::parse(R"([[[]],{"":{"x":"y"}},"z",-0.5])"),
      Library::parse(R"({"EstrellasGanadas":3,"Pregunta1CorrectaIncorrecta":null})"),
  };
  for (const Library& v : cases) expectSameAsLibrary(v);
}

}  // namespace
