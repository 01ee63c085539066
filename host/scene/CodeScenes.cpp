// resolveNames: a scene made in code (tests make scenes so) gets what the loader gives a file,
// entries numbered and names resolved, with the loader's own scopes. What the loader would
// refuse, a name that stands for no single object, is left unresolved instead.
#include <vector>

#include "host/SceneLoader.h"
#include "host/scene/Names.h"

namespace host {

namespace {

using scene::NameTable;
using scene::Scopes;

struct Node {
  ObjectDoc* doc;
  std::uint32_t name;
  std::uint32_t root;  // the entry of the top of its tree
};

// Tree order, as a file would list the entries.
void number(ObjectDoc& doc, std::uint32_t root, std::vector<Node>& nodes, NameTable& names) {
  doc.entry = static_cast<std::uint32_t>(nodes.size());
  nodes.push_back({&doc, names.intern(doc.name), root});
  for (ObjectDoc& child : doc.children) number(child, root, nodes, names);
}

std::vector<Node> number(std::vector<ObjectDoc>& trees, NameTable& names) {
  std::vector<Node> nodes;
  for (ObjectDoc& top : trees) number(top, static_cast<std::uint32_t>(nodes.size()), nodes, names);
  return nodes;
}

class LenientResolver {
 public:
  LenientResolver(const Scopes& scopes, NameTable& names) : scopes_(scopes), names_(names) {}

  void resolve(ObjectDoc& doc, std::uint32_t root) {
    for (ComponentDoc& c : doc.components)
      for (FieldDoc& f : c.fields)
        if (const auto* name = std::get_if<std::string>(&f.value); name && f.def) {
          if (f.def->kind == FieldKind::Template)
            f.resolved = templateNamed(*name);
          else if (f.def->kind == FieldKind::Object || f.def->kind == FieldKind::Label)
            f.resolved = objectNamed(*name, root);
        }
    if (doc.button)
      for (BindingDoc& b : *doc.button)
        if (b.request.empty()) b.resolved = objectNamed(b.object, root);
    if (doc.animator)
      for (ParameterDoc& p : *doc.animator) {
        p.resolvedTarget = objectNamed(p.target, root);
        p.resolvedShows = objectNamed(p.shows, root);
      }
    if (doc.visual) resolveVisual(*doc.visual, root);
  }

 private:
  void resolveVisual(VisualDoc& v, std::uint32_t root) {
    const auto all = [&](const std::vector<std::string>& names, std::vector<EntryRef>& out) {
      out.clear();
      for (const std::string& n : names) out.push_back(objectNamed(n, root));
    };
    if (v.drawIf) {
      all(v.drawIf->allShown, v.drawIf->resolvedAll);
      all(v.drawIf->noneShown, v.drawIf->resolvedNone);
      v.drawIf->resolvedLabel = objectNamed(v.drawIf->label, root);
    }
    if (v.drawText) {
      all(v.drawText->countShown, v.drawText->resolvedCount);
      v.drawText->resolvedTextOf = objectNamed(v.drawText->textOf, root);
    }
  }
  EntryRef objectNamed(const std::string& name, std::uint32_t root) {
    if (name.empty()) return {};
    const Scopes::Found found = scopes_.object(names_.intern(name), root);
    return found.carriers.count == 1 ? EntryRef{found.list, found.carriers.first} : EntryRef{};
  }
  EntryRef templateNamed(const std::string& name) {
    const scene::Carriers& found = scopes_.templates(names_.intern(name));
    return found.count == 1 ? EntryRef{EntryRef::List::Templates, found.first} : EntryRef{};
  }

  const Scopes& scopes_;
  NameTable& names_;
};

}  // namespace

void resolveNames(SceneDoc& scene) {
  NameTable names;
  const std::vector<Node> objects = number(scene.objects, names);
  const std::vector<Node> templates = number(scene.templates, names);
  scene::NameScope objectScope(names.size());
  for (const Node& n : objects) objectScope.add(n.name, n.doc->entry);
  scene::NameScope roots(names.size());
  std::vector<std::uint32_t> templateNames;
  std::vector<std::uint32_t> templateRoots;
  for (const Node& n : templates) {
    if (n.root == n.doc->entry) roots.add(n.name, n.doc->entry);
    templateNames.push_back(n.name);
    templateRoots.push_back(n.root);
  }
  const Scopes scopes(objectScope, roots, templateNames, templateRoots);
  LenientResolver resolver(scopes, names);
  for (const Node& n : objects) resolver.resolve(*n.doc, kNoEntry);
  for (const Node& n : templates) resolver.resolve(*n.doc, n.root);
}

}  // namespace host
