#include "widgets/lost_windows.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

#include <xcb/xcb.h>

namespace {

// The top bit of an event's type marks an event sent by another client.
constexpr std::uint8_t kEventTypeMask = 0x7F;
constexpr std::uint8_t kErrorType = 0;
// WM_STATE's first word while the window manager keeps a window minimized.
constexpr std::uint32_t kIconicState = 3;

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

QWidget* ShownTopLevelWithWindow(xcb_window_t window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->internalWinId() == window) return widget;
  }
  return nullptr;
}

// A window the window manager minimized is unmapped too, but it is kept.
bool IsMinimized(xcb_window_t window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  const char kName[] = "WM_STATE";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
      &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> state(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_ANY, 0, 1), nullptr),
      &std::free);
  if (!state || xcb_get_property_value_length(state.get()) < static_cast<int>(sizeof(std::uint32_t))) return false;
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) == kIconicState;
}

// Checked once the event has been handled: by then the window manager has
// recorded a minimize.
void CloseWhenLost(xcb_window_t window, bool destroyed) {
  QWidget* widget = ShownTopLevelWithWindow(window);
  if (widget == nullptr) return;
  QPointer<QWidget> lost(widget);
  QMetaObject::invokeMethod(
      widget,
      [lost, window, destroyed] {
        if (lost && lost->isVisible() && (destroyed || !IsMinimized(window))) lost->close();
      },
      Qt::QueuedConnection);
}

class LostWindowFilter final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & kEventTypeMask) {
      case kErrorType:
        return destroyed_.count(reinterpret_cast<const xcb_generic_error_t*>(event)->resource_id) != 0;
      case XCB_DESTROY_NOTIFY: {
        const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (ShownTopLevelWithWindow(destroy->window) != nullptr) {
          destroyed_.insert(destroy->window);
          CloseWhenLost(destroy->window, true);
        }
        return false;
      }
      case XCB_UNMAP_NOTIFY:
        CloseWhenLost(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window, false);
        return false;
      default:
        return false;
    }
  }

 private:
  // Windows of ours destroyed by another client: the toolkit's later
  // requests on them fail, and their reports mean nothing.
  std::set<xcb_window_t> destroyed_;
};

}  // namespace

void WatchForLostWindows() {
  if (Connection() == nullptr) return;
  static LostWindowFilter filter;
  qApp->installNativeEventFilter(&filter);
}
