#include "components/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <cmath>

#include "components/application_icon.h"
#include "components/application_prompt_host.h"
#include "components/dialogs/application_title.h"
#include "components/resources.h"
#include "components/screen.h"
#include "components/system.h"
#include "components/widget_set.h"

TApplication* Application = nullptr;

namespace {

void ApplicationExceptionHook() {
  if (Application != nullptr) Application->ExceptionOccurred();
  ReportUnhandledException();
}

}  // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  // From now on an exception that nothing handles comes to this object.
  ExceptProc = &ApplicationExceptionHook;
  // The error dialog belongs to the program's forms, and its caption names
  // the executable as it was started.
  InstallApplicationPromptHost();
  ExecutablePath();
}

TApplication::~TApplication() {
  BeginDestruction();
  DestroyComponents();
  if (ExceptProc == &ApplicationExceptionHook) ExceptProc = &ReportUnhandledException;
}

void TApplication::Initialize() {
  FTerminated = false;
  if (WidgetSetExists()) {
    QApplication::setQuitOnLastWindowClosed(false);
    if (Screen != nullptr && QGuiApplication::primaryScreen() != nullptr) {
      Screen->PixelsPerInch =
          static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
    }
  }
  FFlags.Include(AppInitialized);
  LoadIcon();
}

void TApplication::LoadIcon() {
  const auto group = FindResource(ResourceType::GroupIcon, "MAINICON");
  if (!group) return;
  FIcon.images = ReadIconGroup(*group);
  if (WidgetSetExists()) ShowApplicationIcon(FIcon);
}

void TApplication::AdoptForm(TCustomForm* form) {
  if (FMainForm == nullptr) FMainForm = form;
  form->HandleNeeded();
}

void TApplication::Run() {
  if (FMainForm != nullptr && FShowMainForm) FMainForm->Show();
  do {
    ProcessMessagePass();
  } while (!FTerminated);
}

void TApplication::ProcessMessagePass() {
  try {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!FTerminated) {
      // The idle step: objects queued for release, queued calls, then a wait
      // without a time limit for the next input.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::sendPostedEvents();
      WaitForMessages();
      // The wait dispatches what woke it, which begins the next pass: when
      // that ended the application, the pass still dispatches all that waits.
      if (FTerminated) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::WaitForMessages() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void TApplication::Terminate() { FTerminated = true; }

void TApplication::ExceptionOccurred() {
  if (HaltingProgram || HandlingException) Halt(0);
  HandlingException = true;
  // The dialog, when it can be shown: Cancel ends the program there with 0.
  HandleException(nullptr);
  HandlingException = false;
  Halt(kRunErrorUnhandledException);
}

void TApplication::RecordKeyDown(TWinControl* control, TKeyCode key, TShiftState shift) {
  lastKey_ = {control, key, shift};
}

bool TApplication::LastKeyMatches(const TWinControl* control, TKeyCode key, TShiftState shift) const {
  return lastKey_.control == control && lastKey_.key == key && lastKey_.shift == shift;
}

void TApplication::ForgetControl(const TWinControl* control) {
  if (lastKey_.control == control) ClearLastKey();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent == FMainForm) FMainForm = nullptr;
}
