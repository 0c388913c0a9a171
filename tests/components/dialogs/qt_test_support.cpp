#include "qt_test_support.h"

#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "dialogs_window_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down among the other static objects at exit
  // crashes, and the process ends right after the tests anyway.
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *application;
}


bool WaitForFocus(QWidget* widget) {
  return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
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
  disabled_->setEnabled(false);
  other_->show();
  disabled_->show();
  form_->show();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  edit2_->setFocus();
  ASSERT_TRUE(WaitForFocus(edit2_));
}

void ProgramWindows::TearDown() {
  form_.reset();
  other_.reset();
  hidden_.reset();
  disabled_.reset();
}
