#include "host/SceneNames.h"

#include <algorithm>

namespace host::scene {

const std::vector<std::size_t>* NameIndex::find(std::string_view name) const {
  auto it = names_.find(name);
  return it == names_.end() ? nullptr : &it->second;
}

std::optional<std::size_t> findUnique(const NameIndex& index, std::string_view name,
                                      std::string_view list, const Reader& at,
                                      std::string_view key) {
  const std::vector<std::size_t>* found = index.find(name);
  if (found == nullptr) return std::nullopt;
  if (found->size() > 1) {
    std::string where = element(list, (*found)[0]) + " and " + element(list, (*found)[1]);
    if (found->size() > 2) where += " (and " + std::to_string(found->size() - 2) + " more)";
    at.fail(key, quote(name) + " is ambiguous: duplicate name at " + where);
  }
  return found->front();
}

void checkTemplateNames(const std::vector<Entry>& templates, const std::string& file) {
  std::map<std::string_view, std::size_t> roots;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    if (templates[i].parent) continue;
    if (auto [it, fresh] = roots.emplace(templates[i].doc.name, i); !fresh)
      templates[i].reader(file).fail(
          "name", "duplicate template name, first at " + element("templates", it->second));
  }
}

namespace {

class Resolver {
 public:
  Resolver(const std::vector<Entry>& objects, const std::vector<Entry>& templates,
           const std::vector<std::size_t>& templateRoot, const std::string& file)
      : objects_(objects), templates_(templates), templateRoot_(templateRoot), file_(file) {
    for (std::size_t i = 0; i < objects.size(); ++i) scene_.add(objects[i].doc.name, i);
    for (std::size_t i = 0; i < templates.size(); ++i) {
      parts_[templateRoot[i]].add(templates[i].doc.name, i);
      if (!templates[i].parent) roots_.add(templates[i].doc.name, i);
    }
  }

  // `inTemplate`: the entry is templates[index], else objects[index].
  void check(bool inTemplate, std::size_t index) const {
    const Entry& entry = inTemplate ? templates_[index] : objects_[index];
    const Reader at = entry.reader(file_);
    for (const Reference& ref : entry.references) {
      if (ref.kind == Reference::Kind::Template) {
        if (roots_.find(ref.name) == nullptr)
          at.fail(ref.key, "no template named " + quote(ref.name));
        continue;
      }
      const Entry& target = find(inTemplate, index, at, ref);
      if (ref.kind == Reference::Kind::Label && !target.doc.label)
        at.fail(ref.key, quote(ref.name) + " (" + target.doc.path + ") has no label");
      if (ref.carrier != nullptr &&
          std::none_of(target.doc.components.begin(), target.doc.components.end(),
                       [&](const ComponentDoc& c) { return c.cls == ref.carrier; }))
        at.fail(ref.key, quote(ref.name) + " (" + target.doc.path + ") has no " +
                             ref.carrier->name + " component");
    }
  }

 private:
  const Entry& find(bool inTemplate, std::size_t index, const Reader& at,
                    const Reference& ref) const {
    if (inTemplate) {
      const NameIndex& parts = parts_.at(templateRoot_[index]);
      if (auto part = findUnique(parts, ref.name, "templates", at, ref.key))
        return templates_[*part];
    }
    if (auto object = findUnique(scene_, ref.name, "objects", at, ref.key))
      return objects_[*object];
    at.fail(ref.key, "no object named " + quote(ref.name) +
                         (inTemplate ? " in its template or in objects" : ""));
  }

  const std::vector<Entry>& objects_;
  const std::vector<Entry>& templates_;
  const std::vector<std::size_t>& templateRoot_;
  const std::string& file_;
  NameIndex scene_;
  NameIndex roots_;
  std::map<std::size_t, NameIndex> parts_;  // by the index of the template's root
};

}  // namespace

void checkReferences(const std::vector<Entry>& objects, const std::vector<Entry>& templates,
                     const std::vector<std::size_t>& templateRoot, const std::string& file) {
  const Resolver resolver(objects, templates, templateRoot, file);
  for (std::size_t i = 0; i < objects.size(); ++i) resolver.check(false, i);
  for (std::size_t i = 0; i < templates.size(); ++i) resolver.check(true, i);
}

}  // namespace host::scene
