/*
 * Builds a form's components from a parsed component stream. LayoutReader walks the tree depth
 * first. The root's name and properties go to the form itself. Each child is created from the
 * class of a published field, given its parent, name and properties, linked to the published field
 * of the same name, and then has its own children read. Every component read is recorded, and only
 * after the whole tree is read does each one receive Loaded. Errors raise EReadError with the
 * component's name and, for properties, the property's name.
 */
#include "components/form_reader.h"

#include <vector>

#include "components/control.h"
#include "components/form.h"
#include "components/win_control.h"

namespace {

class LayoutReader {
 public:
  // The form must outlive the reader, which keeps only a reference to it.
  explicit LayoutReader(TForm& form) : form_(form) {}

  // The root's className is never checked; its properties are applied to form_ whatever it names.
  void Read(const StreamComponent& root) {
    Begin(form_);
    if (!root.name.empty()) form_.SetName(root.name);
    ReadProperties(form_, root);
    ReadChildren(form_, root);
    // Loading ends: every component read is told so, in reading order.
    for (TComponent* component : read_) component->Loaded();
  }

 private:
  // BeginLoading comes before any property is set. read_ therefore holds parents before their
  // children, in depth-first order.
  void Begin(TComponent& component) {
    component.BeginLoading();
    read_.push_back(&component);
  }

  void ReadChildren(TWinControl& parent, const StreamComponent& entry) {
    for (const StreamComponent& child : entry.children) ReadChild(parent, child);
  }

  void ReadChild(TWinControl& parent, const StreamComponent& entry) {
    // A class can be created only if some published field of the form's class or its ancestors is
    // declared with it. The nearest class's first such field wins.
    const TPublishedField* classField = FindFieldOfClass(entry.className);
    if (classField == nullptr) throw EReadError("Class \"" + entry.className + "\" not found");
    // The form owns every component, whichever control is its parent.
    TComponent* component = classField->create(&form_);
    Begin(*component);
    auto* control = dynamic_cast<TControl*>(component);
    // Components that are not controls get no parent.
    if (control != nullptr) control->SetParent(&parent);
    SetName(*component, entry);
    ReadProperties(*component, entry);
    // A leaf may be of any class; only an entry with children must be a TWinControl.
    if (entry.children.empty()) return;
    auto* container = dynamic_cast<TWinControl*>(component);
    if (container == nullptr) {
      throw EReadError("Error reading " + entry.name + ": a " + entry.className +
                       " cannot hold other controls");
    }
    ReadChildren(*container, entry);
  }

  // The name, and the published field of that name, if there is one.
  void SetName(TComponent& component, const StreamComponent& entry) {
    // The name is set before the field check, so a component is already named when the class
    // mismatch throws.
    component.SetName(entry.name);
    const TPublishedField* field = FindFieldNamed(entry.name);
    if (field == nullptr) return;
    // Class names are compared exactly. For example, a field of class TButton with an entry of
    // class TLabel throws.
    if (field->className != entry.className) {
      throw EReadError("Error reading " + entry.name + ": the field " + entry.name + " is of class " +
                       std::string(field->className) + ", not " + entry.className);
    }
    field->store(form_, &component);
  }

  // For example, "Unknown property "Foo" of TButton" from Button1 becomes "Error reading
  // Button1.Foo: Unknown property ...".
  void ReadProperties(TComponent& component, const StreamComponent& entry) {
    for (const StreamProperty& property : entry.properties) {
      try {
        ReadProperty(component, property);
      } catch (const EReadError& error) {
        throw EReadError("Error reading " + entry.name + "." + property.name + ": " + error.Message());
      }
    }
  }

  void ReadProperty(TComponent& component, const StreamProperty& property) {
    // An identifier value is always taken as a method name and bound to the form. A missing method
    // throws even when the property is not an event.
    if (const auto* method = std::get_if<StreamIdent>(&property.value)) {
      const TPublishedMethod* published = FindMethod(method->name);
      if (published == nullptr) throw EReadError("Method \"" + method->name + "\" not found");
      if (component.ReadEvent(property.name, published->bind(form_))) return;
    } else if (component.ReadProperty(property.name, property.value)) {
      return;
    }
    throw EReadError("Unknown property \"" + property.name + "\" of " + component.ClassName());
  }

  template <class Match>
  const TPublishedField* FindField(Match&& match) const {
    // The search starts at the form's own class, so a field there shadows a same-named field in an
    // ancestor.
    for (const TFormClass* c = &form_.FormClass(); c != nullptr; c = c->parent) {
      for (const TPublishedField& field : c->fields) {
        if (match(field)) return &field;
      }
    }
    return nullptr;
  }

  const TPublishedField* FindFieldOfClass(std::string_view className) const {
    return FindField([&](const TPublishedField& field) { return field.className == className; });
  }

  const TPublishedField* FindFieldNamed(std::string_view name) const {
    return FindField([&](const TPublishedField& field) { return field.name == name; });
  }

  const TPublishedMethod* FindMethod(std::string_view name) const {
    for (const TFormClass* c = &form_.FormClass(); c != nullptr; c = c->parent) {
      for (const TPublishedMethod& method : c->methods) {
        if (method.name == name) return &method;
      }
    }
    return nullptr;
  }

  TForm& form_;
  std::vector<TComponent*> read_;
};

}  // namespace

// A fresh reader per call keeps read_ limited to this layout's components.
void ReadLayout(TForm& form, const StreamComponent& root) { LayoutReader(form).Read(root); }
