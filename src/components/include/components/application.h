#pragma once
// The application object: start-up of the widget set, the forms it owns,
// the message loop, and where exceptions that escape a handler go.

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "components/component.h"
#include "components/custom_form.h"
#include "components/flag_set.h"
#include "components/icon_group.h"
#include "components/keys.h"
#include "numbers/exceptions.h"

enum class TApplicationFlag { AppHandlingException, AppNoExceptionMessages, AppInitialized };
using TApplicationFlags = TFlagSet<TApplicationFlag>;
using enum TApplicationFlag;

enum class TApplicationNavigationOption {
  anoTabToSelectNext,
  anoReturnForDefaultControl,
  anoEscapeForCancelControl,
  anoF1ForHelp,
  anoArrowToSelectNextInParent,
};
using TApplicationNavigationOptions = TFlagSet<TApplicationNavigationOption>;
using enum TApplicationNavigationOption;

// A hook for exceptions that would otherwise be shown in the error dialog.
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// The application icon: the images of the icon group in the group's order.
struct TIcon {
  std::vector<IconImage> images;
  bool Empty() const { return images.empty(); }
};

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  const char* ClassName() const override { return "TApplication"; }

  // Readies the widget set and loads the icon MAINICON.
  virtual void Initialize();

  // Creates a form owned by the application. Reference names the object
  // while it is built and is nullptr again if building it fails.
  template <class FormClass>
  void CreateForm(FormClass*& Reference);

  // Shows the main form and runs the message loop until FTerminated.
  void Run();
  // Ends the loop after the pass under way; nothing else.
  virtual void Terminate();
  // Call inside the handler that caught an exception: decides whether it is
  // shown, and shows it through the hooks or ShowException. Sender only
  // passes through to the hooks. Ends the program with 0 when an exception
  // arrives while another is being handled.
  virtual void HandleException(TObject* Sender);
  // The error dialog for E; returns after OK, ends the program with 0 after
  // any other answer. Shows nothing once the user chose to end the program,
  // before Initialize or after Terminate.
  virtual void ShowException(const Exception& E);
  // The title, or the executable's file name without folder and extension.
  std::string GetTitle() const;
  // Asks MessageBoxFunction; 0 when none is installed.
  int MessageBox(const char* Text, const char* Caption, std::int32_t Flags);
  // The hook for an exception that nothing handled; call it inside the
  // handler that caught it. Never returns.
  [[noreturn]] void ExceptionOccurred();

  // One pass of the message loop: dispatch what waits, then the idle step.
  void ProcessMessagePass();

  // The record of the last key pressed, which the release of Enter checks.
  void RecordKeyDown(TWinControl* control, TKeyCode key, TShiftState shift);
  bool LastKeyMatches(const TWinControl* control, TKeyCode key, TShiftState shift) const;
  void ClearLastKey() { lastKey_ = {}; }
  void ForgetControl(const TWinControl* control);

  TCustomForm* FMainForm = nullptr;
  bool FShowMainForm = true;
  bool FTerminated = false;
  TIcon FIcon;
  TApplicationNavigationOptions FNavigation{
      anoTabToSelectNext,          anoReturnForDefaultControl, anoEscapeForCancelControl,
      anoF1ForHelp,                anoArrowToSelectNextInParent};
  bool FStopOnException = false;
  TApplicationFlags FFlags;
  std::string FTitle;
  // Called instead of the error dialog when set; the program sets none.
  TExceptionEvent FOnException;
  std::vector<TExceptionEvent> FExceptionHandlers;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  struct KeyRecord {
    const TWinControl* control = nullptr;
    TKeyCode key = 0;
    TShiftState shift;
  };

  void AdoptForm(TCustomForm* form);
  // Steps of HandleException.
  void ShowOrHook(TObject* Sender, const std::exception_ptr& exception);
  void CallExceptionHooks(TObject* Sender, const Exception& E);
  void LoadIcon();
  void WaitForMessages();

  KeyRecord lastKey_;
};

extern TApplication* Application;

template <class FormClass>
void TApplication::CreateForm(FormClass*& Reference) {
  // The fields of the object are zero, and Reference names it, before its
  // constructor runs: the layout reader stores the controls in those fields.
  void* storage = ::operator new(sizeof(FormClass));
  std::memset(storage, 0, sizeof(FormClass));
  Reference = static_cast<FormClass*>(storage);
  try {
    new (storage) FormClass(this);
  } catch (...) {
    // The constructor has destroyed what it had built.
    ::operator delete(storage);
    Reference = nullptr;
    throw;
  }
  AdoptForm(Reference);
}
