#pragma once
// The root of the component library's classes and its event type.

#include <functional>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual const char* ClassName() const { return "TObject"; }
};

// An event handler that is told which object raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
