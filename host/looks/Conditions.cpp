// Drawing conditions and computed texts: whether an object is drawn now, as scene data's
// drawIf says, and the text drawn in place of its label's, as drawText says. Both look at
// other objects' shown flags and labels, the last reload and the front end's values.
#include <algorithm>

#include "host/looks/ObjectLooks.h"
#include "host/looks/Server.h"

namespace host::looks {

namespace {

// A computed text is at most as long as any text a scene may hold (host/scene/Limits.h): a
// format that repeats a long text many times must not make each frame lay out megabytes.
constexpr std::size_t kMaxDrawnText = 4096;

// The number a label's text starts with ("12", " 3 veces", "-1.5"), if it starts with one.
std::optional<float> leadingNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && *first == ' ') ++first;
  // By hand: the browser build's standard library has no floating-point from_chars, and strtof
  // would read the decimal point of the current locale.
  const bool negative = first != last && *first == '-';
  if (negative) ++first;
  const char* const digits = first;
  double value = 0;
  for (; first != last && *first >= '0' && *first <= '9'; ++first)
    value = value * 10 + (*first - '0');
  if (first == digits) return std::nullopt;
  if (first != last && *first == '.') {
    double scale = 0.1;
    for (++first; first != last && *first >= '0' && *first <= '9'; ++first, scale /= 10)
      value += (*first - '0') * scale;
  }
  return static_cast<float>(negative ? -value : value);
}

bool ownFlagSet(const ObjectRef& ref) {
  const SceneObject* o = ref.get();
  return o != nullptr && o->shownSelf();
}

}  // namespace

bool Server::drawConditionsHold(const ObjectLooks& v) const {
  const DrawIfDoc& d = *v.doc->drawIf;
  if (!std::all_of(v.allShown.begin(), v.allShown.end(), ownFlagSet)) return false;
  if (std::any_of(v.noneShown.begin(), v.noneShown.end(), ownFlagSet)) return false;
  if (!d.label.empty()) {
    const SceneObject* o = v.numberLabel.get();
    const std::optional<float> n = o && o->label() ? leadingNumber(o->label()->text) : std::nullopt;
    if (!n || (d.atLeast && *n < *d.atLeast) || (d.atMost && *n > *d.atMost)) return false;
  }
  if (d.reloadedWithin && (!reloadedAt_ || now() - *reloadedAt_ > *d.reloadedWithin)) return false;
  if (!d.reloadedBy.empty() && (!reloadedAt_ || reloadedBy_ != d.reloadedBy)) return false;
  if (!d.value.empty() && value(d.value).empty()) return false;
  if (!d.noValue.empty() && !value(d.noValue).empty()) return false;
  return true;
}

bool Server::drawnByConditions(const SceneObject& object) const {
  const ObjectLooks* v = looksOf(object);
  return v == nullptr || !v->doc->drawIf || drawConditionsHold(*v);
}

const std::string* Server::drawnText(const SceneObject& object, const ObjectLooks& v) const {
  const DrawTextDoc* t = v.doc->drawText ? &*v.doc->drawText : nullptr;
  if (t == nullptr) return object.label() ? &object.label()->text : nullptr;
  v.text.clear();
  const std::string_view format = t->format;
  for (std::size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{n}") == 0) {
      const auto n = std::count_if(v.countShown.begin(), v.countShown.end(), ownFlagSet);
      v.text += std::to_string(n);
      i += 3;
    } else if (format.compare(i, 6, "{text}") == 0) {
      if (!t->value.empty()) {
        v.text += value(t->value);
      } else if (const SceneObject* other = v.textOf.get(); other && other->label()) {
        v.text += other->label()->text;
      }
      i += 6;
    } else {
      v.text += format[i++];
    }
    if (v.text.size() >= kMaxDrawnText) break;
  }
  if (v.text.size() > kMaxDrawnText) {
    std::size_t cut = kMaxDrawnText;  // not inside a character
    while (cut > 0 && (static_cast<unsigned char>(v.text[cut]) & 0xC0) == 0x80) --cut;
    v.text.resize(cut);
  }
  return &v.text;
}

}  // namespace host::looks
