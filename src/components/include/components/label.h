#pragma once
// A label: a line of text on its parent, never focused.

#include "components/control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* AOwner);

  const char* ClassName() const override { return "TLabel"; }

 protected:
  void AdjustSize() override;
  void CaptionChanged() override;
};
