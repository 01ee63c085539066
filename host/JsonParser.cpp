// The reader behind json::parse: one pass over the text, no recursion (a stack of open
// containers instead), each container's values moved side by side into the document as it
// closes. Strings without escapes stay where they are written; numbers are read exactly.
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/Echo.h"
#include "host/JsonTree.h"

namespace host::json {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Length of the well-formed UTF-8 sequence of two to four bytes at `p`, or 0.
std::size_t utf8Length(const char* p, const char* end) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(p[i]); };
  const unsigned char lead = b(0);
  std::size_t n;
  unsigned char lo = 0x80;  // the range of the second byte, which rules out overlong forms,
  unsigned char hi = 0xBF;  // surrogates and code points above U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (end - p < static_cast<std::ptrdiff_t>(n)) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((b(i) & 0xC0) != 0x80) return 0;
  return n;
}

// Whether any of the eight bytes of `w` ends or interrupts the plain run of a string: a
// quote, a backslash, a control character or a byte of a multi-byte character.
bool special(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const auto zeroIn = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  return ((zeroIn(w ^ (ones * '"')) | zeroIn(w ^ (ones * '\\')) | ((w - ones * 0x20) & ~w) | w) &
          highs) != 0;
}

// Past the plain run of a string that starts at `p`: to the first byte that special() marks,
// or to within a few bytes of the end. Sixteen bytes at a time where SSE2 is there.
const char* plainRun(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed: bytes from 0x80 up are negative, so "less than a space" takes them too.
    const __m128i stop =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                     _mm_cmplt_epi8(v, space));
    const int mask = _mm_movemask_epi8(stop);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (special(w)) break;
    p += 8;
  }
  return p;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A number that the exact fast path cannot take (floats written as doubles have 17 digits),
// read by the standard library, which rounds correctly: from_chars where the library has it
// for doubles, else strtod, which reads the decimal point of the current locale, so the text
// is given that one. A number too small for a double reads as the nearest one or as 0, and
// one too large as infinity.
double readByLibrary(std::string_view token) {
  std::string copy(token);
  const char point = *std::localeconv()->decimal_point;
  if (point != '.') std::replace(copy.begin(), copy.end(), '.', point);
  return std::strtod(copy.c_str(), nullptr);
}

double readExactly(std::string_view token) {
#if defined(__cpp_lib_to_chars)
  double d = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), d);
  if (error == std::errc() && end == token.data() + token.size()) return d;
#endif
  return readByLibrary(token);
}

}  // namespace

class Parser {
 public:
  Parser(std::string_view text, const ParseOptions& options)
      : text_(text), p_(text.data()), end_(text.data() + text.size()), options_(options) {}

  Document run();

 private:
  struct Open {
    std::size_t first;  // its first value in stack_
    const char* key;    // its own key, if it is a member
    std::uint32_t keyLength;
    std::uint32_t offset;
    bool object;
  };

  // The message starts with the path of the innermost open container, if any.
  [[noreturn]] void fail(const char* at, const std::string& message) const {
    const std::string where = path();
    throw SyntaxError(static_cast<std::size_t>(at - text_.data()),
                      where.empty() ? message : where + ": " + message);
  }
  // "objects[3].label", "fields[\"two words\"]": the open containers, the last few of a deep
  // nesting.
  std::string path() const;
  // "unexpected "x"", a whole character, or "unexpected end of the text".
  std::string unexpected(const char* at) const;
  std::uint32_t offsetOf(const char* at) const {
    return static_cast<std::uint32_t>(at - text_.data());
  }

  void skipSpace() {
    const char* p = p_;
    while (p != end_ && isSpace(*p)) ++p;
    p_ = p;
  }
  // The next value opens a container (false) or is a scalar, now on the stack (true).
  bool startValue();
  Value& push(Type type);
  void key();
  void close();
  void checkKeys(const Value* members, std::size_t count);
  [[noreturn]] void duplicate(const Value& first, const Value& again) const;
  void string(const char*& data, std::uint32_t& length);
  const char* decode(const char* from, std::string_view plain);
  std::uint32_t hex4(const char* at) const;
  void literal(std::string_view word, Type type, bool value);
  void number();

