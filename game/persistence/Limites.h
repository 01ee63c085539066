// How large a save file and the text of its codes may be: the decoder refuses what is larger,
// and the encoder refuses to write what the decoder would refuse, so both include this.
#pragma once

#include <cstddef>

namespace juegoquiz {

// Far beyond any save file (about 5 KB; more only with long codes from elsewhere). A larger
// input is refused before it is parsed, and files are read no further than this.
inline constexpr std::size_t kTamanoMaximoGuardado = 16 * 1024 * 1024;
// The text of all 125 codes together. The margin covers everything else the encoder writes
// (the 4,183-byte prefix, counters, flags, and at most 11 bytes of record around each code).
inline constexpr std::size_t kTextoMaximoCodigos = kTamanoMaximoGuardado - 8 * 1024;

}  // namespace juegoquiz
