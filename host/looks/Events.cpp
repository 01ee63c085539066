// What the looks hear from the tree: objects built and wired, shown and hidden, chosen and
// removed, and scene loads; and the front end's values they draw.
#include <utility>

#include "host/looks/ObjectLooks.h"
#include "host/looks/Server.h"

namespace host::looks {

Server::Server(const double& clock, const Services& services)
    : clock_(&clock), services_(&services) {}

void Server::loading(bool reload, std::string_view askedBy) {
  ++loads_;
  if (reload) reloadedAt_ = now();
  reloadedBy_.assign(askedBy);
}

void Server::built(SceneObject& object, const ObjectDoc& doc) {
  if (doc.visual) object.keepListenerState(std::make_unique<ObjectLooks>(*doc.visual));
}

void Server::wired(SceneObject& object, const ObjectDoc& doc, const Entries& entries) {
  ObjectLooks* v = looksOf(object);
  if (v == nullptr) return;
  const auto all = [&](const std::vector<EntryRef>& refs, std::vector<ObjectRef>& out) {
    out.reserve(refs.size());
    for (const EntryRef& r : refs) out.push_back(entries.object(r));
  };
  if (const auto& d = doc.visual->drawIf) {
    all(d->resolvedAll, v->allShown);
    all(d->resolvedNone, v->noneShown);
    v->numberLabel = entries.object(d->resolvedLabel);
  }
  if (const auto& t = doc.visual->drawText) {
    all(t->resolvedCount, v->countShown);
    v->textOf = entries.object(t->resolvedTextOf);
  }
}

// ---- Showing and hiding ----

void Server::shown(SceneObject& object, Moment moment) {
  ObjectLooks& v = *looksOf(object);
  v.hiddenAt = kNever;  // shown again: no afterimage of it any more
  // A scene starts still: during a load and the first frame after it, showing and hiding
  // start no transition.
  v.enteredAt = moment == Moment::Playing ? now() : kNever;
  // ... but not silent: what the scene data shows as it is built plays nothing, what the game
  // shows from the first start-ups on does (a panel that a start-up opens right after a
  // reload). Not counted among the plays that dumps report: the game did not ask for it.
  if (moment == Moment::Loading) return;
  if (!v.doc->showSound.empty() && services_->audio)
    services_->audio->play(object.name(), v.doc->showSound);
}

void Server::hiding(SceneObject& object, Moment moment) {
  ObjectLooks& v = *looksOf(object);
  v.chosenAt = kNever;
  if (moment == Moment::Playing && object.shownInHierarchy()) v.hiddenAt = now();
}

void Server::chosen(SceneObject& button) {
  ObjectLooks* v = looksOf(button);
  if (v == nullptr || !v->doc->look || !v->doc->look->chosen) return;
  // The last pressed of a group of siblings (the answers of a question) keeps the look.
  if (SceneObject* parent = button.parent())
    for (const auto& sibling : parent->children())
      if (ObjectLooks* s = looksOf(*sibling)) s->chosenAt = kNever;
  v->chosenAt = now();
}

// ---- Removal ----

void Server::removalAsked(SceneObject& object, double due) {
  // The first removal asked for is the one that happens: its fade leads up to it.
  ObjectLooks& v = *looksOf(object);
  if (!v.removalDue || due < *v.removalDue) v.removalDue = due;
}

std::optional<double> Server::fadeFrom(const SceneObject& object, double due) const {
  const ObjectLooks* v = looksOf(object);
  if (v == nullptr || !v->doc->transition) return std::nullopt;
  return due - v->doc->transition->removalFade;
}

// ---- The front end's values ----

void Server::setValue(std::string_view name, std::string text) {
  if (name == kReducedMotion) lessMotion_ = !text.empty();
  if (text.empty()) {
    if (auto it = values_.find(name); it != values_.end()) values_.erase(it);
    return;
  }
  values_.insert_or_assign(std::string(name), std::move(text));
}

const std::string& Server::value(std::string_view name) const {
  static const std::string kUnset;
  auto it = values_.find(name);
  return it == values_.end() ? kUnset : it->second;
}

}  // namespace host::looks
