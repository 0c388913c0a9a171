/*
 * Drives the real main window by keyboard and mouse and checks where focus goes and when Button1
 * clicks. Every test starts with the window shown and active and the caret in Edit1. Keys are sent
 * with ClickKey, PressKey, ReleaseKey and SendKey, and the result is read with HasFocus, the Qt
 * widgets, and the fixture's clicks and senders. The three aliases group the tests into focus,
 * Enter and other keys; all of them run on ClickRoadTest.
 */
#include <QLineEdit>
#include <QPushButton>

#include "main_window_fixture.h"

namespace {

// Returning false makes the fixture's OnClick wrapper only count the click and record its sender.
// The real handler never runs, so the empty edits cannot raise an error dialog, which the fixture
// would turn into a failure.
class ClickRoadTest : public MainWindowTest {
 protected:
  bool RunsTheHandler() const override { return false; }
};

using MainWindowFocus = ClickRoadTest;
using MainWindowEnter = ClickRoadTest;
using MainWindowKeys = ClickRoadTest;

// Handle() gives a QWidget. These casts take the button's widget as a QPushButton and the edit's
// as a QLineEdit, so tests can reach isDefault, the cursor position and deselect.
QPushButton* ButtonWidgetOf(const TButton* button) { return static_cast<QPushButton*>(button->Handle()); }
QLineEdit* EditWidgetOf(const TEdit* edit) { return static_cast<QLineEdit*>(edit->Handle()); }

// Nothing in the fixture sets the focus, so this checks that the form itself starts in Edit1, the
// first entry of its tab list.
TEST_F(MainWindowFocus, StartsWithTheCaretInEdit1) {
  EXPECT_TRUE(HasFocus(Form1->Edit1));
  EXPECT_EQ(Form1->ActiveControl(), Form1->Edit1);
}

// The tab list is Edit1, Button1, Edit2. Forward from Edit1, four Tabs reach Button1, Edit2, then
// wrap to Edit1 and Button1. Backtab from Button1 then reaches Edit1, wraps to Edit2, then Button1
// and Edit1.
TEST_F(MainWindowFocus, TabVisitsTheTabStopsInOrderBothWays) {
  const std::vector<const TControl*> forward = {Form1->Button1, Form1->Edit2, Form1->Edit1, Form1->Button1};
  for (const TControl* expected : forward) {
    ClickKey(Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(expected)) << expected->Name();
  }
  const std::vector<const TControl*> backward = {Form1->Edit1, Form1->Edit2, Form1->Button1, Form1->Edit1};
  for (const TControl* expected : backward) {
    ClickKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(HasFocus(expected)) << expected->Name();
  }
  EXPECT_EQ(Form1->Edit1->Text(), "");  // the Tab key types nothing
}

// The window gets WA_KeyboardFocusChange only when focus moves by key. The mouse click gives
// Button1 focus without it, and the Right arrow from there is the first keyboard move.
TEST_F(MainWindowFocus, FocusRectanglesShowFromTheFirstTabOrArrow) {
  EXPECT_FALSE(Form1->Handle()->testAttribute(Qt::WA_KeyboardFocusChange));
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  EXPECT_FALSE(Form1->Handle()->testAttribute(Qt::WA_KeyboardFocusChange));
  ClickKey(Qt::Key_Right);
  EXPECT_TRUE(Form1->Handle()->testAttribute(Qt::WA_KeyboardFocusChange));
}

// Ctrl+Tab and Alt+Tab leave the caret where the fixture put it.
TEST_F(MainWindowFocus, TabWithCtrlOrAltDoesNotMove) {
  for (const Qt::KeyboardModifiers modifiers : {Qt::ControlModifier, Qt::AltModifier}) {
    ClickKey(Qt::Key_Tab, modifiers);
    EXPECT_TRUE(HasFocus(Form1->Edit1));
  }
}

// With NoFocus, a click on the label keeps Edit1 focused, and it is never counted as a button
// click.
TEST_F(MainWindowFocus, TheLabelIsNeverFocused) {
  EXPECT_EQ(Form1->Label1->Handle()->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(Form1->Label1->Handle(), Qt::LeftButton);
  EXPECT_TRUE(HasFocus(Form1->Edit1));
  EXPECT_EQ(clicks, 0);
}

// Right and Down lead to the next control in tab order, Edit2; Left and Up lead to the previous
// one, Edit1. Each case moves focus away, so FocusButton runs again before every key.
TEST_F(MainWindowFocus, ArrowsOnTheButtonMoveAmongTheControls) {
  const struct {
    Qt::Key key;
    const TControl* expected;
  } cases[] = {
      {Qt::Key_Right, Form1->Edit2},
      {Qt::Key_Down, Form1->Edit2},
      {Qt::Key_Left, Form1->Edit1},
      {Qt::Key_Up, Form1->Edit1},
  };
  for (const auto& c : cases) {
    FocusButton();
    ClickKey(c.key);
    EXPECT_TRUE(HasFocus(c.expected)) << c.key;
  }
  // With a modifier held the arrow is not a navigation key.
  FocusButton();
  ClickKey(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_TRUE(HasFocus(Form1->Button1));
  EXPECT_EQ(clicks, 0);
}

// Inside an edit the arrows are caret keys. From position 3, Left moves the caret back and Up
// keeps focus in Edit1, so only a smaller position is required.
TEST_F(MainWindowFocus, ArrowsInAnEditMoveItsCaret) {
  Form1->Edit1->SetText("123");
  EditWidgetOf(Form1->Edit1)->setCursorPosition(3);
  ClickKey(Qt::Key_Left);
  ClickKey(Qt::Key_Up);
  EXPECT_TRUE(HasFocus(Form1->Edit1));
  EXPECT_LT(EditWidgetOf(Form1->Edit1)->cursorPosition(), 3);
}

// The default look follows focus. Tab from Edit1 onto Button1 sets both isDefault and
// ActiveDefaultControl, and the next Tab to Edit2 clears both.
TEST_F(MainWindowFocus, TheButtonIsDrawnAsDefaultExactlyWhileFocused) {
  EXPECT_FALSE(ButtonWidgetOf(Form1->Button1)->isDefault());
  ClickKey(Qt::Key_Tab);
  EXPECT_TRUE(ButtonWidgetOf(Form1->Button1)->isDefault());
  EXPECT_EQ(Form1->ActiveDefaultControl(), Form1->Button1);
  ClickKey(Qt::Key_Tab);
  EXPECT_FALSE(ButtonWidgetOf(Form1->Button1)->isDefault());
  EXPECT_EQ(Form1->ActiveDefaultControl(), nullptr);
}

// A separate top-level widget takes the activation away. When Form1 is activated again, focus must
// return to Button1, the control it remembered as active.
TEST_F(MainWindowFocus, FocusReturnsToTheActiveControlOnReactivation) {
  FocusButton();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Form1->Handle()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Handle()));
  EXPECT_TRUE(HasFocus(Form1->Button1));
  EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
}

// The click waits for the release of Return, and its sender is Button1 itself. Keypad Enter, sent
// as Key_Enter with KeypadModifier, clicks as well, so the count reaches 2.
TEST_F(MainWindowEnter, EnterOnTheButtonClicksOnceAtTheRelease) {
  FocusButton();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
  ReleaseKey(Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(senders, (std::vector<TObject*>{Form1->Button1}));
  ClickKey(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 2);
}

// Shift, Ctrl or Alt held with Return gives no click, even on the focused button.
TEST_F(MainWindowEnter, EnterWithAModifierOnTheButtonDoesNothing) {
  FocusButton();
  for (const Qt::KeyboardModifiers modifiers : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    ClickKey(Qt::Key_Return, modifiers);
    EXPECT_EQ(clicks, 0) << modifiers;
  }
}

// The true fourth argument marks an event as auto-repeat. Three repeated release-and-press pairs
// give no click; only the final plain release gives one. Presses alone followed by one release
// then add exactly one more, making 2.
TEST_F(MainWindowEnter, HoldingEnterGivesOneClickAtTheRelease) {
  FocusButton();
  SendKey(QEvent::KeyPress, Qt::Key_Return);
  for (int repeat = 0; repeat < 3; ++repeat) {
    SendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, true);
    SendKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true);
  }
  EXPECT_EQ(clicks, 0);
  SendKey(QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  // Repeated as presses alone, as X11's detectable auto-repeat sends them.
  for (int repeat = 0; repeat < 3; ++repeat) SendKey(QEvent::KeyPress, Qt::Key_Return);
  SendKey(QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
}

// The press starts while Edit1 has focus, so a release that lands on the button after the Tab must
// not click.
TEST_F(MainWindowEnter, EnterPressedInAnEditAndReleasedOnTheButtonDoesNothing) {
  PressKey(Qt::Key_Return);
  ClickKey(Qt::Key_Tab);
  ASSERT_TRUE(HasFocus(Form1->Button1));
  ReleaseKey(Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
}

// The X key between press and release drops the pending click, and a full Return click afterwards
// still counts once.
TEST_F(MainWindowEnter, AnotherKeyBetweenPressAndReleaseCancelsTheClick) {
  FocusButton();
  PressKey(Qt::Key_Return);
  ClickKey(Qt::Key_X);
  ReleaseKey(Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
  ClickKey(Qt::Key_Return);  // a fresh press and release still clicks
  EXPECT_EQ(clicks, 1);
}

// The steps run for both edits. The press alone selects nothing, the release selects all of "12.5"
// and marks the edit AutoSelected, and Shift+Return also selects all again after a deselect. No
// Return in an edit ever clicks.
TEST_F(MainWindowEnter, EnterInAnEditSelectsItsWholeTextAtTheReleaseAndNeverClicks) {
  for (TEdit* edit : {Form1->Edit1, Form1->Edit2}) {
    edit->SetFocus();
    edit->SetText("12.5");
    EditWidgetOf(edit)->deselect();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(edit->SelText(), "") << edit->Name();
    ReleaseKey(Qt::Key_Return);
    EXPECT_EQ(edit->SelText(), "12.5") << edit->Name();
    EXPECT_TRUE(edit->AutoSelected());
    EditWidgetOf(edit)->deselect();
    ClickKey(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(edit->SelText(), "12.5") << edit->Name();
  }
  EXPECT_EQ(clicks, 0);
}

// QTest sends the keys to the focused widget directly. In Edit1 a Space types " ", and on the
// button it clicks only at the release.
TEST_F(MainWindowKeys, SpaceClicksTheButtonAtTheReleaseAndTypesInAnEdit) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier);
  EXPECT_EQ(Form1->Edit1->Text(), " ");
  FocusButton();
  QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(clicks, 0);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(clicks, 1);
}

// The mouse click counts once and leaves the button focused and default. Return and Space then
// each add one click, making 3.
TEST_F(MainWindowKeys, AMouseClickFocusesTheButtonAndEnterOrSpaceRepeatIt) {
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(HasFocus(Form1->Button1));
  EXPECT_TRUE(ButtonWidgetOf(Form1->Button1)->isDefault());
  ClickKey(Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
  ClickKey(Qt::Key_Space);
  EXPECT_EQ(clicks, 3);
}

// The press is at the button's centre and the release at (-30, -30), outside its rectangle, so no
// click is counted.
TEST_F(MainWindowKeys, ReleasingTheMouseOutsideTheButtonDoesNothing) {
  QWidget* button = Form1->Button1->Handle();
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -30));
  EXPECT_EQ(clicks, 0);
}

// Tabbing from Button1 into Edit2 selects all of "abc" and sets AutoSelected; tabbing out again
// clears the mark.
TEST_F(MainWindowKeys, TabbingIntoAnEditSelectsItsWholeText) {
  Form1->Edit2->SetText("abc");
  FocusButton();
  ClickKey(Qt::Key_Tab);
  ASSERT_TRUE(HasFocus(Form1->Edit2));
  EXPECT_EQ(Form1->Edit2->SelText(), "abc");
  EXPECT_TRUE(Form1->Edit2->AutoSelected());
  ClickKey(Qt::Key_Tab);
  EXPECT_FALSE(Form1->Edit2->AutoSelected());
}

// The click near the right end focuses Edit2 with no selection, yet it still sets AutoSelected.
TEST_F(MainWindowKeys, ClickingIntoAnEditPlacesTheCaretWithoutSelecting) {
  Form1->Edit2->SetText("abcdef");
  QWidget* edit = Form1->Edit2->Handle();
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 5, edit->height() / 2));
  ASSERT_TRUE(HasFocus(Form1->Edit2));
  EXPECT_EQ(Form1->Edit2->SelText(), "");
  EXPECT_TRUE(Form1->Edit2->AutoSelected());
  // The mark is set: a second click does not select the whole text.
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
  EXPECT_EQ(Form1->Edit2->SelText(), "");
}

// Ctrl+A selects all in an edit, but on the button it must not count as a click.
TEST_F(MainWindowKeys, CtrlASelectsTheWholeTextOfAnEdit) {
  Form1->Edit1->SetText("hello");
  EditWidgetOf(Form1->Edit1)->deselect();
  ClickKey(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->SelText(), "hello");
  FocusButton();
  ClickKey(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(clicks, 0);
}

// Each control in tab order gets Esc and F1. Focus stays put, both texts stay as they were,
// nothing clicks, and the application does not end.
TEST_F(MainWindowKeys, EscAndF1DoNothing) {
  Form1->Edit1->SetText("7");
  for (TWinControl* control : Form1->TabList()) {
    control->SetFocus();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F1}) {
      ClickKey(key);
      EXPECT_TRUE(HasFocus(control)) << control->Name();
    }
  }
  EXPECT_EQ(Form1->Edit1->Text(), "7");
  EXPECT_EQ(Form1->Edit2->Text(), "");
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Application->FTerminated);
}

}  // namespace
