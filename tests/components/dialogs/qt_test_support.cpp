#include "qt_test_support.h"

#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {
// How often and how long to look for the dialog before giving up.
constexpr int kPollMilliseconds = 10;
constexpr int kPollTries = 1000;

void Poll(std::function<void(QWidget*)> act, int triesLeft) {
  QTimer::singleShot(kPollMilliseconds, &TestApplication(),
                     [act = std::move(act), triesLeft]() mutable {
                       QWidget* modal = QApplication::activeModalWidget();
                       if (modal != nullptr && modal->isVisible()) {
                         act(modal);
                       } else if (triesLeft == 0) {
                         ADD_FAILURE() << "no modal dialog opened";
                       } else {
                         Poll(std::move(act), triesLeft - 1);
                       }
                     });
}
}  // namespace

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

void WhenModalOpens(std::function<void(QWidget*)> act) { Poll(std::move(act), kPollTries); }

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
