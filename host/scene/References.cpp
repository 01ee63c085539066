#include "host/scene/References.h"

#include <algorithm>

namespace host::scene {

namespace {

// Where a reference is written, put into words for its message.
Key keyOf(const Reference& ref, const ObjectDoc& doc) {
  switch (ref.slot) {
    case Reference::Slot::Field:
      return Key("components")
          .at(ref.a)
          .member("fields")
          .member(doc.components[ref.a].fields[ref.b].def->name);
    case Reference::Slot::Call:
      return Key("button.calls", ref.a).member("object");
    case Reference::Slot::Target:
      return Key("animator.parameters", ref.a).member("target");
    case Reference::Slot::DrawIfAll:
      return Key("drawIf.allShown", ref.a);
    case Reference::Slot::DrawIfNone:
      return Key("drawIf.noneShown", ref.a);
    case Reference::Slot::DrawIfLabel:
      return "drawIf.label";
    case Reference::Slot::DrawTextCount:
      return Key("drawText.countShown", ref.a);
    case Reference::Slot::DrawTextOf:
      return "drawText.textOf";
    case Reference::Slot::Shows:
      break;
  }
  return Key("animator.parameters", ref.a).member("shows");
}

// Where what a reference resolves to is kept.
EntryRef& slotOf(const Reference& ref, ObjectDoc& doc) {
  switch (ref.slot) {
    case Reference::Slot::Field:
      return doc.components[ref.a].fields[ref.b].resolved;
    case Reference::Slot::Call:
      return (*doc.button)[ref.a].resolved;
    case Reference::Slot::Target:
      return (*doc.animator)[ref.a].resolvedTarget;
    case Reference::Slot::DrawIfAll:
      return doc.visual->drawIf->resolvedAll[ref.a];
    case Reference::Slot::DrawIfNone:
      return doc.visual->drawIf->resolvedNone[ref.a];
    case Reference::Slot::DrawIfLabel:
      return doc.visual->drawIf->resolvedLabel;
    case Reference::Slot::DrawTextCount:
      return doc.visual->drawText->resolvedCount[ref.a];
    case Reference::Slot::DrawTextOf:
      return doc.visual->drawText->resolvedTextOf;
    case Reference::Slot::Shows:
      break;
  }
  return (*doc.animator)[ref.a].resolvedShows;
}

FieldKind kindOf(const Reference& ref, const ObjectDoc& doc) {
  switch (ref.slot) {
    case Reference::Slot::Field:
      return doc.components[ref.a].fields[ref.b].def->kind;
    case Reference::Slot::DrawIfLabel:
    case Reference::Slot::DrawTextOf:
      return FieldKind::Label;
    default:
      return FieldKind::Object;
  }
}

class Resolver {
 public:
  Resolver(const EntryList& objects, const EntryList& templates,
           const std::vector<std::uint32_t>& templateRoot, const Scopes& scopes,
           const NameTable& names, const Source& source)
      : objects_(objects),
        templates_(templates),
        templateRoot_(templateRoot),
        scopes_(scopes),
        names_(names),
        source_(source) {}

  // Every reference of entry `i` of `list`, in the order they are written.
  void resolve(EntryList& list, std::size_t i) const {
    Entry& entry = list.entries[i];
    const bool inTemplate = &list == &templates_;
    const Reader at = list.reader(source_, i);
    for (std::uint32_t r = entry.firstReference; r < entry.firstReference + entry.references; ++r)
      slotOf(list.references[r], *entry.doc) =
          target(list.references[r], *entry.doc, inTemplate ? templateRoot_[i] : kNoEntry, at);
  }

 private:
  EntryRef target(const Reference& ref, const ObjectDoc& doc, std::uint32_t root,
                  const Reader& at) const {
    if (kindOf(ref, doc) == FieldKind::Template) {
      const Carriers& found = scopes_.templates(ref.name);
      if (found.count == 0)
        at.fail(*ref.value, keyOf(ref, doc), "no template named " + echo(names_[ref.name]));
      return {EntryRef::List::Templates, found.first};
    }
    const Scopes::Found found = scopes_.object(ref.name, root);
    const bool part = found.list == EntryRef::List::Templates;
    const char* list = part ? "templates" : "objects";
    if (found.carriers.count != 1) {
      if (found.carriers.count > 1)
        failAmbiguous(found.carriers, names_[ref.name], list, at, *ref.value, keyOf(ref, doc));
      at.fail(*ref.value, keyOf(ref, doc),
              "no object named " + echo(names_[ref.name]) +
                  (root != kNoEntry ? " in its template or in objects" : ""));
    }
    const std::uint32_t index = found.carriers.first;
    check(ref, doc, *(part ? templates_ : objects_).entries[index].doc, list, index, at);
    return {found.list, index};
  }

  // A label field must name an object with a label, and a call an object that carries the
  // called class.
  void check(const Reference& ref, const ObjectDoc& doc, const ObjectDoc& target, const char* list,
             std::uint32_t index, const Reader& at) const {
    if (kindOf(ref, doc) == FieldKind::Label && !target.label)
      at.fail(*ref.value, keyOf(ref, doc),
              echo(names_[ref.name]) + " (" + element(list, index) + ") has no label");
    if (ref.carrier != nullptr &&
        std::none_of(target.components.begin(), target.components.end(),
                     [&](const ComponentDoc& c) { return c.cls == ref.carrier; }))
      at.fail(*ref.value, keyOf(ref, doc),
              echo(names_[ref.name]) + " (" + element(list, index) + ") has no " +
                  ref.carrier->name + " component");
  }

  const EntryList& objects_;
  const EntryList& templates_;
  const std::vector<std::uint32_t>& templateRoot_;
  const Scopes& scopes_;
  const NameTable& names_;
  const Source& source_;
};

}  // namespace

NameScope templateRoots(const EntryList& templates, std::size_t names, const Source& source) {
  NameScope roots(names);
  for (std::uint32_t i = 0; i < templates.entries.size(); ++i) {
    const Entry& entry = templates.entries[i];
    if (entry.parent != kNoName) continue;
    if (const Carriers& first = roots[entry.name]; first.count > 0)
      templates.reader(source, i).fail(
          *entry.value->find("name"), "name",
          "duplicate template name, first at " + element("templates", first.first));
    roots.add(entry.name, i);
  }
  return roots;
}

void resolveReferences(EntryList& objects, EntryList& templates,
                       const std::vector<std::uint32_t>& templateRoot, const Scopes& scopes,
                       const NameTable& names, const Source& source) {
  const Resolver resolver(objects, templates, templateRoot, scopes, names, source);
  for (std::size_t i = 0; i < objects.entries.size(); ++i) resolver.resolve(objects, i);
  for (std::size_t i = 0; i < templates.entries.size(); ++i) resolver.resolve(templates, i);
}

}  // namespace host::scene
