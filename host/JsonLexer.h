// The tokens of JSON text as nlohmann::json reads them: whitespace, strings (their UTF-8
// checked, their escapes decoded) and numbers. Internal to the parser of host/JsonTree.h.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "host/JsonTree.h"

namespace host::json::lexer {

// Past spaces, tabs, line feeds and carriage returns, the only whitespace JSON has.
inline const char* skipWhitespace(const char* p, const char* end) {
  while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  return p;
}

// `p` is just past an opening quote. On success `p` is past the closing quote and `out` is
// the string: a view of the text itself when it holds no escapes, else of a decoded copy
// added to `unescaped`.
bool string(const char*& p, const char* end, std::deque<std::string>& unescaped,
            std::string_view& out);

struct Number {
  Type type = Type::Float;  // Integer, Unsigned or Float
  std::int64_t integer = 0;
  std::uint64_t unsignedInteger = 0;
  double real = 0;
};

// `p` is at the first character of a number, '-' or a digit. False for a malformed number or
// one beyond the range of a double.
bool number(const char*& p, const char* end, Number& out);

}  // namespace host::json::lexer
