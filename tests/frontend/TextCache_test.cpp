// The text cache: one render per distinct run, reused across frames; bounded by entries and
// bytes with the least recently used run evicted first; fonts opened once per pixel size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "app/frontend/TextCache.h"

namespace frontend_tests {
namespace {

using frontend::TextCache;
using frontend::TextKey;

// Runs the cache against a software renderer on a 64 x 64 surface in memory, so no window is
// needed. The tests call get() and tell a reused run from a new one by the renders() counter, with
// size(), bytes() and openFonts() showing what is held. SetUp makes the surface before the
// renderer that draws on it, and TearDown goes in reverse. Each cache is a local of its test, so
// it is gone before its renderer is destroyed.
class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // The other fields are fixed, so two keys from here differ only in text or size; tests vary the
  // rest on a copy.
  static TextKey key(std::string_view text, int size = 20) {
    return {text, size, false, {20, 20, 30, 255}, 200, host::Align::Center};
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(TextCacheTest, TheSameRunIsRenderedOnceAndReused) {
  TextCache cache(renderer);
  const std::string frameOne = "¿Cuántas patas tiene una araña?";
  const frontend::TextTexture* first = cache.get(key(frameOne));
  ASSERT_NE(first, nullptr);
  SDL_Texture* texture = first->texture;
  EXPECT_GT(first->width, 0);
  EXPECT_GT(first->height, 0);
  // A later frame asks with a key of its own, built from a different string object.
  for (int frame = 0; frame < 100; ++frame) {
    const std::string again = frameOne;
    const frontend::TextTexture* t = cache.get(key(again));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->texture, texture);
  }
  EXPECT_EQ(cache.renders(), 1u);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextCacheTest, EverythingThatChangesThePixelsIsPartOfTheKey) {
  TextCache cache(renderer);
  TextKey base = key("Hola");
  cache.get(base);
  // Every variant starts again from `base` and changes one field, so each new render is owed to
  // that field alone: 1 + 6 = 7.
  TextKey k = base;
  k.text = "Hola!";
  cache.get(k);
  k = base;
  k.pixelSize = 21;
  cache.get(k);
  k = base;
  k.bold = true;
  cache.get(k);
  k = base;
  k.colour.g = 200;
  cache.get(k);
  k = base;
  k.wrapWidth = 100;
  cache.get(k);
  k = base;
  k.align = host::Align::Left;
  cache.get(k);
  EXPECT_EQ(cache.renders(), 7u);
  // A fade changes only the alpha, which is applied when drawing: no new render.
  k = base;
  k.colour.a = 40;
  cache.get(k);
  EXPECT_EQ(cache.renders(), 7u);
}

TEST_F(TextCacheTest, EvictsTheLeastRecentlyUsedBeyondItsEntryLimit) {
  // The byte limit of 1 GiB is far out of reach, which leaves the entry count as the only cause of
  // eviction.
  TextCache cache(renderer, frontend::kFontDir, {.entries = 4, .bytes = 1u << 30, .fonts = 8});
  const std::string names[] = {"uno", "dos", "tres", "cuatro", "cinco", "seis"};
  for (int i = 0; i < 4; ++i) cache.get(key(names[i]));
  cache.get(key(names[0]));  // "uno" is used again: now "dos" is the oldest
  // Oldest first, the order is now dos, tres, cuatro, uno. "cinco" pushes out "dos" and "seis"
  // pushes out "tres", leaving cuatro, uno, cinco, seis.
  cache.get(key(names[4]));
  cache.get(key(names[5]));
  EXPECT_EQ(cache.size(), 4u);
  const auto renders = cache.renders();
  cache.get(key(names[0]));  // kept
  cache.get(key(names[5]));  // kept
  EXPECT_EQ(cache.renders(), renders);
  cache.get(key(names[1]));  // evicted first: rendered again
  EXPECT_EQ(cache.renders(), renders + 1);
  EXPECT_EQ(cache.size(), 4u);
}

TEST_F(TextCacheTest, StaysUnderItsByteLimit) {
  const std::size_t limit = 200 * 1024;
  // 200 runs cannot reach 1000 entries, so only the 204800 bytes can force an eviction.
  TextCache cache(renderer, frontend::kFontDir, {.entries = 1000, .bytes = limit, .fonts = 8});
  for (int i = 0; i < 200; ++i) {
    const std::string text = "Respuesta número " + std::to_string(i);
    ASSERT_NE(cache.get(key(text, 28)), nullptr);
    EXPECT_LE(cache.bytes(), limit);
  }
  EXPECT_LT(cache.size(), 200u);
  // Rules out a cache that meets the limit by keeping nothing but the newest run.
  EXPECT_GT(cache.size(), 1u);
}

TEST_F(TextCacheTest, KeepsABoundedNumberOfFonts) {
  TextCache cache(renderer, frontend::kFontDir, {.entries = 1000, .bytes = 1u << 30, .fonts = 5});
  // Sizes 10 to 39 need thirty fonts in turn, six times the limit, and each size is a key of its
  // own, hence 30 renders.
  for (int size = 10; size < 40; ++size) cache.get(key("Tamaño", size));
  EXPECT_LE(cache.openFonts(), 5u);
  EXPECT_EQ(cache.renders(), 30u);
}

TEST_F(TextCacheTest, NothingToDrawGivesNoTexture) {
  TextCache cache(renderer);
  // Empty text and a pixel size of 0 both give null, so callers must check the result before using
  // it.
  EXPECT_EQ(cache.get(key("")), nullptr);
  EXPECT_EQ(cache.get(key("Hola", 0)), nullptr);
  EXPECT_EQ(cache.renders(), 0u);
}

TEST_F(TextCacheTest, AMissingFontIsOneClearLine) {
  try {
    // The constructor itself must throw: no get() is made, so a missing font shows up before
    // anything is drawn.
    TextCache cache(renderer, "/nonexistent/fonts");
    FAIL() << "no error for a missing font";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << message;
    EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace frontend_tests
