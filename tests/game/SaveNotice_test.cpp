// The window's notice that nothing is being saved: drawn over the game at the foot of the
// canvas, where it covers no button of the shipped screens' middle, readable on any screen.
#include <gtest/gtest.h>

#include <string>

#include "app/frontend/Screenshot.h"
#include "app/juegoquiz/SaveNotice.h"
#include "tests/frontend/PngImage.h"
#include "tests/support/ScratchFolder.h"

namespace {

using frontend_tests::Rgb;

TEST(SaveNotice, NamesTheFolderAndTheReasonInOneLineCutToFit) {
  EXPECT_EQ(program::saveNoticeText("/home/ana/datos", "Not a directory"),
            "No se puede guardar: \"/home/ana/datos\": Not a directory");
  const std::string longName = "/" + std::string(5000, 'a');
  const std::string text = program::saveNoticeText(longName, "File name too long");
  EXPECT_LT(text.size(), 140u);
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(SaveNotice, IsDrawnOnADarkBandOverWhateverTheGameDrew) {
  host::DrawList list{{540, 960}, 0, {}};
  host::DrawItem page;
  page.kind = host::DrawItem::Kind::Image;
  page.rect = {0, 0, 540, 960};
  page.color = {1, 1, 1, 1};
  list.items.push_back(page);
  const std::string text = program::saveNoticeText("/datos", "Read-only file system");
  program::drawSaveNotice(list, text);

  testing_support::ScratchFolder scratch;
  const std::string path = (scratch / "aviso.png").string();
  std::string error;
  ASSERT_TRUE(frontend::saveScreenshot(list, path, 1, error)) << error;
  const frontend_tests::PngImage img = frontend_tests::readPng(path);

  EXPECT_EQ(img.at(270, 400), (Rgb{255, 255, 255})) << "the game above it is untouched";
  EXPECT_EQ(img.at(270, 918), (Rgb{255, 255, 255})) << "the buttons at the foot stay in view";
  int dark = 0, ink = 0, all = 0;
  for (int y = 924; y < 960; ++y)
    for (int x = 0; x < 540; ++x, ++all) {
      const Rgb p = img.at(x, y);
      if (p.r + p.g + p.b < 200) ++dark;               // white seen through 15%
      if (p.r > 150 && p.g > 120 && p.b < 140) ++ink;  // the notice's warm yellow
    }
  EXPECT_GT(dark, all / 2) << "a dark band";
  EXPECT_GT(ink, 150) << "with the text on it";
}

}  // namespace
