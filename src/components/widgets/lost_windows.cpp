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
// WM_STATE's first word while the window manager shows a window, or keeps
// it minimized.
constexpr std::uint32_t kNormalState = 1;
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

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t WindowStateAtom(xcb_connection_t* connection) {
  static const char kName[] = "WM_STATE";
  static xcb_atom_t atom = XCB_ATOM_NONE;
  if (atom == XCB_ATOM_NONE) {
    ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr),
        &std::free);
    if (reply) atom = reply->atom;
  }
  return atom;
}

// A window the window manager minimized, or took into a frame of its own,
// is unmapped too, but it keeps its WM_STATE; the manager withdraws that
// state when another client unmaps the window. Without a window manager
// the window has no state, and any unmapping loses it.
bool IsWithdrawn(xcb_window_t window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
      &std::free);
  if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED) return false;
  ReplyPointer<xcb_get_property_reply_t> state(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, window, WindowStateAtom(connection), XCB_ATOM_ANY, 0, 1), nullptr),
      &std::free);
  if (!state || xcb_get_property_value_length(state.get()) < static_cast<int>(sizeof(std::uint32_t))) return true;
  const std::uint32_t value = *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()));
  return value != kNormalState && value != kIconicState;
}

// Checked once the event has been handled, from the X server's present view.
void CloseWhenLost(xcb_window_t window, bool destroyed) {
  QWidget* widget = ShownTopLevelWithWindow(window);
  if (widget == nullptr) return;
  QPointer<QWidget> lost(widget);
  QMetaObject::invokeMethod(
      widget,
      [lost, window, destroyed] {
        if (lost && lost->isVisible() && (destroyed || IsWithdrawn(window))) lost->close();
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
      case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom == WindowStateAtom(Connection())) CloseWhenLost(property->window, false);
        return false;
      }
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
