// What the game can draw. Labels are drawn with DejaVu Sans and DejaVu Sans Bold (Debian's
// fonts-dejavu-core); a character neither face holds comes out as an empty box on a player's
// screen, so the content check refuses it before a scene is built. The list is smaller than
// the fonts: it holds what a quiz in Spanish may need, every code point of it present in both
// faces (tests/assets checks each one against the font files).
#pragma once

#include <array>
#include <optional>
#include <string>

namespace content {

struct Range {
  char32_t first;
  char32_t last;  // included
};

inline constexpr std::array<Range, 13> kDrawable{{
    {0x0020, 0x007E},  // ASCII without its control characters
    {0x00A0, 0x024F},  // Latin-1 and Latin Extended A and B: every accented Latin letter
    {0x0391, 0x03A1},  // Greek capitals (U+03A2 is unassigned)
    {0x03A3, 0x03A9},
    {0x03B1, 0x03C9},  // Greek small letters
    {0x1E00, 0x1EFB},  // Latin Extended Additional (Vietnamese names, ...)
    {0x2010, 0x2027},  // dashes, quotation marks, bullets, ellipsis
    {0x2030, 0x205E},  // per mille, primes, guillemets
    {0x2070, 0x2071},  // superscripts and subscripts (U+2072 and U+2073 are unassigned)
    {0x2074, 0x208E},
    {0x20A0, 0x20B5},  // currency signs
    {0x2190, 0x21FF},  // arrows
    {0x2200, 0x22FF},  // mathematical operators, the minus sign U+2212 among them
}};
// Combining marks (U+0300...) are left out on purpose: the fonts hold them, but a letter built
// from a base and a mark is drawn worse than its precomposed form, which every Spanish letter
// has.

bool drawable(char32_t c);

// The first code point of `utf8` that the game cannot draw; a malformed byte counts as U+FFFD.
std::optional<char32_t> firstUndrawable(const std::string& utf8);

// Whether `text` writes a negative number with the hyphen-minus ("-10 °C") instead of the
// minus sign ("−10 °C"): a hyphen right before a digit, at the start or after a space or an
// opening bracket. A hyphen between digits ("3-2") or letters ("Pac-Man") is left alone.
bool negativeWithHyphen(const std::string& text);

// "U+2212", as the messages name a character without quoting bytes that may not print.
std::string codePointName(char32_t c);

}  // namespace content