  std::string_view text_;
  const char* p_;
  const char* end_;
  ParseOptions options_;
  std::vector<Value> stack_;  // the values of the open containers, innermost last
  std::vector<Open> open_;
  std::vector<const Value*> sorted_;  // scratch, for the keys of large objects
  // The key and place of the next value.
  const char* key_ = nullptr;
  std::uint32_t keyLength_ = 0;
  std::uint32_t offset_ = 0;
  Document doc_;
  char* decoded_ = nullptr;  // the next free byte of doc_.strings_
};

std::string Parser::path() const {
  constexpr std::size_t kShown = 6;
  std::string out;
  const std::size_t from = open_.size() > kShown + 1 ? open_.size() - kShown : 1;
  if (from > 1) out = "...";
  for (std::size_t i = from; i < open_.size(); ++i) {
    const Open& parent = open_[i - 1];
    if (!parent.object) {
      out += "[" + std::to_string(open_[i].first - parent.first) + "]";
      continue;
    }
    const std::string_view key(open_[i].key, open_[i].keyLength);
    const bool word = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
    });
    if (word)
      out += (out.empty() ? "" : ".") + std::string(key);
    else
      out += "[" + echo(key) + "]";
  }
  return out;
}

std::string Parser::unexpected(const char* at) const {
  if (at == end_) return "unexpected end of the text";
  const std::size_t n = static_cast<unsigned char>(*at) < 0x80 ? 1 : utf8Length(at, end_);
  return "unexpected " + echo(std::string_view(at, std::max<std::size_t>(n, 1)));
}

Document Parser::run() {
  if (text_.size() >= std::numeric_limits<std::uint32_t>::max())
    fail(p_, "the text is 4 GiB or larger");
  if (text_.starts_with("\xEF\xBB\xBF")) p_ += 3;
  // A scene spends 10 to 16 bytes of text on a value.
  doc_.values_.reserve(text_.size() / 8 + 4);
  bool done = false;  // a value is complete: a separator, a closing bracket or the end follows
  for (;;) {
    skipSpace();
    if (!done) {
      done = startValue();
      continue;
    }
    if (open_.empty()) {
      if (p_ != end_) fail(p_, unexpected(p_) + " after the value");
      break;
    }
    const bool object = open_.back().object;
    if (p_ != end_ && *p_ == ',') {
      ++p_;
      skipSpace();
      if (object) {
        key();
      } else {
        key_ = nullptr;
        keyLength_ = 0;
        offset_ = offsetOf(p_);
      }
      done = false;
    } else if (p_ != end_ && *p_ == (object ? '}' : ']')) {
      ++p_;
      close();
    } else {
      fail(p_, unexpected(p_) + (object ? "; expected ',' or '}'" : "; expected ',' or ']'"));
    }
  }
  doc_.root_ = stack_.back();
  // Every value is in place now: children can be pointed at.
  Value* base = doc_.values_.data();
  const auto point = [base](Value& v) {
    if (v.type_ == Type::Array || v.type_ == Type::Object) v.children_ = base + v.first_;
  };
  for (Value& v : doc_.values_) point(v);
  point(doc_.root_);
  return std::move(doc_);
}

Value& Parser::push(Type type) {
  Value& v = stack_.emplace_back();
  v.type_ = type;
  v.key_ = key_;
  v.keyLength_ = keyLength_;
  v.offset_ = offset_;
  return v;
}

