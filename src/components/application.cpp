#include "components/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <cmath>
#include <vector>

#include "components/dialogs/dialog_window.h"
#include "components/dialogs/error_text.h"
#include "components/dialogs/message_box.h"
#include "components/failure_report.h"
#include "components/resources.h"
#include "components/screen.h"
#include "components/system.h"
#include "components/widget_set.h"

TApplication* Application = nullptr;

namespace {

// The colour depth assumed when no screen can be asked.
constexpr int kDefaultScreenDepth = 32;

void ApplicationExceptionHook() {
  if (Application != nullptr) Application->ExceptionOccurred();
  ReportUnhandledException();
}

// The windows of the program's forms, which a dialog disables while it is
// open.
std::vector<QWidget*> FormWindows() {
  std::vector<QWidget*> windows;
  if (Screen == nullptr) return windows;
  for (const TCustomForm* form : Screen->Forms()) {
    if (form->Handle() != nullptr) windows.push_back(form->Handle());
  }
  return windows;
}

// The window a dialog belongs to: the active form, else the main form.
QWidget* ActiveFormWindow() {
  for (QWidget* window : FormWindows()) {
    if (window->isActiveWindow()) return window;
  }
  if (Application != nullptr && Application->FMainForm != nullptr) {
    return Application->FMainForm->Handle();
  }
  // No form: the dialog belongs to no window of the program.
  return nullptr;
}

QImage ToImage(const IconImage& image) {
  if (image.isPng) {
    return QImage::fromData(image.data.data(), static_cast<int>(image.data.size()), "PNG");
  }
  QImage result(image.width, image.height, QImage::Format_ARGB32);
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.argb.size() < pixels) return QImage();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      result.setPixel(x, y, image.argb[static_cast<std::size_t>(y * image.width + x)]);
    }
  }
  return result;
}

// Gives the windows the images chosen from the icon for the small and the
// large icon size.
void ShowApplicationIcon(const TIcon& icon) {
  if (icon.Empty()) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int depth = screen != nullptr ? screen->depth() : kDefaultScreenDepth;
  QIcon windowIcon;
  for (const QStyle::PixelMetric metric : {QStyle::PM_SmallIconSize, QStyle::PM_LargeIconSize}) {
    const int size = QApplication::style()->pixelMetric(metric);
    const std::size_t chosen = ChooseIconImage(icon.images, size, size, depth);
    const QImage image = ToImage(icon.images.at(chosen));
    if (!image.isNull()) windowIcon.addPixmap(QPixmap::fromImage(image));
  }
  QApplication::setWindowIcon(windowIcon);
}

// A widget that holds the mouse would keep it while the dialog is open.
void ReleaseMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  // From now on an exception that nothing handles comes to this object.
  ExceptProc = &ApplicationExceptionHook;
  // The error dialog belongs to the program's forms, and its caption names
  // the executable as it was started.
  SetPromptWindowHost({FormWindows, ActiveFormWindow});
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

void TApplication::HandleException(TObject* Sender) {
  // Before anything else, for every class of exception: a second exception
  // while one is being handled (its dialog open, typically) ends the program.
  if (FFlags.Contains(AppHandlingException)) {
    HaltingProgram = true;
    Halt(0);
  }
  FFlags.Include(AppHandlingException);
  if (FStopOnException) FTerminated = true;
  ReleaseMouseCapture();
  // Not guarded: an exception out of showing leaves with the flag still set,
  // so the next one ends the program.
  if (const std::exception_ptr current = std::current_exception()) ShowOrHook(Sender, current);
  FFlags.Exclude(AppHandlingException);
}

void TApplication::ShowOrHook(TObject* Sender, const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const EAbort&) {
    // Raised to leave a handler quietly.
  } catch (const Exception& E) {
    if (FOnException || !FExceptionHandlers.empty()) {
      CallExceptionHooks(Sender, E);
    } else {
      ShowException(E);
    }
  } catch (...) {
    // Not of class Exception: the run time's generic report, which shows
    // nothing in a windowed program.
  }
}

void TApplication::CallExceptionHooks(TObject* Sender, const Exception& E) {
  if (FOnException) FOnException(Sender, E);
  for (const TExceptionEvent& handler : FExceptionHandlers) handler(Sender, E);
}

void TApplication::ShowException(const Exception& E) {
  if (FFlags.Contains(AppNoExceptionMessages)) return;
  // Before Initialize there is no widget set to show it with, after
  // Terminate no loop to go back to: the generic report, which shows nothing.
  if (FTerminated || !FFlags.Contains(AppInitialized)) return;
  const std::string caption = GetTitle();
  // The message is an argument of the text, never a format: a "%" stays.
  const std::string text = ErrorDialogText(E.Message());
  if (MessageBox(text.c_str(), caption.c_str(), kErrorDialogFlags) != mrOK) {
    // The user chose to end the program, or no dialog could ask.
    FFlags.Include(AppNoExceptionMessages);
    HaltingProgram = true;
    Halt(0);
  }
}

std::string TApplication::GetTitle() const { return FTitle.empty() ? ExecutableTitle() : FTitle; }

int TApplication::MessageBox(const char* Text, const char* Caption, std::int32_t Flags) {
  return MessageBoxFunction != nullptr ? MessageBoxFunction(Text, Caption, Flags) : 0;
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
