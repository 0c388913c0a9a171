#pragma once
// The widget set's key events as the library's key codes and shift states.

#include <QKeyEvent>

#include "components/keys.h"

TKeyCode MapKey(const QKeyEvent& event);
TShiftState MapShift(const QKeyEvent& event);
