#include "host/scene/Entry.h"

#include <cmath>

#include "host/scene/Bindings.h"
#include "host/scene/Components.h"
#include "host/scene/Limits.h"
#include "host/scene/ReadElements.h"
#include "host/scene/ReadLooks.h"

namespace host::scene {

namespace {

constexpr KeySet kEntryKeys{{"name", "parent", "rect", "wideRect", "shown", "label", "image",
                             "button", "animator", "audio", "components", "transition", "look",
                             "drawIf", "drawText", "stack", "showSound"}};

// `rect` or `wideRect`, as `key` names it.
Rect readRect(const Json& value, const char* key, const Reader& at) {
  if (!value.isArray())
    at.fail(value, key, "expected an array [x, y, w, h], got " + std::string(value.typeName()));
  if (value.size() != 4)
    at.fail(value, key, "expected 4 numbers [x, y, w, h], got " + std::to_string(value.size()));
  const Json* e[4];
  float v[4];
  std::size_t n = 0;
  for (const Json& element : value) {
    e[n] = &element;
    if (!Reader::asFloat(element, v[n])) v[n] = at.number(element, Key(key, n));
    ++n;
  }
  if (v[2] < 0) at.fail(*e[2], Key(key, 2), "width must not be negative");
  if (v[3] < 0) at.fail(*e[3], Key(key, 3), "height must not be negative");
  for (std::size_t i = 0; i < 2; ++i)
    if (std::fabs(v[i]) > kMaxOffset)
      at.fail(*e[i], Key(key, i),
              "must be from " + dumpNumber(-kMaxOffset) + " to " + dumpNumber(kMaxOffset));
  for (std::size_t i = 2; i < 4; ++i)
    if (v[i] > kMaxExtent) at.fail(*e[i], Key(key, i), "must be at most " + dumpNumber(kMaxExtent));
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

void readEntry(const Json& value, EntryList& list, const Source& source, const Registry& registry,
               SharedLooks& shared, NameTable& names) {
  const std::size_t index = list.entries.size();
  Entry& entry = list.entries.emplace_back();
  ObjectDoc& doc = list.layout.place(index);
  entry.doc = &doc;
  entry.value = &value;
  doc.entry = static_cast<std::uint32_t>(index);
  entry.firstReference = static_cast<std::uint32_t>(list.references.size());
  // The name first, so that every later fault in the entry can name it.
  const Reader unnamed(source, list.name, index, nullptr);
  if (!value.isObject())
    unnamed.fail(value, "", "expected an object, got " + std::string(value.typeName()));
  const Json* unknown = nullptr;
  const auto [nameValue, parent, rect, wideRect, shown, label, image, button, animator, audio,
              components, transition, look, drawIf, drawText, stack, showSound] =
      Reader::membersOf(value, kEntryKeys, unknown);
  const std::string_view name = unnamed.name(unnamed.require(value, nameValue, "name"), "name");
  doc.name = name;
  entry.name = list.layout.name(index) != kNoName ? list.layout.name(index) : names.intern(name);

  const Reader at = list.reader(source, index);
  if (unknown != nullptr) at.unknownKey(*unknown, "", kEntryKeys);
  if (parent) {
    const std::string_view parentName = at.name(*parent, "parent");
    entry.parent = list.layout.parentName(index) != kNoName ? list.layout.parentName(index)
                                                            : names.intern(parentName);
    entry.parentValue = parent;
  }
  if (rect) {
    entry.rect = readRect(*rect, "rect", at);
    entry.rectValue = rect;
  }
  if (wideRect) {
    entry.wideRect = readRect(*wideRect, "wideRect", at);
    entry.wideRectValue = wideRect;
  }
  if (shown) doc.shown = at.boolean(*shown, "shown");
  if (label) doc.label = readLabel(*label, at);
  if (image) doc.image = readImage(*image, at);
  EntryContext context{at, registry, shared, names, list.references, list.scratch};
  if (button) readButton(*button, context, doc);
  if (animator) doc.animator = readAnimator(*animator, context);
  if (audio) {
    AudioDoc read = readAudio(*audio, at);
    doc.audioClip = std::move(read.clip);
    doc.audioLoops = read.loops;
  }
  if (components) readComponents(*components, context, doc);
  if (const VisualMembers visual{transition, look, drawIf, drawText, stack, showSound};
      visual.any())
    readVisuals(visual, context, doc);
  entry.references = static_cast<std::uint32_t>(list.references.size() - entry.firstReference);
}

}  // namespace host::scene
