#pragma once
// What the layout reader may know of a form class: its name, its parent
// class, and its published fields and methods. One small table per class.

#include <span>
#include <string_view>

#include "components/object.h"

class TComponent;
class TForm;

struct TPublishedField {
  std::string_view name;
  std::string_view className;
  // Creates a component of the field's class.
  TComponent* (*create)(TComponent* owner);
  // Stores the component in the field of the form.
  void (*store)(TForm& form, TComponent* component);
};

struct TPublishedMethod {
  std::string_view name;
  // The method bound to the given form.
  TNotifyEvent (*bind)(TForm& form);
};

struct TFormClass {
  std::string_view name;
  const TFormClass* parent;
  std::span<const TPublishedField> fields;
  std::span<const TPublishedMethod> methods;
};

template <class Component>
TComponent* CreateComponentOf(TComponent* owner) {
  return new Component(owner);
}
