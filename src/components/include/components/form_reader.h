#pragma once
// Applies a stored layout to an existing form.

#include "components/component_stream.h"

class TForm;

// Sets the form's properties, creates its children, binds their events,
// applies the tab order and tells every component read that loading ended.
// Throws EReadError for an unknown class, property, method or value type.
void ReadLayout(TForm& form, const StreamComponent& root);
