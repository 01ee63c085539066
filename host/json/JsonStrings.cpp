// Strings that are not plain from quote to quote: multi-byte characters and DEL are checked
// and kept where they are written; escapes are decoded into the document's buffer.
#include <algorithm>

#include "host/Echo.h"
#include "host/json/JsonParser.h"
#include "host/json/JsonScan.h"

namespace host::json {

namespace {

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// Writes the code point `cp` as UTF-8.
void put(char*& out, std::uint32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | cp >> 6);
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | cp >> 12);
    *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | cp >> 18);
    *out++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::size_t utf8Length(const char* p, const char* end) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(p[i]); };
  const unsigned char lead = b(0);
  std::size_t n;
  unsigned char lo = 0x80;  // the range of the second byte, which rules out overlong forms,
  unsigned char hi = 0xBF;  // surrogates and code points above U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (end - p < static_cast<std::ptrdiff_t>(n)) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((b(i) & 0xC0) != 0x80) return 0;
  return n;
}

void JsonParser::generalString(const char*& p, const char* stop, const char*& data,
                               std::uint32_t& length, bool& control) {
  const char* const open = p;
  const char* const first = p + 1;
  for (const char* q = stop;;) {
    q = plainRun(q, end_);
    if (q == end_) fail(open, "string not closed: the text ends inside it");
    const auto c = static_cast<unsigned char>(*q);
    if (c == '"') {
      data = first;
      length = static_cast<std::uint32_t>(q - first);
      p = q + 1;
      return;
    }
    if (c == '\\') {
      data = decode(p, q, std::string_view(first, static_cast<std::size_t>(q - first)), control);
      length = static_cast<std::uint32_t>(decoded_ - data);
      return;
    }
    if (c < 0x20)
      fail(q, "control character " + echo(std::string_view(q, 1)) +
                  " in a string: write it as an escape such as \\n");
    if (c >= 0x80) {
      const std::size_t n = utf8Length(q, end_);
      if (n == 0) fail(q, "bytes that are not UTF-8 in a string");
      q += n;
    } else {
      control = control || c == 0x7F;
      ++q;
    }
  }
}

const char* JsonParser::decode(const char*& p, const char* from, std::string_view plain,
                               bool& control) {
  const char* const open = p;
  if (!doc_.strings_) {
    // Decoded, no string is longer than it is written: all of them fit in the text's size.
    doc_.strings_.reset(new char[text_.size()]);  // uninitialised: written before it is read
    decoded_ = doc_.strings_.get();
  }
  char* const start = decoded_;
  char* out = std::copy(plain.begin(), plain.end(), decoded_);
  const char* q = from;
  for (;;) {
    if (q == end_) fail(open, "string not closed: the text ends inside it");
    const auto c = static_cast<unsigned char>(*q);
    if (c == '"') break;
    if (c < 0x20)
      fail(q, "control character " + echo(std::string_view(q, 1)) +
                  " in a string: write it as an escape such as \\n");
    if (c >= 0x80) {
      const std::size_t n = utf8Length(q, end_);
      if (n == 0) fail(q, "bytes that are not UTF-8 in a string");
      out = std::copy(q, q + n, out);
      q += n;
    } else if (c == '\\') {
      q = escape(q, open, out, control);
    } else {
      control = control || c == 0x7F;
      *out++ = *q++;
    }
  }
  decoded_ = out;
  p = q + 1;
  return start;
}

const char* JsonParser::escape(const char* p, const char* open, char*& out, bool& control) {
  const char* const at = p;
  if (++p == end_) fail(open, "string not closed: the text ends inside it");
  char simple;
  switch (*p++) {
    case '"':
      simple = '"';
      break;
    case '\\':
      simple = '\\';
      break;
    case '/':
      simple = '/';
      break;
    case 'b':
      simple = '\b';
      break;
    case 'f':
      simple = '\f';
      break;
    case 'n':
      simple = '\n';
      break;
    case 'r':
      simple = '\r';
      break;
    case 't':
      simple = '\t';
      break;
    case 'u': {
      std::uint32_t cp = hex4(p);
      p += 4;
      const auto alone = [&] {
        fail(at, "\\u" + std::string(at + 2, 4) + " is half of a surrogate pair alone");
      };
      if (cp >= 0xDC00 && cp <= 0xDFFF) alone();
      if (cp >= 0xD800 && cp <= 0xDBFF) {
        const bool paired = end_ - p >= 6 && p[0] == '\\' && p[1] == 'u';
        const std::uint32_t low = paired ? hex4(p + 2) : 0;
        if (low < 0xDC00 || low > 0xDFFF) alone();
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        p += 6;
      }
      if (cp == 0 && !options_.nulInStrings) fail(at, "\\u0000 is not allowed in a string");
      control = control || (cp < 0x80 && isControl(static_cast<unsigned char>(cp)));
      put(out, cp);
      return p;
    }
    default:
      fail(at, "unknown escape " + echo(std::string_view(at, static_cast<std::size_t>(p - at))) +
                   " in a string");
  }
  control = control || isControl(static_cast<unsigned char>(simple));
  *out++ = simple;
  return p;
}

std::uint32_t JsonParser::hex4(const char* at) const {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = at + i < end_ ? at[i] : '\0';
    std::uint32_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      fail(at - 2, "\\u must be followed by four hexadecimal digits");
    v = v << 4 | d;
  }
  return v;
}

}  // namespace host::json