bool Parser::startValue() {
  if (open_.empty() && stack_.empty()) offset_ = offsetOf(p_);
  if (p_ == end_) fail(p_, unexpected(p_) + "; expected a value");
  switch (*p_) {
    case '{':
    case '[': {
      if (open_.size() == kMaxDepth)
        fail(p_, "arrays and objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
      const bool object = *p_ == '{';
      open_.push_back({stack_.size(), key_, keyLength_, offset_, object});
      ++p_;
      skipSpace();
      if (p_ != end_ && *p_ == (object ? '}' : ']')) {
        ++p_;
        close();
        return true;
      }
      if (object) {
        key();
      } else {
        key_ = nullptr;
        keyLength_ = 0;
        offset_ = offsetOf(p_);
      }
      return false;
    }
    case '"': {
      const char* data = nullptr;
      std::uint32_t length = 0;
      string(data, length);
      Value& v = push(Type::String);
      v.string_ = data;
      v.size_ = length;
      return true;
    }
    case 't':
      literal("true", Type::Boolean, true);
      return true;
    case 'f':
      literal("false", Type::Boolean, false);
      return true;
    case 'n':
      literal("null", Type::Null, false);
      return true;
    default:
      if (*p_ == '-' || isDigit(*p_)) {
        number();
        return true;
      }
      fail(p_, unexpected(p_) + "; expected a value");
  }
}

void Parser::key() {
  offset_ = offsetOf(p_);
  if (p_ == end_ || *p_ != '"') fail(p_, unexpected(p_) + "; expected a key in double quotes");
  string(key_, keyLength_);
  skipSpace();
  if (p_ == end_ || *p_ != ':') fail(p_, unexpected(p_) + "; expected ':'");
  ++p_;
}

void Parser::close() {
  const Open o = open_.back();
  const std::size_t count = stack_.size() - o.first;
  if (o.object) checkKeys(stack_.data() + o.first, count);  // while open: its path is named
  open_.pop_back();
  const std::size_t first = doc_.values_.size();
  doc_.values_.insert(doc_.values_.end(), stack_.begin() + static_cast<std::ptrdiff_t>(o.first),
                      stack_.end());
  stack_.resize(o.first);
  key_ = o.key;
  keyLength_ = o.keyLength;
  offset_ = o.offset;
  Value& container = push(o.object ? Type::Object : Type::Array);
  container.first_ = first;
  container.size_ = static_cast<std::uint32_t>(count);
}

void Parser::checkKeys(const Value* members, std::size_t count) {
  const auto same = [](const Value& a, const Value& b) {
    return a.keyLength_ == b.keyLength_ && std::memcmp(a.key_, b.key_, a.keyLength_) == 0;
  };
  if (count <= 16) {
    for (std::size_t i = 1; i < count; ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (same(members[j], members[i])) duplicate(members[j], members[i]);
    return;
  }
  sorted_.clear();
  for (std::size_t i = 0; i < count; ++i) sorted_.push_back(members + i);
  // By key, then as written: the repeat reported is the earliest written.
  std::sort(sorted_.begin(), sorted_.end(), [](const Value* a, const Value* b) {
    const int c = a->key().compare(b->key());
    return c != 0 ? c < 0 : a < b;
  });
  const Value* again = nullptr;
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    if (same(*sorted_[i - 1], *sorted_[i]) && (again == nullptr || sorted_[i] < again))
      again = sorted_[i];
  if (again == nullptr) return;
  // The first of that key, not merely the one before the repeat.
  for (const Value* m = members; m < again; ++m)
    if (same(*m, *again)) duplicate(*m, *again);
}

void Parser::duplicate(const Value& first, const Value& again) const {
  const Position at = locate(text_, first.offset_);
  fail(text_.data() + again.offset_, "duplicate key " + echo(again.key()) + ", first at line " +
                                         std::to_string(at.line) + ", column " +
                                         std::to_string(at.column));
}

void Parser::string(const char*& data, std::uint32_t& length) {
  const char* open = p_;
  const char* p = ++p_;
  for (;;) {
    p = plainRun(p, end_);
    if (p == end_) fail(open, "string not closed: the text ends inside it");
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') break;
    if (c == '\\') {
      const char* start = decode(p, std::string_view(p_, static_cast<std::size_t>(p - p_)));
      data = start;
      length = static_cast<std::uint32_t>(decoded_ - start);
      return;
    }
    if (c < 0x20)
      fail(p, "control character " + echo(std::string_view(p, 1)) +
                  " in a string: write it as an escape such as \\n");
    if (c >= 0x80) {
      const std::size_t n = utf8Length(p, end_);
      if (n == 0) fail(p, "bytes that are not UTF-8 in a string");
      p += n;
    } else {
      ++p;
    }
  }
  data = p_;
  length = static_cast<std::uint32_t>(p - p_);
  p_ = p + 1;
}

// Decodes a string with escapes into the document's buffer, from the backslash at `from`,
// after the plain start of the string. Leaves p_ after the closing quote.
const char* Parser::decode(const char* from, std::string_view plain) {
  if (!doc_.strings_) {
    // Decoded, no string is longer than it is written: all of them fit in the text's size.
    doc_.strings_.reset(new char[text_.size()]);  // uninitialised: written before it is read
    decoded_ = doc_.strings_.get();
  }
  char* const start = decoded_;
  char* out = decoded_;
  if (!plain.empty()) out = std::copy(plain.begin(), plain.end(), out);
  const char* p = from;
  const auto put = [&out](std::uint32_t cp) {
    if (cp < 0x80) {
      *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *out++ = static_cast<char>(0xC0 | cp >> 6);
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *out++ = static_cast<char>(0xE0 | cp >> 12);
      *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | cp >> 18);
      *out++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  };
  for (;;) {
    if (p == end_) fail(p_ - 1, "string not closed: the text ends inside it");
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') break;
    if (c < 0x20)
      fail(p, "control character " + echo(std::string_view(p, 1)) +
                  " in a string: write it as an escape such as \\n");
    if (c >= 0x80) {
      const std::size_t n = utf8Length(p, end_);
      if (n == 0) fail(p, "bytes that are not UTF-8 in a string");
      out = std::copy(p, p + n, out);
      p += n;
      continue;
    }
    if (c != '\\') {
      *out++ = *p++;
      continue;
    }
    const char* escape = p;
    if (++p == end_) fail(p_ - 1, "string not closed: the text ends inside it");
    switch (*p++) {
      case '"':
        *out++ = '"';
        break;
      case '\\':
        *out++ = '\\';
        break;
      case '/':
        *out++ = '/';
        break;
      case 'b':
        *out++ = '\b';
        break;
      case 'f':
        *out++ = '\f';
        break;
      case 'n':
        *out++ = '\n';
        break;
      case 'r':
        *out++ = '\r';
        break;
      case 't':
        *out++ = '\t';
        break;
      case 'u': {
        std::uint32_t cp = hex4(p);
        p += 4;
        if (cp >= 0xDC00 && cp <= 0xDFFF)
          fail(escape, "\\u" + std::string(escape + 2, 4) + " is half of a surrogate pair alone");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          const bool paired = end_ - p >= 6 && p[0] == '\\' && p[1] == 'u';
          const std::uint32_t low = paired ? hex4(p + 2) : 0;
          if (low < 0xDC00 || low > 0xDFFF)
            fail(escape, "\\u" + std::string(escape + 2, 4) + " is half of a surrogate pair alone");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          p += 6;
        }
        if (cp == 0 && !options_.nulInStrings) fail(escape, "\\u0000 is not allowed in a string");
        put(cp);
        break;
      }
      default:
        fail(escape,
             "unknown escape " + echo(std::string_view(escape, p - escape)) + " in a string");
    }
  }
  decoded_ = out;
  p_ = p + 1;
  return start;
}

std::uint32_t Parser::hex4(const char* at) const {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = at + i < end_ ? at[i] : '\0';
    std::uint32_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      fail(at - 2, "\\u must be followed by four hexadecimal digits");
    v = v << 4 | d;
  }
  return v;
}

