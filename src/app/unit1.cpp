#include "unit1.h"

#include <array>

TForm1* Form1 = nullptr;

namespace {

template <class Component, Component* TForm1::*Field>
void StoreField(TForm& form, TComponent* component) {
  static_cast<TForm1&>(form).*Field = static_cast<Component*>(component);
}

const std::array<TPublishedField, 4> kFields = {{
    {"Button1", "TButton", &CreateComponentOf<TButton>, &StoreField<TButton, &TForm1::Button1>},
    {"Edit1", "TEdit", &CreateComponentOf<TEdit>, &StoreField<TEdit, &TForm1::Edit1>},
    {"Edit2", "TEdit", &CreateComponentOf<TEdit>, &StoreField<TEdit, &TForm1::Edit2>},
    {"Label1", "TLabel", &CreateComponentOf<TLabel>, &StoreField<TLabel, &TForm1::Label1>},
}};

const std::array<TPublishedMethod, 1> kMethods = {{
    {"Button1Click",
     [](TForm& form) -> TNotifyEvent {
       // Bound while the base class is built; a TForm1 by the time it is called.
       return [&form](TObject* Sender) { static_cast<TForm1&>(form).Button1Click(Sender); };
     }},
}};

}  // namespace

const TFormClass& TForm1::StaticClass() {
  static const TFormClass formClass{"TForm1", &TForm::StaticClass(), kFields, kMethods};
  return formClass;
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner, StaticClass()) {}

void TForm1::Button1Click(TObject*) {}
