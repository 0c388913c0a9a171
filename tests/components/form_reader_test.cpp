/*
 * Tests that ReadLayout turns a StreamComponent tree into a live form: it creates each child
 * through the form class's published field table, stores it in the matching field, sets its
 * properties, binds event identifiers to published methods, applies tab order once loading ends
 * and calls Loaded on every component in reading order. TReaderForm exposes kFields and kMethods
 * through StaticClass, and NewForm hands out a zeroed instance so that every field starts null.
 * Anything the form class cannot resolve ends the read with an EReadError naming the component and
 * property.
 */
#include "components/form_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "components/button.h"
#include "components/edit.h"
#include "components/form.h"
#include "components/label.h"

namespace {

// Shared by every test; each Loaded override appends its component's name, so a test that checks
// it must clear it before reading.
std::vector<std::string> loadedOrder;

class TLoadProbe : public TComponent {
 public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TLoadProbe"; }
  // The base Loaded runs before the name is recorded, so the list shows the order in which the
  // reader called Loaded.
  void Loaded() override {
    TComponent::Loaded();
    loadedOrder.push_back(Name());
  }
};

// A form with one field of each class and one method, built without a
// stored layout so that each test hands the reader its own.
class TReaderForm : public TForm {
 public:
  // Passing StaticClass is what lets the reader find this form's fields and methods by name.
  explicit TReaderForm(TComponent* owner) : TForm(owner, StaticClass()) {}
  static const TFormClass& StaticClass();

  void Loaded() override {
    TForm::Loaded();
    loadedOrder.push_back(Name());
  }
  void ButtonClick(TObject* sender) { clicks.push_back(sender); }

  // Filled only through the Store functions in kFields; a field the layout does not name stays
  // null because NewForm zeroes the storage.
  TButton* Button;
  TEdit* Edit;
  TEdit* Other;
  TLabel* Label;
  TLoadProbe* Probe;
  // One entry per ButtonClick call, holding its sender.
  std::vector<TObject*> clicks;
};

// One instantiation per member pointer yields a plain function that fits TPublishedField; the
// downcast relies on the reader calling it only for forms of this class.
template <class Component, Component* TReaderForm::*Field>
void Store(TForm& form, TComponent* component) {
  static_cast<TReaderForm&>(form).*Field = static_cast<Component*>(component);
}

// Each entry pairs a field name with the class it must hold, so a layout naming the field with
// another class is rejected (see "field of another class").
const std::array<TPublishedField, 5> kFields = {{
    {"Button", "TButton", &CreateComponentOf<TButton>, &Store<TButton, &TReaderForm::Button>},
    {"Edit", "TEdit", &CreateComponentOf<TEdit>, &Store<TEdit, &TReaderForm::Edit>},
    {"Other", "TEdit", &CreateComponentOf<TEdit>, &Store<TEdit, &TReaderForm::Other>},
    {"Label", "TLabel", &CreateComponentOf<TLabel>, &Store<TLabel, &TReaderForm::Label>},
    {"Probe", "TLoadProbe", &CreateComponentOf<TLoadProbe>, &Store<TLoadProbe, &TReaderForm::Probe>},
}};

// The bound event captures the form by reference, so the form must outlive the control that holds
// it.
const std::array<TPublishedMethod, 1> kMethods = {{
    {"ButtonClick",
     [](TForm& form) -> TNotifyEvent {
       return [&form](TObject* sender) { static_cast<TReaderForm&>(form).ButtonClick(sender); };
     }},
}};

const TFormClass& TReaderForm::StaticClass() {
  // Built once on first call, with TForm's class as its parent.
  static const TFormClass formClass{"TReaderForm", &TForm::StaticClass(), kFields, kMethods};
  return formClass;
}

// Int stores an int32 and Str a string; the reader rejects a value whose type does not match the
// property, as with Str("Left", "7").
StreamProperty Int(const char* name, int value) { return {name, std::int32_t{value}}; }
StreamProperty Str(const char* name, const char* value) { return {name, std::string(value)}; }

struct FormDeleter {
  void operator()(TReaderForm* form) const { delete form; }
};

// The memset runs before placement new so that members the constructor leaves alone, the raw field
// pointers, read as null.
std::unique_ptr<TReaderForm, FormDeleter> NewForm() {
  // Zeroed fields, as the application object creates forms.
  void* storage = ::operator new(sizeof(TReaderForm));
  std::memset(storage, 0, sizeof(TReaderForm));
  return std::unique_ptr<TReaderForm, FormDeleter>(new (storage) TReaderForm(nullptr));
}

TEST(FormReader, AFormWithoutLayoutHasOnlyItsDefaults) {
  auto form = NewForm();
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->Button, nullptr);
  EXPECT_EQ(form->LibVersion, "0.9.30.4");
  EXPECT_STREQ(form->ClassName(), "TReaderForm");
}

