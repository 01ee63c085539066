// The more-games list opens the store page of each app, and only where the scene says the
// build has a store (Android).
#include <gtest/gtest.h>

#include "game/Ajustes.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScreenScenes.h"

namespace {

using testing_support::Obj;
using testing_support::scene;

// Presses each entry of the more-games list and checks which addresses the URL service was asked
// to open. A table row pairs an operation with its expected page, and open() builds a one-object
// scene with the Android flag true, false or left out. The default store host is checked
// separately, outside the fixture.
struct LinkRow {
  const char* name;
  const char* operation;
  const char* url;
};

// Relies on the compiler joining adjacent string literals, so both the id and JUEGOQUIZ_STORE_HOST
// must be literals; a variable would not compile here.
#define STORE_PAGE(id) "https://" JUEGOQUIZ_STORE_HOST "/store/apps/details?id=" id

const LinkRow linkRows[] = {
    {"Brisquel", "Q1_Brisquel", STORE_PAGE("com.Pellovant.Brisquel")},
    {"Ondravik", "Q2_Ondravik", STORE_PAGE("com.Pellovant.Ondravik")},
    {"Fenmora", "Q3_Fenmora", STORE_PAGE("com.Pellovant.Fenmora")},
    {"Gastrelle", "Q4_Gastrelle", STORE_PAGE("com.Pellovant.Gastrelle")},
    {"Ylvatto", "Q5_Ylvatto", STORE_PAGE("com.Pellovant.Ylvatto")},
};

class StoreLinks : public testing_support::ScreensTest,
                   public ::testing::WithParamInterface<LinkRow> {
 protected:
  void open(std::optional<bool> android) {
    std::vector<std::pair<std::string, decltype(host::FieldDoc::value)>> fields;
    // Tests for presence, not truth: false is still written to the scene, while nullopt leaves the
    // field unset.
    if (android) fields.push_back({"Android", *android});
    load(scene("Test", {Obj("MasJuegos").component(cls("MasJuegosScript"), fields)}));
    frames(1);
  }
  void press() {
    call("MasJuegos", "MasJuegosScript", GetParam().operation);
    frames(1);
  }
};

TEST_P(StoreLinks, OnAndroidOpensItsOwnStorePage) {
  open(true);
  press();
  EXPECT_EQ(services.urls.opened, std::vector<std::string>{GetParam().url});
  press();
  // The list of opened addresses keeps growing, so the second press leaves two equal entries.
  EXPECT_EQ(services.urls.opened, (std::vector<std::string>{GetParam().url, GetParam().url}))
      << "every press opens the page again";
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

TEST_P(StoreLinks, WithoutAndroidDoesNothing) {
  open(false);
  press();
  EXPECT_TRUE(services.urls.opened.empty());
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

TEST_P(StoreLinks, AndroidUnsetMeansNoStore) {
  open(std::nullopt);
  press();
  EXPECT_TRUE(services.urls.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, StoreLinks, ::testing::ValuesIn(linkRows),
                         testing_support::caseName<LinkRow>);

TEST(StorePage, TheDefaultStoreHostIsGooglePlay) {
  // The build setting's default; a build that sets another host changes every address.
  if (std::string_view(JUEGOQUIZ_STORE_HOST) != "play.google.com")
    GTEST_SKIP() << "built for store host " << JUEGOQUIZ_STORE_HOST;
  // The other expectations build their addresses from the same setting and would follow a changed
  // default, so this one spells out the whole address.
  EXPECT_STREQ(linkRows[0].url,
               "https://play.google.com/store/apps/details?id=com.Pellovant.Brisquel");
}

}  // namespace
