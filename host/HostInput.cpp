// Input: taps resolved by hit-testing, keyboard focus, button bindings and direct calls.
#include <algorithm>

#include "host/Component.h"
#include "host/Echo.h"
#include "host/Host.h"
#include "host/looks/Server.h"

namespace host {

void Host::tap(Vec2 point) {
  inputs_.emplace_back(work::TapInput{point});
}
void Host::key(Key k) {
  inputs_.emplace_back(work::KeyInput{k});
}
void Host::press(SceneObject& object) {
  inputs_.emplace_back(work::PressInput{object.ref()});
}
void Host::call(SceneObject& object, std::string_view componentClass, std::string_view operation,
                std::optional<std::string> argument) {
  inputs_.emplace_back(work::CallInput{object.ref(), std::string(componentClass),
                                       std::string(operation), std::move(argument)});
}

void Host::runInput(const work::Input& input) {
  if (const auto* t = std::get_if<work::TapInput>(&input)) {
    SceneObject* receiver = tapReceiver(t->point);
    if (receiver && receiver->button()) runBindings(*receiver);
  } else if (const auto* k = std::get_if<work::KeyInput>(&input)) {
    switch (k->key) {
      case Key::Tab:
      case Key::Right:
      case Key::Down:
        moveFocus(+1);
        break;
      case Key::ShiftTab:
      case Key::Left:
      case Key::Up:
        moveFocus(-1);
        break;
      case Key::Enter:
      case Key::Space:
        if (SceneObject* f = focused()) runBindings(*f);
        break;
      case Key::Escape:
        if (SceneObject* back = backButton()) runBindings(*back);
        break;
    }
  } else if (const auto* p = std::get_if<work::PressInput>(&input)) {
    if (SceneObject* o = p->object.get()) runBindings(*o);
  } else if (const auto* c = std::get_if<work::CallInput>(&input)) {
    if (SceneObject* o = c->object.get()) {
      std::optional<std::string_view> arg;
      if (c->argument) arg = *c->argument;
      runCall(*o, c->componentClass, c->operation, arg, "call");
    }
  }
}

void Host::runBindings(SceneObject& button) {
  if (!button.button()) return;
  std::shared_ptr<SceneObject> keep = button.shared_from_this();
  if (button.listenerState()) looks_->chosen(button);
  const std::vector<Binding> bindings = button.button()->bindings;
  for (const Binding& b : bindings) {
    if (!b.request.empty()) {
      // The front end's business; one that does not offer it passes over it.
      if (services_.frontEnd) services_.frontEnd->request(b.request);
      continue;
    }
    SceneObject* target = b.target.get();
    if (!target) {
      log(button.name() + ": " + b.describe() + ": the object is not there");
      continue;
    }
    if (b.componentClass.empty()) {
      target->setShown(b.argument.value_or("") == "true");
      continue;
    }
    runCall(*target, b.componentClass, b.operation, b.argument, button.name());
  }
}

void Host::runCall(SceneObject& object, std::string_view componentClass, std::string_view operation,
                   std::optional<std::string_view> argument, std::string_view via) {
  Component* c = object.component(componentClass);
  if (!c) {
    log(std::string(via) + ": " + echo(object.name()) + " has no component " +
        echo(componentClass));
    return;
  }
  const MethodDef* method = c->componentClass().method(operation);
  if (!method) {
    log(std::string(via) + ": " + std::string(componentClass) + " has no operation " +
        echo(operation));
    return;
  }
  invoke(*c, operation, [&] { method->call(*c, method->takesArgument ? argument : std::nullopt); });
}

// ---- The pointer, for looks only ----

void Host::pointerMove(Vec2 point) {
  pointer_ = point;
}

void Host::pointerDown(Vec2 point) {
  pointer_ = point;
  SceneObject* receiver = tapReceiver(point);
  pressed_ = receiver && receiver->button() ? receiver->ref() : ObjectRef();
}

void Host::pointerUp(Vec2 point) {
  pointer_ = point;
  pressed_ = {};
}

// ---- Hit-testing and focus ----

SceneObject* Host::hitIn(const std::vector<std::shared_ptr<SceneObject>>& list, Vec2 p) const {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    SceneObject& o = **it;
    if (!o.shownSelf() || !looks_->drawnByConditions(o)) continue;
    if (SceneObject* inner = hitIn(o.children(), p)) return inner;
    // A button without a picture still catches taps with its rectangle.
    const bool target = o.image() ? o.image()->hit : o.button() != nullptr;
    if (target && o.rect().contains(p)) return &o;
  }
  return nullptr;
}

SceneObject* Host::hitTest(Vec2 point) const {
  return hitIn(roots_, point);
}

SceneObject* Host::tapReceiver(Vec2 point) const {
  SceneObject* hit = hitTest(point);
  for (SceneObject* o = hit; o; o = o->parent())
    if (o->button()) return o;
  return hit;
}

std::vector<SceneObject*> Host::focusableButtons() const {
  std::vector<SceneObject*> out;
  forEach([&](SceneObject& o) {
    if (o.button() && o.shownInHierarchy() && tapReceiver(o.rect().centre()) == &o)
      out.push_back(&o);
  });
  return out;
}

SceneObject* Host::backButton() const {
  const std::vector<SceneObject*> buttons = focusableButtons();
  auto back = std::find_if(buttons.rbegin(), buttons.rend(),
                           [](SceneObject* b) { return b->button()->back; });
  return back == buttons.rend() ? nullptr : *back;
}

SceneObject* Host::focused() const {
  SceneObject* f = focus_.get();
  return f && f->shownInHierarchy() ? f : nullptr;
}

void Host::moveFocus(int step) {
  std::vector<SceneObject*> buttons = focusableButtons();
  if (buttons.empty()) {
    focus_ = {};
    return;
  }
  const auto n = static_cast<int>(buttons.size());
  auto it = std::find(buttons.begin(), buttons.end(), focus_.get());
  int next;
  if (it == buttons.end())
    next = step > 0 ? 0 : n - 1;
  else
    next = ((static_cast<int>(it - buttons.begin()) + step) % n + n) % n;
  focus_ = buttons[static_cast<std::size_t>(next)]->ref();
}

}  // namespace host
