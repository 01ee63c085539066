#include "host/JsonBuilder.h"

#include <algorithm>
#include <memory>

namespace host::json {

namespace {

// Byte order, as std::string compares. Keys mostly differ in their first byte.
bool byKey(const Value& a, const Value& b) {
  const std::string_view x = a.key();
  const std::string_view y = b.key();
  if (!x.empty() && !y.empty() && x[0] != y[0])
    return static_cast<unsigned char>(x[0]) < static_cast<unsigned char>(y[0]);
  return x < y;
}

// Members in key order, each key once with the value written last, as nlohmann keeps them;
// returns their new end. What lies past it is left unused.
Value* sortMembers(Value* first, Value* last) {
  // Keys already in strict order, as every file that nlohmann wrote has them, need nothing.
  if (std::adjacent_find(first, last,
                         [](const Value& a, const Value& b) { return !byKey(a, b); }) == last)
    return last;
  std::stable_sort(first, last, byKey);
  Value* out = first;
  for (Value* it = first; it != last;) {
    Value* next = it + 1;
    while (next != last && next->key() == it->key()) ++next;
    *out++ = *(next - 1);
    it = next;
  }
  return out;
}

}  // namespace

Builder::Builder(std::size_t textSize) : room_(textSize) {
  // Scenes spend 12 to 16 bytes of text on a value; room for more, that the values rarely
  // move, costs only the pages they fill.
  doc_.values_.reserve(textSize / 8 + 1);
  doc_.values_.emplace_back();  // the root
  doc_.strings_ = std::make_unique_for_overwrite<char[]>(textSize);
  open_.push_back({0, 0});  // around the root
}

Value& Builder::add(std::string_view key, Type type) {
  Value& v = doc_.values_[open_.back().next++];
  v.key_ = key;
  v.type_ = type;
  return v;
}

void Builder::string(std::string_view key, std::string_view s) {
  Value& v = add(key, Type::String);
  v.string_ = s.data();
  v.size_ = s.size();
}

void Builder::open(std::string_view key, bool object, std::size_t count) {
  const std::size_t at = open_.back().next;
  const std::size_t first = doc_.values_.size();
  add(key, object ? Type::Object : Type::Array);
  // Its values side by side, after everything placed so far; the container is found again by
  // its place, as growing the values may move them.
  doc_.values_.resize(first + count);
  doc_.values_[at].first_ = first;
  doc_.values_[at].size_ = count;
  open_.push_back({at, first});
}

void Builder::close() {
  Value& container = doc_.values_[open_.back().container];
  open_.pop_back();
  if (container.type_ != Type::Object) return;
  Value* first = doc_.values_.data() + container.first_;
  container.size_ = static_cast<std::size_t>(sortMembers(first, first + container.size_) - first);
}

Document Builder::finish() {
  // The values are all in place now: children can be pointed at.
  Value* base = doc_.values_.data();
  for (Value& v : doc_.values_)
    if (v.type_ == Type::Array || v.type_ == Type::Object) v.children_ = base + v.first_;
  return std::move(doc_);
}

}  // namespace host::json
