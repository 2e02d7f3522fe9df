// Starts a program and waits until a window of its process is mapped and
// shows its first picture (the bottom twelfth of the window no longer all
// black: the landscape is drawn in every frame). Prints "PID MAP_MS
// PICTURE_MS", the times from just before the start to the first map of a
// window of the process and to that picture, and leaves the program running,
// its standard input and output on /dev/null so that it holds no pipe of the
// caller's open.
// Usage: time_to_window COMMAND [ARGUMENT...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "time_to_window: %s\n", why);
  std::exit(1);
}

// The process that owns a window, from the _NET_WM_PID property its toolkit sets (0: unknown).
long window_pid(Display* display, Window window) {
  Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32) {
    pid = *reinterpret_cast<long*>(data);
  }
  if (data) XFree(data);
  return pid;
}

bool viewable(Display* display, Window window) {
  XWindowAttributes a;
  return XGetWindowAttributes(display, window, &a) && a.map_state != IsUnmapped;
}

// Whether the bottom twelfth of the window holds any pixel that is not black.
bool shows_picture(Display* display, Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
  const int rows = std::max(1, a.height / 12);
  XImage* image = XGetImage(display, window, 0, a.height - rows, a.width, rows, AllPlanes, ZPixmap);
  if (!image) return false;
  bool lit = false;
  for (int y = 0; y < rows && !lit; ++y) {
    for (int x = 0; x < a.width && !lit; ++x) lit = XGetPixel(image, x, y) != 0;
  }
  XDestroyImage(image);
  return lit;
}

// Waits for the next event from the server, or at most a millisecond.
void await_event(Display* display) {
  if (XPending(display)) return;
  fd_set fds;
  FD_ZERO(&fds);
  FD_SET(ConnectionNumber(display), &fds);
  timeval t{0, 1000};
  select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &t);
}

int ignore_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: time_to_window COMMAND [ARGUMENT...]");
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  // A window may be gone again by the time its properties are asked for.
  XSetErrorHandler(ignore_errors);
  // Every new top-level window is announced on the root; each is then watched
  // for its own map, wherever a window manager puts it.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) fail("cannot start the program");
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
    }
    execvp(argv[1], argv + 1);
    std::perror("time_to_window: exec");
    _exit(127);
  }

  const auto since_start = [&start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  double map_ms = 0;
  Window shown = 0;  // the last mapped window of the process
  while (!(shown && shows_picture(display, shown))) {
    // A program that ends without a window would otherwise be waited for forever.
    if (waitpid(child, nullptr, WNOHANG) == child) fail("the program ended before its window showed");
    await_event(display);
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      Window mapped = 0;
      if (e.type == CreateNotify) {
        XSelectInput(display, e.xcreatewindow.window, StructureNotifyMask);
        // The window may have been mapped before it was watched.
        if (viewable(display, e.xcreatewindow.window)) mapped = e.xcreatewindow.window;
      }
      if (e.type == MapNotify) mapped = e.xmap.window;
      if (mapped && window_pid(display, mapped) == child) {
        if (!shown) map_ms = since_start();
        shown = mapped;
      }
    }
  }
  std::printf("%d %.1f %.1f\n", static_cast<int>(child), map_ms, since_start());
  XCloseDisplay(display);
  return 0;
}
