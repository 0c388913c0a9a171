#pragma once
// The application object: start-up of the widget set, the forms it owns,
// the message loop, and where exceptions that escape a handler go.

#include <cstring>
#include <new>
#include <vector>

#include "components/component.h"
#include "components/custom_form.h"
#include "components/flag_set.h"
#include "components/icon_group.h"
#include "components/keys.h"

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
  // The exception being handled reached the application; Sender only
  // passes through to hooks.
  virtual void HandleException(TObject* Sender);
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

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  struct KeyRecord {
    const TWinControl* control = nullptr;
    TKeyCode key = 0;
    TShiftState shift;
  };

  void AdoptForm(TCustomForm* form);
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
