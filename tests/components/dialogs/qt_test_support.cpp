/*
 * Helpers shared by the dialog window tests. They provide a lazily created offscreen QApplication,
 * a focus wait, a geometry check for dialogs, and a set of oversized texts with the rule for how
 * each must be shown. The ProgramWindows fixture builds a focused form and extra windows whose
 * enabled state and focus a modal dialog must restore.
 */
#include "qt_test_support.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

QApplication& TestApplication() {
  // These are static because QApplication keeps references to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "dialogs_window_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down among the other static objects at exit
  // crashes, and the process ends right after the tests anyway.
  static QApplication* application = [] {
    // Set before QApplication is constructed, because the platform plugin is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *application;
}


bool WaitForFocus(QWidget* widget) {
  // qWaitFor processes events until the condition holds or its default timeout runs out, and
  // returns whether the condition held.
  return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
}

bool FitsOnScreenWithItsButtons(const QWidget* dialog) {
  const QRect screen = dialog->screen()->availableGeometry();
  // A frame that reaches outside the available screen area fails at once.
  if (!screen.contains(dialog->frameGeometry())) return false;
  const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
  // A dialog without buttons fails. Otherwise every button must be visible and lie wholly inside
  // the dialog's rectangle, with its position mapped into dialog coordinates.
  return !buttons.isEmpty() && std::all_of(buttons.begin(), buttons.end(), [dialog](QPushButton* b) {
    return b->isVisible() && dialog->rect().contains(QRect(b->mapTo(dialog, QPoint(0, 0)), b->size()));
  });
}

std::vector<LongDialogText> LongDialogTexts() {
  std::string words;
  // 3000 repetitions of four characters give 12,000 characters that can break at blanks.
  for (int i = 0; i < 3000; ++i) words += "abc ";
  std::string cyrillic;
  for (int i = 0; i < 12000; ++i) cyrillic += "\xD0\xB6";  // two bytes each
  std::string lines;
  // The 300 lines end in CR, which ExpectShown turns into LF before it compares.
  for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\r";
  return {
      {"a 6,000-character word", "\"" + std::string(6000, 'x') + "\" is an invalid float.", true},
      {"12,000 characters in words", words, false},
      {"300 short lines", lines + "end.", true},
      {"12,000 Cyrillic letters", cyrillic, false},
      {"a 20,000-character word", "\"" + std::string(20000, 'y') + "\" is an invalid float.", false},
      {"a 1 MB word", std::string(1 << 20, 'z') + "\r\rPress Cancel to kill the program.", false},
  };
}

void ExpectShown(const QString& shown, const LongDialogText& text) {
  QString expected = QString::fromStdString(text.text).replace('\r', '\n');
  if (text.shownWhole) {
    EXPECT_EQ(QString(shown).remove('\n'), expected.remove('\n')) << text.what;
    return;
  }
  // An elided text keeps its first and last 5000 characters, and the marker states how many were
  // dropped. For example, the 12,000-character words text gives 12000 minus 10000, so 2000 are
  // left out.
  const qsizetype leftOut = expected.size() - 10000;
  EXPECT_TRUE(shown.contains(QString("[... %1 characters left out ...]").arg(leftOut))) << text.what;
  // LFs are removed on both sides because the dialog may insert breaks of its own when it wraps
  // the text.
  EXPECT_TRUE(QString(shown).remove('\n').startsWith(expected.left(5000).remove('\n'))) << text.what;
  EXPECT_TRUE(QString(shown).remove('\n').endsWith(expected.right(5000).remove('\n'))) << text.what;
}

void ProgramWindows::SetUp() {
  TestApplication();
  form_ = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(form_.get());
  edit1_ = new QLineEdit(form_.get());
  edit2_ = new QLineEdit(form_.get());
  layout->addWidget(edit1_);
  layout->addWidget(edit2_);
  other_ = std::make_unique<QWidget>();
  hidden_ = std::make_unique<QWidget>();
  disabled_ = std::make_unique<QWidget>();
  // Disabled before it is shown, so the tests can check that closing a dialog does not enable it.
  disabled_->setEnabled(false);
  other_->show();
  disabled_->show();
  form_->show();
  form_->activateWindow();
  // Focus can be set reliably only once the form is the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  edit2_->setFocus();
  ASSERT_TRUE(WaitForFocus(edit2_));
}

void ProgramWindows::TearDown() {
  // All windows are deleted after each test, so every test starts with fresh ones. The line edits
  // are deleted along with form_, their parent.
  form_.reset();
  other_.reset();
  hidden_.reset();
  disabled_.reset();
}
