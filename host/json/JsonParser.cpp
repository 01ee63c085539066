// The loop of the reader: values, containers, keys, the common forms of strings and numbers,
// duplicate keys, and where a fault lies.
#include "host/json/JsonParser.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/Echo.h"
#include "host/json/JsonScan.h"
#include "host/json/Text.h"

namespace host::json {

namespace {

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first bytes tell nearly all keys of an object apart, so memcmp is seldom reached.
bool sameKey(const Json& a, const Json& b) {
  return a.key().size() == b.key().size() &&
         (a.key().empty() || (a.key()[0] == b.key()[0] &&
                              std::memcmp(a.key().data(), b.key().data(), a.key().size()) == 0));
}

}  // namespace

void JsonParser::fail(const char* at, const std::string& message) const {
  const std::string where = path();
  throw JsonError(static_cast<std::size_t>(at - text_.data()),
                  where.empty() ? message : where + ": " + message);
}

std::string JsonParser::path() const {
  constexpr std::size_t kShown = 6;
  std::string out;
  // open_[0] is the level of the root value, open_[1] the root container.
  const std::size_t from = open_.size() > kShown + 2 ? open_.size() - kShown : 2;
  if (from > 2) out = "...";
  for (std::size_t i = from; i < open_.size(); ++i) {
    // The container was its parent's latest value when it opened, and still is.
    const Open& parent = open_[i - 1];
    if (!parent.object) {
      out += "[" + std::to_string(parent.count - 1) + "]";
      continue;
    }
    const std::string_view key = doc_.values_[open_[i].at].key();
    if (!key.empty() && std::all_of(key.begin(), key.end(), isWordCharacter))
      out += (out.empty() ? "" : ".") + std::string(key);
    else
      out += "[" + echo(key) + "]";
  }
  return out;
}

std::string JsonParser::unexpected(const char* at) const {
  if (at == end_) return "unexpected end of the text";
  const std::size_t n = static_cast<unsigned char>(*at) < 0x80 ? 1 : utf8Length(at, end_);
  return "unexpected " + echo(std::string_view(at, std::max<std::size_t>(n, 1)));
}

JsonDocument JsonParser::run() {
  const char* p = text_.data();
  if (text_.size() >= std::numeric_limits<std::uint32_t>::max())
    fail(p, "the text is 4 GiB or larger");
  if (text_.starts_with("\xEF\xBB\xBF")) p += 3;
  // A scene spends 10 to 16 bytes of text on a value.
  doc_.values_.reserve(text_.size() / 8 + 4);
  open_.reserve(kMaxJsonDepth + 1);
  open_.push_back({0, 0, false});  // the level of the root value, never closed
  p = skipSpace(p, end_);
  offset_ = offsetOf(p);
  for (;;)
    if (!value(p) && !next(p)) return std::move(doc_);
}

bool JsonParser::value(const char*& p) {
  for (;;) {
    if (p == end_) fail(p, unexpected(p) + "; expected a value");
    switch (*p) {
      case '{':
        return open(p, true);
      case '[':
        return open(p, false);
      case '"': {
        const char* data = nullptr;
        std::uint32_t length = 0;
        bool control = false;
        string(p, data, length, control);
        Json& v = push(JsonType::String);
        v.string_ = data;
        v.size_ = length;
        v.control_ = control;
        return false;
      }
      case 't':
        literal(p, "true", JsonType::Boolean, true);
        return false;
      case 'f':
        literal(p, "false", JsonType::Boolean, false);
        return false;
      case 'n':
        literal(p, "null", JsonType::Null, false);
        return false;
      case ' ':
      case '\n':
      case '\r':
      case '\t':
        p = skipSpace(p, end_);  // after a colon: members are placed at their keys
        continue;
      default:
        if (*p != '-' && !isDigit(*p)) fail(p, unexpected(p) + "; expected a value");
        number(p);
        return false;
    }
  }
}

bool JsonParser::open(const char*& p, bool object) {
  if (open_.size() == kMaxJsonDepth + 1)
    fail(p, "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  push(object ? JsonType::Object : JsonType::Array);
  open_.push_back({doc_.values_.size() - 1, 0, object});
  p = skipSpace(p + 1, end_);
  if (p != end_ && *p == (object ? '}' : ']')) {
    ++p;
    close();
    return false;
  }
  member(p, object);
  return true;
}

bool JsonParser::next(const char*& p) {
  for (;;) {
    if (open_.size() == 1) {
      p = skipSpace(p, end_);
      if (p != end_) fail(p, unexpected(p) + " after the value");
      return false;
    }
    const bool object = open_.back().object;
    if (p != end_) {
      if (*p == ',') {
        member(++p, object);
        return true;
      }
      if (*p == (object ? '}' : ']')) {
        ++p;
        close();
        continue;
      }
      if (isSpace(*p)) {
        p = skipSpace(p, end_);
        continue;
      }
    }
    fail(p, unexpected(p) + (object ? "; expected ',' or '}'" : "; expected ',' or ']'"));
  }
}

void JsonParser::member(const char*& p, bool object) {
  if (p != end_ && isSpace(*p)) p = skipSpace(p, end_);
  if (object) return key(p);
  key_ = nullptr;
  keyLength_ = 0;
  offset_ = offsetOf(p);
}

void JsonParser::key(const char*& p) {
  offset_ = offsetOf(p);
  if (p == end_ || *p != '"') fail(p, unexpected(p) + "; expected a key in double quotes");
  bool control = false;
  string(p, key_, keyLength_, control);
  if (p != end_ && *p != ':') p = skipSpace(p, end_);
  if (p == end_ || *p != ':') fail(p, unexpected(p) + "; expected ':'");
  ++p;
}

// Most strings are plain from quote to quote.
inline void JsonParser::string(const char*& p, const char*& data, std::uint32_t& length,
                               bool& control) {
  const char* const first = p + 1;
  const char* const stop = plainRun(first, end_);
  if (stop != end_ && *stop == '"') {
    data = first;
    length = static_cast<std::uint32_t>(stop - first);
    p = stop + 1;
    return;
  }
  generalString(p, stop, data, length, control);
}

inline void JsonParser::literal(const char*& p, std::string_view word, JsonType type, bool value) {
  if (static_cast<std::size_t>(end_ - p) < word.size() ||
      !sameText(std::string_view(p, word.size()), word)) {
    // Point at the first character that differs.
    const char* at = p;
    for (std::size_t i = 0; at != end_ && i < word.size() && *at == word[i]; ++i) ++at;
    fail(at, unexpected(at) + "; expected " + std::string(word));
  }
  p += word.size();
  push(type).bool_ = value;
}

// Most numbers of a scene are a few digits with a fraction ("540.0", the doubles of colours),
// exactly one multiplication or division from their value. Away from the end of the text
// their digits are read without a bounds check on each one, up to a fixed reach. The rest
// are read again from the start by generalNumber().
inline void JsonParser::number(const char*& p) {
  constexpr std::ptrdiff_t kReach = 32;  // past it, a number is not in the short form
  if (end_ - p <= kReach) return generalNumber(p);
  const char* const limit = p + kReach;
  const bool negative = *p == '-';
  const char* const whole = p + negative;
  const char* q = whole;
  std::uint64_t mantissa = 0;
  for (unsigned d; q < limit && (d = static_cast<unsigned char>(*q) - '0') <= 9; ++q)
    mantissa = mantissa * 10 + d;
  // No digit, or a leading zero before another digit.
  if (q == whole || (*whole == '0' && q - whole > 1)) return generalNumber(p);
  if (*q != '.') {
    if ((*q | 0x20) == 'e' || q - whole > 19 || !pushInteger(negative, mantissa))
      return generalNumber(p);
    p = q;
    return;
  }
  const char* const first = ++q;
  for (unsigned d; q < limit && (d = static_cast<unsigned char>(*q) - '0') <= 9; ++q)
    mantissa = mantissa * 10 + d;
  if (q == first || q == limit || (q - whole) - 1 > 19 || (*q | 0x20) == 'e')
    return generalNumber(p);
  double d = 0;
  // The doubles of colours carry 17 digits, too many for the exact path.
  if (mantissa != 0 && !exactly(mantissa, first - q, d)) d = libraryNumber(p, whole, q);
  push(JsonType::Float).float_ = negative ? -d : d;
  p = q;
}

void JsonParser::close() {
  const Open o = open_.back();
  Json& container = doc_.values_[o.at];
  container.size_ = o.count;
  container.span_ = static_cast<std::uint32_t>(doc_.values_.size() - o.at);
  if (o.object) checkKeys(container);  // while open: its path is named
  open_.pop_back();
}

// A small object's keys are compared with one another only when two of them share a bit of a
// 64-bit mask, marked by length and first byte (keys with different marks differ): most
// objects then cost one test a member.
void JsonParser::checkKeys(const Json& object) {
  constexpr std::size_t kFew = 16;
  if (object.size_ > kFew) return checkManyKeys(object);
  const Json* members[kFew];
  std::size_t count = 0;
  std::uint64_t marks = 0;
  for (const Json& m : object) {
    const std::string_view key = m.key();
    const std::uint64_t mark = std::uint64_t{1}
                               << ((key.size() * 7 + (key.empty() ? 0 : key[0])) & 63);
    if (marks & mark)
      for (std::size_t j = 0; j < count; ++j)
        if (sameKey(*members[j], m)) duplicate(*members[j], m);
    marks |= mark;
    members[count++] = &m;
  }
}

void JsonParser::checkManyKeys(const Json& object) {
  sorted_.clear();
  for (const Json& m : object) sorted_.push_back(&m);
  // By key, then as written: the repeat reported is the earliest written.
  std::sort(sorted_.begin(), sorted_.end(), [](const Json* a, const Json* b) {
    const int c = a->key().compare(b->key());
    return c != 0 ? c < 0 : a < b;
  });
  const Json* again = nullptr;
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    if (sameKey(*sorted_[i - 1], *sorted_[i]) && (again == nullptr || sorted_[i] < again))
      again = sorted_[i];
  if (again == nullptr) return;
  // The first of that key, not merely the one before the repeat.
  for (const Json& m : object)
    if (sameKey(m, *again)) duplicate(m, *again);
}

void JsonParser::duplicate(const Json& first, const Json& again) const {
  const TextPosition at = locate(text_, first.offset_);
  fail(text_.data() + again.offset_, "duplicate key " + echo(again.key()) + ", first at line " +
                                         std::to_string(at.line) + ", column " +
                                         std::to_string(at.column));
}

JsonDocument parseJson(std::string_view text) {
  return JsonParser(text, JsonOptions{}).run();
}

JsonDocument parseJson(std::string_view text, const JsonOptions& options) {
  return JsonParser(text, options).run();
}

}  // namespace host::json
