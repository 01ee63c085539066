// The SDL side of text: draw/'s bitmaps uploaded once per bitmap and colour, reused across
// frames and fades, dropped when draw/ releases them or beyond the limits; and the font files
// read for draw/, with one clear line when they are missing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/frontend/FontFiles.h"
#include "app/frontend/TextTextures.h"
#include "tests/support/ScratchFolder.h"

namespace frontend_tests {
namespace {

using frontend::TextTextures;

// Draws through a software renderer into a 64x64 surface in memory, so the tests need no window
// and can read the pixels back. Each test builds its own TextTextures as a local, which is
// destroyed before TearDown takes the renderer away.
class TextTexturesTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body but TearDown still runs, which is why both pointers
  // start as null.
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // Coverage at (x, y) is y * w + x cut to eight bits. The default 20x10 runs from 0 to 199, and a
  // 16x16 bitmap holds each value from 0 to 255 once.
  static draw::AlphaBitmap bitmap(draw::BitmapId id, int w = 20, int h = 10) {
    draw::AlphaBitmap b{id, w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h))};
    for (std::size_t i = 0; i < b.alpha.size(); ++i) b.alpha[i] = static_cast<std::uint8_t>(i);
    return b;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(TextTexturesTest, EachBitmapIsUploadedOncePerColour) {
  TextTextures textures(renderer);
  const draw::AlphaBitmap b = bitmap(7);
  SDL_Texture* ink = textures.get(b, {20, 20, 30, 255});
  ASSERT_NE(ink, nullptr);
  for (int frame = 0; frame < 50; ++frame) EXPECT_EQ(textures.get(b, {20, 20, 30, 255}), ink);
  EXPECT_EQ(textures.get(b, {20, 20, 30, 40}), ink) << "a fade is alpha modulation";
  EXPECT_NE(textures.get(b, {255, 255, 255, 255}), ink) << "another colour, another texture";
  // One upload for the dark ink, shared by alpha 255 and 40, and one for white.
  EXPECT_EQ(textures.uploads(), 2u);
}

TEST_F(TextTexturesTest, ColourAndCoverageReachThePixels) {
  TextTextures textures(renderer);
  const draw::AlphaBitmap b = bitmap(1, 16, 16);
  SDL_Texture* t = textures.get(b, {200, 100, 50, 255});
  ASSERT_NE(t, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  // Same size as the bitmap, so nothing is scaled and each coverage value lands on its own surface
  // pixel.
  const SDL_Rect dst{0, 0, 16, 16};
  SDL_RenderCopy(renderer, t, nullptr, &dst);
  SDL_RenderPresent(renderer);
  auto pixel = [&](int x, int y) {
    Uint8 r, g, bl;
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &bl);
    return std::array<int, 3>{r, g, bl};
  };
  EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{0, 0, 0})) << "no coverage: the background";
  // 15 * 16 + 15 = 255, so the text colour replaces the background fully.
  const auto full = pixel(15, 15);  // coverage 255
  EXPECT_NEAR(full[0], 200, 2);
  EXPECT_NEAR(full[1], 100, 2);
  EXPECT_NEAR(full[2], 50, 2);
  // 8 * 16 + 0 = 128, about half, so red 200 over black comes out near 100.
  const auto half = pixel(0, 8);  // coverage 128
  EXPECT_NEAR(half[0], 100, 3);
}

TEST_F(TextTexturesTest, ReleasedBitmapsLoseTheirTextures) {
  TextTextures textures(renderer);
  const draw::AlphaBitmap a = bitmap(1);
  const draw::AlphaBitmap b = bitmap(2);
  textures.get(a, {0, 0, 0, 255});
  textures.get(a, {255, 0, 0, 255});
  textures.get(b, {0, 0, 0, 255});
  EXPECT_EQ(textures.size(), 3u);
  // 99 was never uploaded: releasing an unknown id must change nothing.
  const draw::BitmapId gone[] = {1, 99};
  textures.release(gone);
  EXPECT_EQ(textures.size(), 1u) << "both colours of bitmap 1";
  EXPECT_EQ(textures.bytes(), 20u * 10u * 4u);
  textures.get(b, {0, 0, 0, 255});
  EXPECT_EQ(textures.uploads(), 3u) << "bitmap 2 kept its texture";
}

TEST_F(TextTexturesTest, EvictsTheLeastRecentlyUsedBeyondItsLimits) {
  // The byte limit is far out of reach, so only the entry count can evict.
  TextTextures textures(renderer, {.entries = 3, .bytes = 1u << 30});
  for (draw::BitmapId id = 1; id <= 3; ++id) textures.get(bitmap(id), {0, 0, 0, 255});
  textures.get(bitmap(1), {0, 0, 0, 255});  // 2 is now the oldest
  textures.get(bitmap(4), {0, 0, 0, 255});
  EXPECT_EQ(textures.size(), 3u);
  const auto uploads = textures.uploads();
  // The survivors are asked for before bitmap 2, whose return uploads again and pushes another
  // entry out.
  textures.get(bitmap(1), {0, 0, 0, 255});
  textures.get(bitmap(4), {0, 0, 0, 255});
  EXPECT_EQ(textures.uploads(), uploads);
  textures.get(bitmap(2), {0, 0, 0, 255});
  EXPECT_EQ(textures.uploads(), uploads + 1);

  // Each texture takes 20 * 10 * 4 = 800 bytes: two make 1600 and a third would make 2400, so
  // bytes evict long before 100 entries.
  TextTextures small(renderer, {.entries = 100, .bytes = 2000});
  for (draw::BitmapId id = 1; id <= 20; ++id) {
    small.get(bitmap(id), {0, 0, 0, 255});
    EXPECT_LE(small.bytes(), 2000u);
  }
}

TEST_F(TextTexturesTest, NothingToDrawGivesNoTexture) {
  TextTextures textures(renderer);
  EXPECT_EQ(textures.get(draw::AlphaBitmap{}, {0, 0, 0, 255}), nullptr);
  EXPECT_EQ(textures.uploads(), 0u);
}

TEST(FontFiles, AMissingFontIsOneClearLine) {
  try {
    frontend::loadFonts("/nonexistent/fonts");
    // FAIL returns from the test instead of throwing, so the catch below sees only what loadFonts
    // threw.
    FAIL() << "no error for a missing font";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << message;
    EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// Three wrong things take the same file name in turn, each removed before the next is made.
TEST(FontFiles, AFolderFifoOrNonFontInPlaceOfAFontIsRefused) {
  const testing_support::ScratchFolder scratch;
  std::filesystem::create_directory(scratch / "DejaVuSans.ttf");
  EXPECT_THROW(frontend::loadFonts(scratch.path().string()), std::runtime_error);
  std::filesystem::remove(scratch / "DejaVuSans.ttf");
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // loader that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((scratch / "DejaVuSans.ttf").c_str(), 0600), 0);
  EXPECT_THROW(frontend::loadFonts(scratch.path().string()), std::runtime_error) << "no hang";
  std::filesystem::remove(scratch / "DejaVuSans.ttf");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // loadFonts reads it.
  std::ofstream(scratch / "DejaVuSans.ttf") << "not a font at all";
  try {
    frontend::loadFonts(scratch.path().string());
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("is not a TrueType font"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace frontend_tests
