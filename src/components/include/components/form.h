#pragma once
// The form class that the program's windows derive from: its constructor
// applies the stored layout of each class below TForm.

#include "components/custom_form.h"
#include "components/form_class.h"

class TForm : public TCustomForm {
 public:
  // A form of the class TForm itself: no layout is read.
  explicit TForm(TComponent* AOwner);

  const char* ClassName() const override { return class_->name.data(); }
  const TFormClass& FormClass() const { return *class_; }

  static const TFormClass& StaticClass();

 protected:
  // The constructor of a derived class names its class description; the
  // layouts of the classes between it and TForm are read into the window.
  TForm(TComponent* AOwner, const TFormClass& formClass);

 private:
  void ReadLayouts();

  const TFormClass* class_;
};
