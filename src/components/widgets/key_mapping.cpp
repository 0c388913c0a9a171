/*
 * Translates a Qt key event into the library's key code and shift state. Navigation keys map to
 * fixed VK_ codes, letters and digits keep Qt's code, and any other key is moved up by
 * kVirtualKeyOther.
 */
#include "widgets/key_mapping.h"

TKeyCode MapKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    // Backtab is Qt's report of Shift+Tab; it maps to VK_TAB here, and MapShift adds Shift for it,
    // so both spellings give the same pair.
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    default:
      // Letters and digits have the same codes in both sets.
      if ((event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) ||
          (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)) {
        return event.key();
      }
      // A key outside the cases above, such as a function key, becomes kVirtualKeyOther plus its
      // Qt code.
      return kVirtualKeyOther + event.key();
  }
}

TShiftState MapShift(const QKeyEvent& event) {
  TShiftState shift;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Shift is set for Backtab even when Qt leaves the Shift modifier out of the event.
  if (modifiers & Qt::ShiftModifier || event.key() == Qt::Key_Backtab) {
    shift.Include(TShiftStateMember::ssShift);
  }
  if (modifiers & Qt::ControlModifier) shift.Include(TShiftStateMember::ssCtrl);
  if (modifiers & Qt::AltModifier) shift.Include(TShiftStateMember::ssAlt);
  return shift;
}
