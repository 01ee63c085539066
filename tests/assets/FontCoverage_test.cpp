// The content check lets through only characters the game's two faces can draw, and refuses a
// negative number written with a hyphen; every character it lets through is checked here
// against the font files the game opens.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/frontend/FontFiles.h"
#include "assets/generator/Content.h"
#include "assets/generator/Typography.h"
#include "tests/assets/ShippedContent.h"
#include "tests/support/CaseName.h"

namespace {

using nlohmann::json;

using testing_support::shippedContent;

// Walks each accepted range with both ends included and asks each face for a glyph. Widening
// kDrawable without a font that covers the new characters fails here, before a quiz can use them.
TEST(FontCoverage, EveryCharacterTheCheckAcceptsIsInBothFaces) {
  const draw::Fonts fonts = frontend::loadFonts(JUEGOQUIZ_FONT_DIR);
  // The faces are counted apart, so a failure tells which of the two lacks the character.
  for (const draw::Font* font : {&fonts.regular, &fonts.bold}) {
    // Counts each missing glyph but prints only the first five, so a whole missing range does not
    // flood the log; the check after the loops reports the full total.
    int missing = 0;
    for (const content::Range& r : content::kDrawable)
      for (char32_t c = r.first; c <= r.last; ++c)
        if (!font->hasGlyph(c) && ++missing <= 5)
          ADD_FAILURE() << font->name() << " lacks " << content::codePointName(c);
    EXPECT_EQ(missing, 0) << font->name();
  }
}

// One text to put into the shipped quiz; message is the start of the error it must cause, file
// name included.
struct Text {
  const char* name;
  std::function<void(json&)> write;
  const char* message;  // empty: accepted
};

// A hint for question `i` that says its right answer, then `rest`.
std::string saying(const json& c, std::size_t i, const std::string& rest) {
  const json& q = c["preguntas"][i];
  return q["respuestas"][q["correcta"].get<std::size_t>()].get<std::string>() + ". " + rest;
}

class ContentText : public ::testing::TestWithParam<Text> {};

TEST_P(ContentText, IsCheckedForWhatTheGameCanDraw) {
  json c = shippedContent();
  GetParam().write(c);
  EXPECT_CONTENT_VERDICT(c, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentText,
    ::testing::Values(
        Text{"emoji_in_a_question",
             [](json& c) { c["preguntas"][9]["texto"] = "¿Qué fruta es esta? \U0001F34E"; },
             "preguntas.json: preguntas[9].texto: holds U+1F34E, which the game's font cannot "
             "draw"},
        Text{"tab_in_an_answer",
             [](json& c) { c["preguntas"][3]["respuestas"][1] = "Hidró\tgeno"; },
             "preguntas.json: preguntas[3].respuestas[1]: holds U+0009"},
        Text{"combining_accent_in_a_hint",
             [](json& c) { c["preguntas"][0]["solucion"] = "Cafe\u0301 con leche."; },
             "preguntas.json: preguntas[0].solucion: holds U+0301"},
        Text{"chinese_in_the_title", [](json& c) { c["titulo"] = "Quiz \u65E5\u672C"; },
             "preguntas.json: titulo: holds U+65E5"},
        Text{"gap_among_the_subscripts",
             [](json& c) { c["preguntas"][11]["respuestas"][0] = "x\u2072"; },
             "preguntas.json: preguntas[11].respuestas[0]: holds U+2072"},
        Text{"negative_with_a_hyphen",
             [](json& c) { c["preguntas"][24]["respuestas"][2] = "-10 °C"; },
             "preguntas.json: preguntas[24].respuestas[2]: writes a negative number with a "
             "hyphen; use the minus sign"},
        Text{"negative_with_a_hyphen_inside_a_sentence",
             [](json& c) { c["preguntas"][24]["solucion"] = "El agua salada se congela a -2 °C."; },
             "preguntas.json: preguntas[24].solucion: writes a negative number"},
        Text{"negative_with_a_hyphen_in_brackets",
             [](json& c) { c["preguntas"][24]["texto"] = "¿Qué pasa a baja temperatura (-5 °C)?"; },
             "preguntas.json: preguntas[24].texto: writes a negative number"},
        // Accepted texts go where the giveaway check does not look (questions and hints, after
        // the right answer every hint must say), so that these rows stay about characters
        // whatever the answers around them.
        Text{"minus_sign_subscripts_and_letters",
             [](json& c) {
               c["preguntas"][24]["texto"] = "¿A cuánto se congela? −10 °C";
               c["preguntas"][11]["solucion"] = saying(c, 11, "La glucosa es C₆H₁₂O₆.");
               c["preguntas"][5]["solucion"] =
                   saying(c, 5, "Ñandú, Ærø, Łódź, Hà Nội, α β Ω, ‰ € ≤ → …");
             },
             ""},
        Text{"hyphens_that_are_not_minus_signs",
             [](json& c) {
               c["preguntas"][5]["solucion"] =
                   saying(c, 5, "Ganó 3-2 en 1939-1945; Pac-Man; Rimski-Kórsakov.");
               c["preguntas"][5]["texto"] = "¿Qué pasó en los años 1914-1918?";
             },
             ""}),
    testing_support::caseName<Text>);

// A byte string and the first character the check must report in it. As 0 means that nothing is
// found, a row cannot expect U+0000 itself.
struct Bytes {
  const char* name;
  const char* utf8;
  char32_t first;  // 0: none
};

class Decoding : public ::testing::TestWithParam<Bytes> {};

// JSON text reaching the check is valid UTF-8, but the check takes any string: a malformed
// sequence must be refused, not read past its end or taken for the letter it imitates.
TEST_P(Decoding, FindsTheFirstCharacterTheFontLacks) {
  const auto found = content::firstUndrawable(GetParam().utf8);
  // The message dereferences found only when the expectation fails, which is just when it holds a
  // value. The other branch compares optionals, so an empty result fails there without being
  // dereferenced.
  if (GetParam().first == 0)
    EXPECT_FALSE(found.has_value()) << content::codePointName(*found);
  else
    EXPECT_EQ(found, std::optional<char32_t>(GetParam().first));
}

// Malformed bytes are all reported as U+FFFD, whatever they would decode to: C0 AF would give "/",
// ED A0 80 the surrogate U+D800 and F4 90 80 80 the value U+110000, one past the last code point.
// Well-formed characters that cannot be drawn, such as U+007F, are reported as themselves. The
// last row shows that two-byte letters are stepped over whole before the fault is found.
INSTANTIATE_TEST_SUITE_P(Table, Decoding,
                         ::testing::Values(Bytes{"ascii", "abc", 0}, Bytes{"spanish", "¿Año?", 0},
                                           Bytes{"cut_sequence", "a\xC3", 0xFFFD},
                                           Bytes{"stray_continuation", "a\x80z", 0xFFFD},
                                           Bytes{"overlong_slash", "\xC0\xAF", 0xFFFD},
                                           Bytes{"surrogate", "\xED\xA0\x80", 0xFFFD},
                                           Bytes{"beyond_unicode", "\xF4\x90\x80\x80", 0xFFFD},
                                           Bytes{"delete", "a\x7F", 0x7F},
                                           Bytes{"after_good_letters", "ñá\U0001F600", 0x1F600}),
                         testing_support::caseName<Bytes>);

}  // namespace