TEST(FormReader, CreatesChildrenStoresThemInTheirFieldsAndBindsEvents) {
  auto form = NewForm();
  // Each StreamComponent gives class, name, properties and children; ClientWidth 300 shows up as
  // Width 300 on this borderless test form.
  ReadLayout(*form, {"TReaderForm", "Form",
                     {Str("Caption", "Title"), Int("ClientWidth", 300)},
                     {{"TButton", "Button",
                       {Int("Left", 7), Int("Top", 9), Int("Width", 50), Int("Height", 20),
                        Str("Caption", "Go"),
                        {"OnClick", StreamIdent{"ButtonClick"}}},
                       {}},
                      {"TEdit", "Edit", {Int("Left", 3)}, {}}}});
  EXPECT_EQ(form->Name(), "Form");
  EXPECT_EQ(form->Caption(), "Title");
  EXPECT_EQ(form->Width(), 300);
  ASSERT_NE(form->Button, nullptr);
  ASSERT_NE(form->Edit, nullptr);
  EXPECT_EQ(form->Button->Name(), "Button");
  EXPECT_EQ(form->Button->Owner(), form.get());
  EXPECT_EQ(form->Button->Parent(), form.get());
  EXPECT_EQ(form->Button->Left(), 7);
  EXPECT_EQ(form->Button->Top(), 9);
  EXPECT_EQ(form->Button->Caption(), "Go");
  EXPECT_EQ(form->Edit->Text(), "");  // a name never becomes a text
  // Runs the OnClick bound to ButtonClick, which records the button itself as sender.
  form->Button->Click();
  EXPECT_EQ(form->clicks, (std::vector<TObject*>{form->Button}));
}

TEST(FormReader, TabOrderIsAppliedWhenLoadingEnds) {
  auto form = NewForm();
  // TabOrder values arrive as 2, 0, 1; the tab list is expected sorted by them, not in reading
  // order.
  ReadLayout(*form, {"TReaderForm", "Form", {},
                     {{"TButton", "Button", {Int("TabOrder", 2)}, {}},
                      {"TEdit", "Edit", {Int("TabOrder", 0)}, {}},
                      {"TEdit", "Other", {Int("TabOrder", 1)}, {}}}});
  EXPECT_EQ(form->TabList(), (std::vector<TWinControl*>{form->Edit, form->Other, form->Button}));
  EXPECT_EQ(form->Button->TabOrder(), 2);
}

// "Extra" has no field in kFields, yet it is still created and told it has loaded, after "Probe"
// and after the form.
TEST(FormReader, EveryComponentReadIsToldInReadingOrder) {
  loadedOrder.clear();
  auto form = NewForm();
  ReadLayout(*form,
             {"TReaderForm", "Form", {}, {{"TLoadProbe", "Probe", {}, {}}, {"TLoadProbe", "Extra", {}, {}}}});
  EXPECT_EQ(loadedOrder, (std::vector<std::string>{"Form", "Probe", "Extra"}));
  // Loading must be cleared once the read is done.
  EXPECT_FALSE(form->Probe->Loading());
}

struct BadLayout {
  const char* what;
  StreamComponent child;
  const char* message;
};

TEST(FormReader, RejectsWhatTheFormDoesNotKnow) {
  const BadLayout cases[] = {
      {"unknown class", {"TMemo", "Memo", {}, {}}, "Class \"TMemo\" not found"},
      {"unknown property", {"TEdit", "Edit", {Int("Colour", 1)}, {}},
       "Error reading Edit.Colour: Unknown property \"Colour\" of TEdit"},
      {"unknown method", {"TButton", "Button", {{"OnClick", StreamIdent{"Missing"}}}, {}},
       "Error reading Button.OnClick: Method \"Missing\" not found"},
      {"event a control lacks", {"TEdit", "Edit", {{"OnClick", StreamIdent{"ButtonClick"}}}, {}},
       "Error reading Edit.OnClick: Unknown property \"OnClick\" of TEdit"},
      {"value of the wrong type", {"TEdit", "Edit", {Str("Left", "7")}, {}},
       "Error reading Edit.Left: Invalid property value"},
      {"field of another class", {"TButton", "Edit", {}, {}},
       "Error reading Edit: the field Edit is of class TEdit, not TButton"},
      {"children of a label", {"TLabel", "Label", {}, {{"TEdit", "Edit", {}, {}}}},
       "Error reading Label: a TLabel cannot hold other controls"},
  };
  // A fresh form for each case keeps a partly read child from reaching the next case.
  for (const BadLayout& bad : cases) {
    auto form = NewForm();
    try {
      ReadLayout(*form, {"TReaderForm", "Form", {}, {bad.child}});
      // Reached only when ReadLayout returned without throwing.
      ADD_FAILURE() << bad.what << ": no error";
    } catch (const EReadError& error) {
      EXPECT_EQ(error.Message(), bad.message) << bad.what;
    }
  }
}

}  // namespace
