/*
 * Every occurrence of form is removed; an absent form changes nothing.
 */
#include "components/screen.h"

#include <algorithm>

TScreen* Screen = nullptr;

void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}
