// Containers and keys: the loop of the reader, duplicate keys, and where a fault lies.
#include "host/scene/JsonParser.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/Echo.h"

namespace host::scene {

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
  const std::size_t from = open_.size() > kShown + 1 ? open_.size() - kShown : 1;
  if (from > 1) out = "...";
  for (std::size_t i = from; i < open_.size(); ++i) {
    const Open& parent = open_[i - 1];
    if (!parent.object) {
      out += "[" + std::to_string(open_[i].first - parent.first) + "]";
      continue;
    }
    const std::string_view key(open_[i].key, open_[i].keyLength);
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
      next(object);
      done = false;
    } else if (p_ != end_ && *p_ == (object ? '}' : ']')) {
      ++p_;
      close();
    } else {
      fail(p_, unexpected(p_) + (object ? "; expected ',' or '}'" : "; expected ',' or ']'"));
    }
  }
  return finish();
}

JsonDocument JsonParser::finish() {
  doc_.root_ = stack_.back();
  // Every value is in place now: children can be pointed at.
  Json* base = doc_.values_.data();
  const auto point = [base](Json& v) {
    if (v.type_ == JsonType::Array || v.type_ == JsonType::Object) v.children_ = base + v.first_;
  };
  for (Json& v : doc_.values_) point(v);
  point(doc_.root_);
  return std::move(doc_);
}

bool JsonParser::startValue() {
  if (open_.empty() && stack_.empty()) offset_ = offsetOf(p_);
  if (p_ == end_) fail(p_, unexpected(p_) + "; expected a value");
  switch (*p_) {
    case '{':
      return open(true);
    case '[':
      return open(false);
    case '"': {
      const char* data = nullptr;
      std::uint32_t length = 0;
      bool control = false;
      string(data, length, control);
      Json& v = push(JsonType::String);
      v.string_ = data;
      v.size_ = length;
      v.control_ = control;
      return true;
    }
    case 't':
      literal("true", JsonType::Boolean, true);
      return true;
    case 'f':
      literal("false", JsonType::Boolean, false);
      return true;
    case 'n':
      literal("null", JsonType::Null, false);
      return true;
    default:
      if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
        number();
        return true;
      }
      fail(p_, unexpected(p_) + "; expected a value");
  }
}

bool JsonParser::open(bool object) {
  if (open_.size() == kMaxJsonDepth)
    fail(p_, "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  open_.push_back({stack_.size(), key_, keyLength_, offset_, object});
  ++p_;
  skipSpace();
  if (p_ != end_ && *p_ == (object ? '}' : ']')) {
    ++p_;
    close();
    return true;
  }
  next(object);
  return false;
}

void JsonParser::next(bool object) {
  skipSpace();
  if (object) {
    key();
  } else {
    key_ = nullptr;
    keyLength_ = 0;
    offset_ = offsetOf(p_);
  }
}

void JsonParser::key() {
  offset_ = offsetOf(p_);
  if (p_ == end_ || *p_ != '"') fail(p_, unexpected(p_) + "; expected a key in double quotes");
  bool control = false;
  string(key_, keyLength_, control);
  skipSpace();
  if (p_ == end_ || *p_ != ':') fail(p_, unexpected(p_) + "; expected ':'");
  ++p_;
}

void JsonParser::close() {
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
  Json& container = push(o.object ? JsonType::Object : JsonType::Array);
  container.first_ = first;
  container.size_ = static_cast<std::uint32_t>(count);
}

void JsonParser::checkKeys(const Json* members, std::size_t count) {
  if (count > 16) return checkManyKeys(members, count);
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (sameKey(members[j], members[i])) duplicate(members[j], members[i]);
}

void JsonParser::checkManyKeys(const Json* members, std::size_t count) {
  sorted_.clear();
  for (std::size_t i = 0; i < count; ++i) sorted_.push_back(members + i);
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
  for (const Json* m = members; m < again; ++m)
    if (sameKey(*m, *again)) duplicate(*m, *again);
}

void JsonParser::duplicate(const Json& first, const Json& again) const {
  const TextPosition at = locate(text_, first.offset_);
  fail(text_.data() + again.offset_, "duplicate key " + echo(again.key()) + ", first at line " +
                                         std::to_string(at.line) + ", column " +
                                         std::to_string(at.column));
}

JsonDocument parseJson(std::string_view text) {
  return JsonParser(text).run();
}

}  // namespace host::scene