void Parser::literal(std::string_view word, Type type, bool value) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() ||
      std::memcmp(p_, word.data(), word.size()) != 0) {
    // Point at the first character that differs.
    const char* at = p_;
    for (std::size_t i = 0; at != end_ && i < word.size() && *at == word[i]; ++i) ++at;
    fail(at, unexpected(at) + "; expected " + std::string(word));
  }
  p_ += word.size();
  push(type).bool_ = value;
}

void Parser::number() {
  // A local cursor: the compiler would otherwise store p_ back after every digit.
  const char* p = p_;
  const char* const start = p;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end_ || !isDigit(*p)) fail(p, unexpected(p) + "; expected a digit");
  // Up to 19 significant digits are kept exactly; the rest only move the decimal exponent.
  std::uint64_t mantissa = 0;
  int kept = 0;
  bool dropped = false;
  long long exponent = 0;
  // The integer part, exactly, while it fits 64 bits.
  std::uint64_t whole = 0;
  bool wholeFits = true;
  const auto digit = [&](int d, bool fraction) {
    if (mantissa == 0 && d == 0) {
      if (fraction) --exponent;
      return;
    }
    if (kept < 19) {
      mantissa = mantissa * 10 + static_cast<unsigned>(d);
      ++kept;
      if (fraction) --exponent;
    } else {
      dropped = dropped || d != 0;
      if (!fraction) ++exponent;
    }
  };
  if (*p == '0') {
    ++p;
    if (p != end_ && isDigit(*p)) fail(p, "a number may not start with 0 and another digit");
  } else {
    for (; p != end_ && isDigit(*p); ++p) {
      const auto d = static_cast<unsigned>(*p - '0');
      if (whole > (std::numeric_limits<std::uint64_t>::max() - d) / 10) wholeFits = false;
      whole = whole * 10 + d;
      digit(static_cast<int>(d), false);
    }
  }
  bool integer = true;
  if (p != end_ && *p == '.') {
    integer = false;
    ++p;
    if (p == end_ || !isDigit(*p))
      fail(p, unexpected(p) + "; expected a digit after the decimal point");
    for (; p != end_ && isDigit(*p); ++p) digit(*p - '0', true);
  }
  if (p != end_ && (*p == 'e' || *p == 'E')) {
    integer = false;
    ++p;
    bool minus = false;
    if (p != end_ && (*p == '+' || *p == '-')) minus = *p++ == '-';
    if (p == end_ || !isDigit(*p)) fail(p, unexpected(p) + "; expected a digit in the exponent");
    long long e = 0;
    for (; p != end_ && isDigit(*p); ++p) e = std::min(e * 10 + (*p - '0'), 1000000000LL);
    exponent += minus ? -e : e;
  }
  p_ = p;
  constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
  if (integer && wholeFits) {
    if (!negative) {
      push(Type::Unsigned).unsigned_ = whole;
      return;
    }
    if (whole <= kSignBit) {
      push(Type::Integer).integer_ = whole == kSignBit ? std::numeric_limits<std::int64_t>::min()
                                                       : -static_cast<std::int64_t>(whole);
      return;
    }
  }
  double d;
  if (mantissa == 0) {
    d = 0;
  } else if (!dropped && mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 &&
             exponent <= 22) {
    // Both operands are exact doubles, so one rounding gives the correctly rounded value.
    // Trailing zeros of a fraction ("540.0") first, which spares the division.
    while (exponent < 0 && mantissa % 10 == 0) {
      mantissa /= 10;
      ++exponent;
    }
    d = static_cast<double>(mantissa);
    d = exponent < 0 ? d / kPowersOfTen[-exponent] : d * kPowersOfTen[exponent];
  } else {
    d = std::fabs(readExactly(std::string_view(start, static_cast<std::size_t>(p - start))));
    if (!std::isfinite(d))
      fail(start, "number " + echo(std::string_view(start, static_cast<std::size_t>(p - start))) +
                      " is beyond the range of a double");
  }
  push(Type::Float).float_ = negative ? -d : d;
}

Document parse(std::string_view text) {
  return Parser(text, ParseOptions{}).run();
}

Document parse(std::string_view text, const ParseOptions& options) {
  return Parser(text, options).run();
}

}  // namespace host::json
