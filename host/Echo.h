// Input quoted back in a message: whatever a user, a file or a script gave us (a name, a
// line, a key) is shown escaped and cut, so that a message stays one short line whatever came
// in: control characters, a NUL, a 100 MB line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// At most this many bytes of the input are shown; the rest is counted, not printed.
inline constexpr std::size_t kEchoLimit = 80;

// `text` in double quotes: printable ASCII and valid UTF-8 as they are; quotes and
// backslashes escaped; \n, \r, \t as such; other control bytes, DEL and bytes that are not
// UTF-8 as \xHH. Past `limit` input bytes it ends with `…" (N more bytes)`.
std::string echo(std::string_view text, std::size_t limit = kEchoLimit);

}  // namespace host
