// The one byte-buffer type of the save file: what the encoder makes, the decoder reads and
// the file system moves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace juegoquiz {

using Bytes = std::vector<std::uint8_t>;
using VistaBytes = std::span<const std::uint8_t>;

}  // namespace juegoquiz
