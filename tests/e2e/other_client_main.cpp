// Acts on a window as another X client may: other_client destroy|unmap
// WINDOW-ID. Exit code 0 once the request has reached the X server.

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  if (std::strcmp(argv[1], "destroy") == 0) {
    XDestroyWindow(display, window);
  } else if (std::strcmp(argv[1], "unmap") == 0) {
    XUnmapWindow(display, window);
  } else {
    return 2;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
