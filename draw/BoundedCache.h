// BoundedCache: values kept by key within a count and a byte bound, the least recently used
// going first. Every cache of the drawing path is one (glyphs, text and shape bitmaps, the
// window's textures): each makes a value once, slowly, and asks for it again every frame.
//
// The rules they share:
//   - find() and insert() make an entry the most recently used;
//   - beyond either bound the least recently used go, but never the newest: what insert()
//     returns stays valid until the next call, whatever its size;
//   - after hold(), nothing handed out since goes before the next hold(): a front end draws a
//     frame's bitmaps after the frame asked for them all, so such a frame may hold more than
//     the bounds until the next one starts (a cache that never calls hold() evicts freely);
//   - whatever goes, by eviction or erase(), is handed to the `evicted` callback first, so
//     that its owner can release what the value stands for (a texture, an uploaded id).
//
// Lookups take any key type that Hash and Equal take (both marked is_transparent), so that a
// key of views (a text's string_view) finds an entry whose key owns its text without a copy.
// The key is kept once, in the entry; the index holds positions in the recency list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_set>
#include <utility>

namespace draw {

struct CacheLimits {
  std::size_t entries = 0;
  std::size_t bytes = 0;
};

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<>>
class BoundedCache {
 public:
  using Evicted = std::function<void(const Key&, Value&)>;

  explicit BoundedCache(CacheLimits limits, Evicted evicted = {})
      : limits_(limits), evicted_(std::move(evicted)) {}
  BoundedCache(const BoundedCache&) = delete;
  BoundedCache& operator=(const BoundedCache&) = delete;

  // The value under `key`, now the most recently used; nullptr when there is none.
  template <class K>
  Value* find(const K& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    const Position at = *found;
    if (at != entries_.begin()) entries_.splice(entries_.begin(), entries_, at);
    at->held = generation_;
    return &at->value;
  }

  // Keeps `value` under `key` (which has none yet), counting `bytes` against the bound, as
  // the most recently used; then evicts beyond the bounds. The value stays until the next call.
  Value& insert(Key key, Value value, std::size_t bytes) {
    entries_.push_front({std::move(key), std::move(value), bytes, generation_});
    bytes_ += bytes;
    index_.insert(entries_.begin());
    evict();
    return entries_.front().value;
  }

  // Drops the entry under `key`, if there is one; true if there was.
  template <class K>
  bool erase(const K& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    drop(*found);
    return true;
  }

  // From now on, what find() and insert() hand out stays until the next hold(); what is over
  // the bounds and was not handed out since the last one goes now.
  void hold() {
    ++generation_;
    evict();
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  const CacheLimits& limits() const { return limits_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t bytes;
    std::uint64_t held;  // the generation that last handed it out
  };
  using Position = typename std::list<Entry>::iterator;

  // The index hashes and compares the keys its positions point at, and any lookup key.
  struct PositionHash {
    using is_transparent = void;
    std::size_t operator()(const Position& at) const { return Hash{}(at->key); }
    template <class K>
    std::size_t operator()(const K& key) const {
      return Hash{}(key);
    }
  };
  struct PositionEqual {
    using is_transparent = void;
    bool operator()(const Position& a, const Position& b) const { return Equal{}(a->key, b->key); }
    template <class K>
    bool operator()(const K& key, const Position& at) const {
      return Equal{}(key, at->key);
    }
    template <class K>
    bool operator()(const Position& at, const K& key) const {
      return Equal{}(at->key, key);
    }
  };

  void drop(Position at) {
    index_.erase(at);
    if (evicted_) evicted_(at->key, at->value);
    bytes_ -= at->bytes;
    entries_.erase(at);
  }

  void evict() {
    // The newest entry stays whatever its size: the caller is about to use it.
    while (entries_.size() > 1 && (entries_.size() > limits_.entries || bytes_ > limits_.bytes)) {
      const Position last = std::prev(entries_.end());
      if (generation_ != 0 && last->held == generation_) break;  // all that is left is held
      drop(last);
    }
  }

  CacheLimits limits_;
  Evicted evicted_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_set<Position, PositionHash, PositionEqual> index_;
  std::size_t bytes_ = 0;
  std::uint64_t generation_ = 0;  // 0: hold() never called, nothing is held
};

}  // namespace draw
