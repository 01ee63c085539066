// The structure of JSON text: values, arrays and objects, without recursion, so that no
// depth of nesting can exhaust the stack (nlohmann takes any depth too).
#include <algorithm>
#include <cstring>

#include "host/JsonLexer.h"
#include "host/JsonTree.h"

namespace host::json {

namespace {

using Values = std::vector<Value>;

// Byte order, as std::string compares. Keys mostly differ in their first byte.
bool byKey(const Value& a, const Value& b) {
  const std::string_view x = a.key();
  const std::string_view y = b.key();
  if (!x.empty() && !y.empty() && x[0] != y[0])
    return static_cast<unsigned char>(x[0]) < static_cast<unsigned char>(y[0]);
  return x < y;
}

}  // namespace

class Parser {
 public:
  explicit Parser(std::string_view text)
      : p_(text.data()), end_(text.data() + text.size()), text_(text) {}

  std::optional<Document> run();

 private:
  struct Open {
    bool object;
    std::size_t start;     // where its values start in pending_
    std::string_view key;  // its own key, when it is a member
  };

  bool skipBom();
  bool memberKey(std::string_view& key);
  bool scalar(std::string_view key);
  bool literal(std::string_view word);
  void close();
  static Values::iterator sortMembers(Values::iterator first, Values::iterator last);
  Document finish();

  const char* p_;
  const char* end_;
  std::string_view text_;
  Document doc_;
  Values pending_;          // values whose container is still open, in order
  std::vector<Open> open_;  // the containers around p_, innermost last
};

std::optional<Document> Parser::run() {
  if (!skipBom()) return std::nullopt;
  // A value of a few bytes of text at least: enough that the values rarely move.
  doc_.values_.reserve(text_.size() / 16);
  std::string_view key;  // of the next value, when it is a member
  for (;;) {
    p_ = lexer::skipWhitespace(p_, end_);
    if (p_ == end_) return std::nullopt;
    if (*p_ == '{' || *p_ == '[') {
      const bool object = *p_++ == '{';
      open_.push_back({object, pending_.size(), key});
      p_ = lexer::skipWhitespace(p_, end_);
      if (p_ == end_ || *p_ != (object ? '}' : ']')) {
        if (object && !memberKey(key)) return std::nullopt;
        if (!object) key = {};
        continue;
      }
      ++p_;
      close();
    } else if (!scalar(key)) {
      return std::nullopt;
    }
    // After a value: a comma, the end of one or more containers, or the end of the text.
    for (;;) {
      p_ = lexer::skipWhitespace(p_, end_);
      if (open_.empty()) {
        // nlohmann takes a NUL byte where a token could start for the end of the text, as in
        // C strings, and reads no further; anywhere else one is a fault, as here.
        if (p_ != end_ && *p_ != '\0') return std::nullopt;
        return finish();
      }
      if (p_ == end_) return std::nullopt;
      const bool object = open_.back().object;
      if (*p_ == ',') {
        ++p_;
        if (object && !memberKey(key)) return std::nullopt;
        if (!object) key = {};
        break;
      }
      if (*p_ != (object ? '}' : ']')) return std::nullopt;
      ++p_;
      close();
    }
  }
}

// nlohmann skips a UTF-8 byte order mark at the start, and refuses a broken one.
bool Parser::skipBom() {
  if (p_ == end_ || static_cast<unsigned char>(*p_) != 0xEF) return true;
  if (end_ - p_ < 3 || std::memcmp(p_, "\xEF\xBB\xBF", 3) != 0) return false;
  p_ += 3;
  return true;
}

bool Parser::memberKey(std::string_view& key) {
  p_ = lexer::skipWhitespace(p_, end_);
  if (p_ == end_ || *p_ != '"') return false;
  ++p_;
  if (!lexer::string(p_, end_, doc_.unescaped_, key)) return false;
  p_ = lexer::skipWhitespace(p_, end_);
  if (p_ == end_ || *p_ != ':') return false;
  ++p_;
  return true;
}

bool Parser::literal(std::string_view word) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() ||
      std::memcmp(p_, word.data(), word.size()) != 0)
    return false;
  p_ += word.size();
  return true;
}

// On failure the value is left half made: the whole parse fails with it.
bool Parser::scalar(std::string_view key) {
  Value& v = pending_.emplace_back();
  v.key_ = key;
  const char c = *p_;
  if (c == '"') {
    ++p_;
    std::string_view s;
    if (!lexer::string(p_, end_, doc_.unescaped_, s)) return false;
    v.type_ = Type::String;
    v.string_ = s.data();
    v.size_ = s.size();
  } else if (c == '-' || (c >= '0' && c <= '9')) {
    lexer::Number n;
    if (!lexer::number(p_, end_, n)) return false;
    v.type_ = n.type;
    if (n.type == Type::Integer)
      v.integer_ = n.integer;
    else if (n.type == Type::Unsigned)
      v.unsigned_ = n.unsignedInteger;
    else
      v.float_ = n.real;
  } else if (literal("true") || literal("false")) {
    v.type_ = Type::Boolean;
    v.bool_ = c == 't';
  } else if (!literal("null")) {
    return false;
  }
  return true;
}

// Moves the values of the innermost container into their final place, side by side.
void Parser::close() {
  const Open open = open_.back();
  open_.pop_back();
  const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(open.start);
  const auto last = open.object ? sortMembers(first, pending_.end()) : pending_.end();
  Value container;
  container.key_ = open.key;
  container.type_ = open.object ? Type::Object : Type::Array;
  container.first_ = doc_.values_.size();
  container.size_ = static_cast<std::size_t>(last - first);
  doc_.values_.insert(doc_.values_.end(), first, last);
  pending_.erase(first, pending_.end());
  pending_.push_back(container);
}

// Members in key order, each key once with the value written last, as nlohmann keeps them.
Values::iterator Parser::sortMembers(Values::iterator first, Values::iterator last) {
  // Keys already in strict order, as every file that nlohmann wrote has them, need nothing.
  if (std::adjacent_find(first, last,
                         [](const Value& a, const Value& b) { return !byKey(a, b); }) == last)
    return last;
  std::stable_sort(first, last, byKey);
  auto out = first;
  for (auto it = first; it != last;) {
    auto next = it + 1;
    while (next != last && next->key() == it->key()) ++next;
    *out++ = *(next - 1);
    it = next;
  }
  return out;
}

Document Parser::finish() {
  doc_.values_.push_back(pending_.front());
  // The values are all in place now: children can be pointed at.
  Value* base = doc_.values_.data();
  for (Value& v : doc_.values_)
    if (v.type_ == Type::Array || v.type_ == Type::Object) v.children_ = base + v.first_;
  return std::move(doc_);
}

std::optional<Document> parse(std::string_view text) {
  return Parser(text).run();
}

}  // namespace host::json
