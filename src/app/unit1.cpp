#include "unit1.h"

#include <array>
#include <string>

#include "numbers/extended.h"
#include "numbers/float_to_str.h"
#include "numbers/fpu.h"
#include "numbers/str_to_float.h"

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

// The volume of the cube whose side Edit1 holds, into Edit2. Failures are
// exceptions (EConvertError for text that is no number, EOverflow for a
// side or volume beyond the Double range) and leave Edit2 as it was; the
// two texts are released on every way out.
void TForm1::Button1Click(TObject*) {
  const std::string sideText = Edit1->Text();
  const Extended side = StrToFloat(sideText);
  // The side as a Double; an overflow of this rounding surfaces here.
  const Double A = RoundToDouble(side);
  // Both products rounded to a 64-bit significand: the unit's precision.
  const Extended square = static_cast<Extended>(A) * A;
  const Extended cube = square * A;
  // An overflow surfaces here, before any text is made.
  const Double V = RoundToDouble(cube);
  const std::string volumeText = FloatToStr(V);
  Edit2->SetText(volumeText);
}
