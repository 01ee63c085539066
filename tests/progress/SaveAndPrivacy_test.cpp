// The manual save and the privacy page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/Ajustes.h"
#include "tests/support/QuizFixture.h"

namespace {

// Covers the manual save and the privacy page through the controller's messages. The save is
// judged by the bytes in the file and by what a new start reads back; the page by the addresses
// the URL service recorded. SetUp starts the scene, so each test begins with a running controller.
class SaveAndPrivacy : public testing_support::QuizTest {
 protected:
  void SetUp() override { arrancar(); }
  std::string contenido() const {
    // Binary mode keeps line ends as they are on disk, so equal strings mean equal bytes.
    std::ifstream in(archivo(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(SaveAndPrivacy, TheManualSaveWritesTheSameBytesWhenNothingChanged) {
  llamar("Respuesta", "12in");
  llamar("GuardadoManual");
  const std::string primera = contenido();
  llamar("GuardadoManual");
  EXPECT_FALSE(primera.empty());
  EXPECT_EQ(contenido(), primera);
  // One save from the answer and two from the manual calls.
  EXPECT_EQ(guardados(), 3);
}

TEST_F(SaveAndPrivacy, TheManualSaveCarriesWhatNoOtherOperationSaved) {
  // The unlock takes this many calls and reloads the scene without saving, so the 125 read back
  // below can only come from the manual save.
  for (int i = 0; i < juegoquiz::kActivacionesDesbloqueo; ++i)
    llamar("DesbloquearTodasLasEstrellas");
  frames(1);
  llamar("GuardadoManual");
  arrancar();
  EXPECT_EQ(juegoquiz::registro().EstrellasGanadas, 125);
}

TEST_F(SaveAndPrivacy, ThePrivacyPageOpensOnEveryRequest) {
  llamar("AbrirUrl");
  llamar("AbrirUrl");
  EXPECT_EQ(services.urls.opened,
            (std::vector<std::string>(2, std::string(juegoquiz::kUrlPrivacidad))));
  EXPECT_EQ(guardados(), 0);
}

}  // namespace
