#pragma once
// The main window: the prompt, the input field, the button and the result
// field, all made by its stored layout.

#include "components/button.h"
#include "components/edit.h"
#include "components/form.h"
#include "components/label.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* AOwner);

  static const TFormClass& StaticClass();

  // Published fields. The layout reader sets them while the base class is
  // constructed, so they have no initialisers that would overwrite them.
  TButton* Button1;
  TEdit* Edit1;
  TEdit* Edit2;
  TLabel* Label1;

  // Published method, bound to Button1's OnClick by the layout.
  void Button1Click(TObject* Sender);
};

extern TForm1* Form1;
