// parseJson (host/json/Json.h) on RapidJSON's SAX reader (Debian's rapidjson-dev): the library
// reads the text, in place in the document's own copy of it, and strictly (UTF-8 checked,
// numbers read exactly, nothing after the value); the handler here lays its events out as the
// document's flat array of values and adds what the library leaves to its user: where each
// value is written, duplicate keys, the depth limit, U+0000 and lone surrogates in strings,
// and messages that say what was found and what was expected.
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/Echo.h"
#include "host/json/Json.h"

namespace host::json {

namespace {

constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag |
                            rapidjson::kParseFullPrecisionFlag | rapidjson::kParseStopWhenDoneFlag;

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first bytes tell nearly all keys of an object apart, so memcmp is seldom reached.
bool sameKey(const Json& a, const Json& b) {
  return a.key().size() == b.key().size() &&
         (a.key().empty() || (a.key()[0] == b.key()[0] &&
                              std::memcmp(a.key().data(), b.key().data(), a.key().size()) == 0));
}

// How many bytes the character starting with the lead byte `c` takes, for a message that
// quotes it whole; 1 for a byte that leads nothing.
std::size_t characterLength(unsigned char c) {
  return c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
}

// The library's stream over its copy of the text. Where the library reads a string or a
// number it works on a copy of the stream and writes its place back only at the end, so
// that the handler would see where the token began; this stream is read in place, so that
// the handler sees where each token ends.
struct TextStream : rapidjson::InsituStringStream {
  explicit TextStream(char* text) : rapidjson::InsituStringStream(text) {}
};

}  // namespace
}  // namespace host::json

template <>
struct rapidjson::StreamTraits<host::json::TextStream> {
  enum { copyOptimization = 0 };
};

namespace host::json {

// Receives the reader's events and writes the document. Every event comes after the library
// has read its token; the token's start is found from where the previous event left the text,
// past the blanks, the comma or the colon between them.
class DocumentBuilder {
 public:
  DocumentBuilder(std::string_view text, std::size_t from, const JsonOptions& options)
      : text_(text), from_(from), at_(from), options_(options) {}

  // The stream the library reads, for where it stands.
  void watch(TextStream& stream) { stream_ = &stream; }
  // The document, which keeps the copy of the text its strings lie in.
  JsonDocument finish(std::unique_ptr<char[]> copy) {
    doc_.strings_ = std::move(copy);
    return std::move(doc_);
  }
  void prepare() {
    // A scene spends 10 to 16 bytes of text on a value.
    doc_.values_.reserve(text_.size() / 8 + 4);
    open_.reserve(kMaxJsonDepth + 1);
    open_.push_back({0, 0, false});  // the level of the root value, never closed
  }

