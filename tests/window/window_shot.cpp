// Reads the picture of an X window and checks that it shows the 640 x 480
// screen scaled by a whole number, centred on black: every screen pixel a
// uniform square, every pixel round it black, each screen pixel seen at least
// once on the display. Writes the screen at 1x as a binary PPM and prints
// "WIDTHxHEIGHT scale N".
// Usage: window_shot WINDOW_ID OUT.ppm
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "window_shot: %s\n", why.c_str());
  std::exit(1);
}

int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// The window's pixels, of which only those on the display can be read: a
// window manager's frame may push a window that fills the display's width
// partly off it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<long> rgb;  // 0xRRGGBB, row after row; -1 where the pixel is off the display
  long at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

Picture read_window(Display* display, Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a)) fail("no such window");
  if (a.map_state != IsViewable) fail("the window is not viewable");
  int left = 0, top = 0;
  Window child;
  XTranslateCoordinates(display, window, a.root, 0, 0, &left, &top, &child);
  const int x0 = std::max(0, -left), y0 = std::max(0, -top);
  const int x1 = std::min(a.width, WidthOfScreen(a.screen) - left);
  const int y1 = std::min(a.height, HeightOfScreen(a.screen) - top);
  if (x1 <= x0 || y1 <= y0) fail("the window is off the display");
  XImage* image = XGetImage(display, window, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
  if (!image) fail("cannot read the window's pixels");
  const int rs = shift_of(image->red_mask), gs = shift_of(image->green_mask), bs = shift_of(image->blue_mask);
  const unsigned long rm = image->red_mask >> rs, gm = image->green_mask >> gs, bm = image->blue_mask >> bs;
  Picture p;
  p.width = a.width;
  p.height = a.height;
  p.rgb.assign(static_cast<size_t>(a.width) * a.height, -1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      unsigned long v = XGetPixel(image, x - x0, y - y0);
      unsigned long r = ((v >> rs) & rm) * 255 / rm, g = ((v >> gs) & gm) * 255 / gm, b = ((v >> bs) & bm) * 255 / bm;
      p.rgb[static_cast<size_t>(y) * a.width + x] = static_cast<long>((r << 16) | (g << 8) | b);
    }
  }
  XDestroyImage(image);
  return p;
}

std::string where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The screen at 1x, after checking the scaling and the black borders.
std::vector<long> unscale(const Picture& p, int scale) {
  const int left = (p.width - screen_width * scale) / 2;
  const int top = (p.height - screen_height * scale) / 2;
  std::vector<long> screen(static_cast<size_t>(screen_width) * screen_height, -1);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const long pixel = p.at(x, y);
      if (pixel < 0) continue;
      const int sx = x - left, sy = y - top;
      const bool inside = sx >= 0 && sy >= 0 && sx < screen_width * scale && sy < screen_height * scale;
      if (!inside) {
        if (pixel != 0) fail("the border pixel at " + where(x, y) + " is not black");
        continue;
      }
      long& seen = screen[static_cast<size_t>(sy / scale) * screen_width + sx / scale];
      if (seen >= 0 && seen != pixel)
        fail("the square of screen pixel " + where(sx / scale, sy / scale) + " is not uniform");
      seen = pixel;
    }
  }
  for (size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] < 0)
      fail("screen pixel " + where(static_cast<int>(i % screen_width), static_cast<int>(i / screen_width)) +
           " is off the display");
  }
  return screen;
}

void write_ppm(const char* path, const std::vector<long>& screen) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) fail(std::string("cannot write ") + path);
  std::fprintf(f, "P6\n%d %d\n255\n", screen_width, screen_height);
  for (long c : screen) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                  static_cast<unsigned char>(c)};
    std::fwrite(rgb, 1, 3, f);
  }
  if (std::fclose(f) != 0) fail(std::string("cannot write ") + path);
}

// A window that changes while it is read makes the request fail; the caller tries again.
int report_error(Display*, XErrorEvent* e) {
  fail("the server refused a request (error " + std::to_string(e->error_code) + ")");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) fail("usage: window_shot WINDOW_ID OUT.ppm");
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  XSetErrorHandler(report_error);
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const Picture p = read_window(display, window);
  const int scale = std::min(p.width / screen_width, p.height / screen_height);
  if (scale < 1)
    fail("the window is smaller than the screen: " + std::to_string(p.width) + "x" + std::to_string(p.height));
  write_ppm(argv[2], unscale(p, scale));
  std::printf("%dx%d scale %d\n", p.width, p.height, scale);
  XCloseDisplay(display);
  return 0;
}
