#pragma once
// The screen: the list of forms and the facts of the display.

#include <vector>

#include "components/object.h"

class TCustomForm;

class TScreen : public TObject {
 public:
  const char* ClassName() const override { return "TScreen"; }

  const std::vector<TCustomForm*>& Forms() const { return forms_; }
  void AddForm(TCustomForm* form) { forms_.push_back(form); }
  void RemoveForm(TCustomForm* form);

  int PixelsPerInch = kDefaultPixelsPerInch;

 private:
  static constexpr int kDefaultPixelsPerInch = 96;
  std::vector<TCustomForm*> forms_;
};

extern TScreen* Screen;