  // ---- the reader's handler ----
  bool Null() { return scalar(JsonType::Null); }
  bool Bool(bool b) {
    scalar(JsonType::Boolean);
    doc_.values_.back().bool_ = b;
    return true;
  }
  bool Int(int i) { return signedNumber(i); }
  bool Int64(std::int64_t i) { return signedNumber(i); }
  bool Uint(unsigned u) { return unsignedNumber(u); }
  bool Uint64(std::uint64_t u) { return unsignedNumber(u); }
  bool Double(double d) {
    scalar(JsonType::Float);
    doc_.values_.back().float_ = d;
    return true;
  }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not asked for
  bool String(const char* s, rapidjson::SizeType length, bool) {
    const std::size_t start = tokenStart();
    checkString(s, length, start);
    Json& v = push(JsonType::String, start);
    v.string_ = s;
    v.size_ = length;
    return true;
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    const std::size_t start = tokenStart();
    checkString(s, length, start);
    key_ = s;
    keyLength_ = length;
    keyOffset_ = static_cast<std::uint32_t>(start);
    return true;
  }
  bool StartObject() { return open(JsonType::Object); }
  bool StartArray() { return open(JsonType::Array); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool EndArray(rapidjson::SizeType) { return close(); }

  // ---- faults ----
  // The message starts with the path of the innermost open container, if any.
  [[noreturn]] void fail(std::size_t offset, const std::string& message) const {
    const std::string where = path();
    throw JsonError(offset, where.empty() ? message : where + ": " + message);
  }
  // A fault the library found, at `offset`, put into words.
  [[noreturn]] void refused(rapidjson::ParseErrorCode code, std::size_t offset) const;
  // Nothing but blanks may follow the value.
  void checkEnd(std::size_t offset) const {
    while (offset < text_.size() && isSpace(text_[offset])) ++offset;
    if (offset < text_.size()) fail(offset, unexpected(offset) + " after the value");
  }
  std::size_t position() const { return from_ + stream_->Tell(); }

 private:
  struct Open {
    std::size_t at;           // the container in the document
    std::uint32_t count = 0;  // its values so far
    bool object;
  };

  std::size_t tokenStart() const {
    std::size_t p = at_;
    while (p < text_.size() && (isSpace(text_[p]) || text_[p] == ',' || text_[p] == ':')) ++p;
    return p;
  }
  // "objects[3].label", "fields[\"two words\"]": the open containers, the last few of a deep
  // nesting.
  std::string path() const;
  // "unexpected "x"", a whole character, or "unexpected end of the text".
  std::string unexpected(std::size_t offset) const {
    if (offset >= text_.size()) return "unexpected end of the text";
    const std::size_t n = characterLength(static_cast<unsigned char>(text_[offset]));
    return "unexpected " + echo(text_.substr(offset, n));
  }

  Json& push(JsonType type, std::size_t start) {
    Open& parent = open_.back();
    ++parent.count;
    Json& v = doc_.values_.emplace_back();
    v.type_ = type;
    if (parent.object) {
      v.key_ = key_;
      v.keyLength_ = keyLength_;
      v.offset_ = keyOffset_;
    } else {
      v.offset_ = static_cast<std::uint32_t>(start);
    }
    return v;
  }
  bool scalar(JsonType type) {
    push(type, tokenStart());
    at_ = position();
    return true;
  }
  bool signedNumber(std::int64_t i) {
    scalar(JsonType::Integer);
    doc_.values_.back().integer_ = i;
    return true;
  }
  bool unsignedNumber(std::uint64_t u) {
    scalar(JsonType::Unsigned);
    doc_.values_.back().unsigned_ = u;
    return true;
  }
  bool open(JsonType type) {
    const std::size_t start = position() - 1;  // the bracket, just read
    if (open_.size() == kMaxJsonDepth + 1)
      fail(start,
           "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    push(type, start);
    open_.push_back({doc_.values_.size() - 1, 0, type == JsonType::Object});
    at_ = position();
    return true;
  }
  bool close() {
    const Open o = open_.back();
    Json& container = doc_.values_[o.at];
    container.size_ = o.count;
    container.span_ = static_cast<std::uint32_t>(doc_.values_.size() - o.at);
    if (o.object) checkKeys(container);  // while open: its path is named
    open_.pop_back();
    at_ = position();
    return true;
  }
  // U+0000 unless the options let it through, and halves of surrogate pairs written alone as
  // escapes, which the library decodes to bytes that are not UTF-8: ED A0..BF. Both come only
  // from escapes (the library refuses them written as they are), and a string whose decoded
  // length is that of its text between the quotes holds none. Leaves at_ after the string.
  void checkString(const char* s, std::size_t length, std::size_t start) {
    at_ = position();
    if (length + 2 == at_ - start) return;
    if (!options_.nulInStrings && std::memchr(s, 0, length) != nullptr)
      fail(escapeAt(start, "\\u0000"), "\\u0000 is not allowed in a string");
    for (std::size_t i = 0; i + 1 < length; ++i)
      if (s[i] == '\xED' && (static_cast<unsigned char>(s[i + 1]) & 0xE0) == 0xA0)
        fail(start + 1, "a \\u escape holds half of a surrogate pair");
  }
  // Where the first `escape` (case aside) of the string whose quote is at `start` is written.
  std::size_t escapeAt(std::size_t start, std::string_view escape) const {
    for (std::size_t p = start + 1; p + escape.size() <= text_.size(); ++p) {
      if (text_[p] == '"') break;
      if (text_[p] != '\\') continue;
      if (text_.substr(p, escape.size()) == escape) return p;
      ++p;  // the escaped character
    }
    return start;
  }
  void checkKeys(const Json& object);
  void checkManyKeys(const Json& object);
  [[noreturn]] void duplicate(const Json& first, const Json& again) const;

  std::string_view text_;
  const std::size_t from_;  // where the library's copy starts in the text (after a byte order mark)
  std::size_t at_;          // where the previous event left the text
  const JsonOptions options_;
  TextStream* stream_ = nullptr;
  std::vector<Open> open_;           // innermost last
  std::vector<const Json*> sorted_;  // scratch, for the keys of large objects
  // The key of the next member.
  const char* key_ = nullptr;
  std::uint32_t keyLength_ = 0;
  std::uint32_t keyOffset_ = 0;
  JsonDocument doc_;
};

std::string DocumentBuilder::path() const {
  constexpr std::size_t kShown = 6;
  std::string out;
  // open_[0] is the level of the root value, open_[1] the root container.
  const std::size_t from = open_.size() > kShown + 2 ? open_.size() - kShown : 2;
  if (from > 2) out = "...";
  for (std::size_t i = from; i < open_.size(); ++i) {
    // The container was its parent's latest value when it opened, and still is.
    const Open& parent = open_[i - 1];
    if (!parent.object) {
      out += "[" + std::to_string(parent.count - 1) + "]";
      continue;
    }
    const std::string_view key = doc_.values_[open_[i].at].key();
    if (!key.empty() && std::all_of(key.begin(), key.end(), isWordCharacter))
      out += (out.empty() ? "" : ".") + std::string(key);
    else
      out += "[" + echo(key) + "]";
  }
  return out;
}

void DocumentBuilder::refused(rapidjson::ParseErrorCode code, std::size_t offset) const {
  using namespace rapidjson;
  const std::size_t token = tokenStart();
  const bool object = open_.back().object;
  switch (code) {
    case kParseErrorDocumentEmpty:
      fail(offset, unexpected(offset) + "; expected a value");
    case kParseErrorValueInvalid:
      if (token < text_.size() && text_[token] == '-' && offset == token + 1)
        fail(offset, unexpected(offset) + "; expected a digit");
      fail(offset, unexpected(offset) + "; expected a value");
    case kParseErrorObjectMissName:
      fail(offset, unexpected(offset) + "; expected a key in double quotes");
    case kParseErrorObjectMissColon:
      fail(offset, unexpected(offset) + "; expected ':'");
    case kParseErrorObjectMissCommaOrCurlyBracket:
      fail(offset, unexpected(offset) + "; expected ',' or '}'");
    case kParseErrorArrayMissCommaOrSquareBracket:
      fail(offset, unexpected(offset) + "; expected ',' or ']'");
    case kParseErrorStringUnicodeEscapeInvalidHex:
      fail(offset, "a \\u escape takes four hexadecimal digits");
    case kParseErrorStringUnicodeSurrogateInvalid:
      fail(offset, "a \\u escape holds half of a surrogate pair");
    case kParseErrorStringEscapeInvalid:
      if (offset < text_.size() && static_cast<unsigned char>(text_[offset]) < 0x20)
        fail(offset, "control character " + echo(text_.substr(offset, 1)) +
                         " in a string; write it as an escape");
      fail(offset, "unknown escape " + echo(text_.substr(offset, 2)));
    case kParseErrorStringMissQuotationMark:
      // The library stops at a raw NUL as at the end of the text.
      if (offset < text_.size())
        fail(offset, "control character " + echo(text_.substr(offset, 1)) +
                         " in a string; write it as an escape");
      fail(token, "string not closed");
    case kParseErrorStringInvalidEncoding:
      fail(offset, "the bytes of a string are not UTF-8");
    case kParseErrorNumberTooBig: {
      std::size_t end = offset;
      while (end < text_.size() && std::strchr("+-.0123456789eE", text_[end]) != nullptr) ++end;
      const std::string_view number = text_.substr(offset, std::min<std::size_t>(end - offset, 40));
      fail(offset, "the number " + echo(number) + " is beyond the range of a double");
    }
    case kParseErrorNumberMissFraction:
      fail(offset, unexpected(offset) + "; expected a digit after the decimal point");
    case kParseErrorNumberMissExponent:
      fail(offset, unexpected(offset) + "; expected a digit in the exponent");
    default:
      fail(offset, std::string(object ? "in an object: " : "") + "malformed JSON");
  }
}

// A small object's keys are compared with one another only when two of them share a bit of a
// 64-bit mask, marked by length and first byte (keys with different marks differ): most
// objects then cost one test a member.
void DocumentBuilder::checkKeys(const Json& object) {
  constexpr std::size_t kFew = 16;
  if (object.size_ > kFew) return checkManyKeys(object);
  const Json* members[kFew];
  std::size_t count = 0;
  std::uint64_t marks = 0;
  for (const Json& m : object) {
    const std::string_view key = m.key();
    const std::uint64_t mark = std::uint64_t{1}
                               << ((key.size() * 7 + (key.empty() ? 0 : key[0])) & 63);
    if (marks & mark)
      for (std::size_t j = 0; j < count; ++j)
        if (sameKey(*members[j], m)) duplicate(*members[j], m);
    marks |= mark;
    members[count++] = &m;
  }
}

void DocumentBuilder::checkManyKeys(const Json& object) {
  sorted_.clear();
  for (const Json& m : object) sorted_.push_back(&m);
  // By key, then as written: the repeat reported is the earliest written.
  std::sort(sorted_.begin(), sorted_.end(), [](const Json* a, const Json* b) {
    const int c = a->key().compare(b->key());
    return c != 0 ? c < 0 : a < b;
  });
  const Json* again = nullptr;
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    if (sameKey(*sorted_[i - 1], *sorted_[i]) && (again == nullptr || sorted_[i] < again))
      again = sorted_[i];
  if (again == nullptr) return;
  // The first of that key, not merely the one before the repeat.
  for (const Json& m : object)
    if (sameKey(m, *again)) duplicate(m, *again);
}

void DocumentBuilder::duplicate(const Json& first, const Json& again) const {
  const TextPosition at = locate(text_, first.offset_);
  fail(again.offset_, "duplicate key " + echo(again.key()) + ", first at line " +
                          std::to_string(at.line) + ", column " + std::to_string(at.column));
}

JsonDocument parseJson(std::string_view text, const JsonOptions& options) {
  if (text.size() >= std::numeric_limits<std::uint32_t>::max())
    throw JsonError(0, "the text is 4 GiB or larger");
  const std::size_t from = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  DocumentBuilder builder(text, from, options);
  // The library's copy, which it decodes strings into and ends with a NUL. A NUL within the
  // text is where the library sees the end: what follows is never read.
  const std::size_t length = text.size() - from;
  auto copy = std::make_unique<char[]>(length + 1);
  std::memcpy(copy.get(), text.data() + from, length);
  copy[length] = '\0';
  TextStream stream(copy.get());
  builder.watch(stream);
  builder.prepare();
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  if (result.IsError()) builder.refused(result.Code(), from + result.Offset());
  builder.checkEnd(builder.position());
  return builder.finish(std::move(copy));
}

JsonDocument parseJson(std::string_view text) {
  return parseJson(text, JsonOptions{});
}

}  // namespace host::json
