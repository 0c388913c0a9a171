/*
 * Keeps the owner tree of components: each component lists those inserted into it, and the owner's
 * Notification hears of every insert and removal. Destroying a component first destroys everything
 * it owns and then detaches it from its own owner. Names must be unique among one owner's
 * components, except the empty name.
 */
#include "components/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  BeginDestruction();
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  // Only siblings under the same owner are checked, so unowned components may share a name, and
  // any number may stay unnamed.
  if (owner_ != nullptr && !name.empty() && owner_->FindComponent(name) != nullptr) {
    throw EComponentError("A component named " + name + " already exists");
  }
  name_ = name;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (TComponent* component : components_) {
    if (component->name_ == name) return component;
  }
  return nullptr;
}

void TComponent::DestroyComponents() {
  // Each delete shrinks the list, so the loop ends once every owned component is gone, children of
  // children included through their own destructors.
  while (!components_.empty()) {
    // The destructor removes the component from this list.
    delete components_.back();
  }
}

void TComponent::Loaded() { loading_ = false; }

bool TComponent::ReadProperty(std::string_view, const StreamValue&) { return false; }

bool TComponent::ReadEvent(std::string_view, TNotifyEvent) { return false; }

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::InsertComponent(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Erase-remove drops every entry equal to component, so a pointer listed twice is taken out in
  // one call.
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
  component->owner_ = nullptr;
  Notification(component, TOperation::opRemove);
}
