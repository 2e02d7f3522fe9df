// The SDL2 window: shows the screen scaled by whole steps and turns key events into set-1 bytes.
#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backends/sdl/keymap.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/key_positions.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/system_clock.h"
#include "state/pointer.h"

namespace {

// What a window manager's title bar is guessed to take from the usable
// height, until the window's real frame is known.
constexpr int title_bar_room = 40;
constexpr char window_title[] = "vorq \xE2\x80\x94 planetario";

SDL_Window* window = nullptr;
// The window's own pixels, drawn by us: SDL's texture framebuffer would load
// OpenGL, which triples the process and slows its start.
SDL_Surface* surface = nullptr;
// A 32-bit copy of the window's pixels, for the rare display of another depth.
SDL_Surface* staging = nullptr;
bool surface_stale = true;
Uint64 last_shown_ms = 0;

// Keys whose make code was taken by the window (F11, Alt+Enter): their repeats
// and their release are the window's too.
bool taken_by_window[SDL_NUM_SCANCODES];
// An Alt press not yet handed over: it may turn out to be the start of Alt+Enter.
SDL_KeyboardEvent held_back_alt{};
bool alt_held_back = false;

[[noreturn]] void fail_to_open(const char* reason) {
  std::fprintf(stderr, "vorq: cannot open a window: %s\n", reason);
  std::exit(1);
}

// SDL quietly falls back to drivers that show nothing when there is no
// display; those count only when the user asked for them.
void refuse_invisible_driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !(asked && std::strcmp(asked, driver) == 0)) fail_to_open("no display is available");
}

// Without any display SDL's own probing prints messages of its own; say it in one line instead.
void refuse_missing_display() {
  bool any_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!any_display) fail_to_open("no display is available (DISPLAY is not set)");
}

// The largest whole-number scale whose window and frame (top, sides and bottom) fit the area.
int fitting_scale(const SDL_Rect& area, int top, int sides, int bottom) {
  int scale = std::min((area.w - sides) / screen_width, (area.h - top - bottom) / screen_height);
  return std::max(scale, 1);
}

// The scale to open at, leaving room for a title bar in the display's usable area.
int opening_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return fitting_scale(usable, title_bar_room, 0, 0);
}

void set_window_scale(int scale) {
  SDL_SetWindowSize(window, screen_width * scale, screen_height * scale);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Once the window manager has framed the window, its frame is known: the
// window takes the scale that fits with it, before a window manager squeezes
// a window too large for the display, and the picture with it.
void fit_frame(int scale) {
  SDL_PumpEvents();
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_Rect usable;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) return;
  if (top + left + bottom + right == 0) return;
  const int fitting = fitting_scale(usable, top, left + right, bottom);
  if (fitting != scale) set_window_scale(fitting);
}

void toggle_fullscreen() {
  bool fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  surface_stale = true;
  screen_changed = true;
}

void send_key(const SDL_KeyboardEvent& key) {
  send_set_one_key(set_one_key(key.keysym.scancode), key.type == SDL_KEYUP);
}

bool is_alt(SDL_Scancode s) { return s == SDL_SCANCODE_LALT || s == SDL_SCANCODE_RALT; }

bool is_enter(SDL_Scancode s) { return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER; }

// Whether a key press is one of the window's own: F11, or Enter with Alt held.
bool window_shortcut(const SDL_KeyboardEvent& key) {
  SDL_Scancode s = key.keysym.scancode;
  return s == SDL_SCANCODE_F11 || (is_enter(s) && (key.keysym.mod & KMOD_ALT));
}

void take_key(const SDL_KeyboardEvent& key) {
  taken_by_window[key.keysym.scancode] = true;
  if (key.repeat == 0) toggle_fullscreen();
  // The Alt of Alt+Enter belongs to the shortcut: its press is dropped and so is its release.
  if (is_enter(key.keysym.scancode) && alt_held_back) {
    taken_by_window[held_back_alt.keysym.scancode] = true;
    alt_held_back = false;
  }
}

void release_held_back_alt() {
  if (!alt_held_back) return;
  alt_held_back = false;
  send_key(held_back_alt);
}

// The program sees every key but the window's shortcuts; an Alt press reaches
// it with the next key event, once it is known not to begin Alt+Enter.
void handle_key(const SDL_KeyboardEvent& key) {
  SDL_Scancode s = key.keysym.scancode;
  if (key.type == SDL_KEYDOWN && !taken_by_window[s] && window_shortcut(key)) {
    take_key(key);
    return;
  }
  if (taken_by_window[s]) {
    if (key.type == SDL_KEYUP) taken_by_window[s] = false;
    return;
  }
  if (alt_held_back && key.repeat && s == held_back_alt.keysym.scancode) return;
  release_held_back_alt();
  if (key.type == SDL_KEYDOWN && is_alt(s) && key.repeat == 0) {
    held_back_alt = key;
    alt_held_back = true;
    return;
  }
  send_key(key);
}

void close_requested() {
  if (break_handler) break_handler();
  std::exit(0);
}

void handle_mouse(const SDL_Event& e);

void handle_event(const SDL_Event& e) {
  if (e.type == SDL_QUIT) close_requested();
  handle_mouse(e);
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) handle_key(e.key);
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surface_stale = true;
    screen_changed = true;
  }
}

bool handle_events() {
  bool handled = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    handled = true;
    handle_event(e);
  }
  return handled;
}

// Sleeps in SDL until an event arrives or timeout_ms pass (-1: no limit); handles what came.
void wait_for_events(int timeout_ms) {
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, timeout_ms)) return;
  handle_event(e);
  handle_events();
}

// Where the scaled screen goes in the window's pixels: centred, at the
// largest whole scale that fits (at least 1x, cut off if the window is smaller).
struct Placement {
  int scale;
  int left;
  int top;
};

Placement place(const SDL_Surface* target) {
  const int scale = std::max(1, std::min(target->w / screen_width, target->h / screen_height));
  return {scale, std::max(0, (target->w - screen_width * scale) / 2),
          std::max(0, (target->h - screen_height * scale) / 2)};
}

// ---- the mouse: a click asks what is there, a drag pans as the arrow keys held ----
// The drag holds the arrow key that moves the sky with the pointer, for as
// long as it stays this far (window pixels) from where the button went down.
constexpr int drag_dead_zone = 16;

struct Drag {
  bool down;
  int x, y;      // window pixels where the button went down
  int held;      // the arrow key held, an index of drag_keys, or -1
  bool dragged;  // an arrow key was held at some point
};
Drag drag{false, 0, 0, -1, false};
constexpr const char* drag_keys[4] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"};

int drag_key(int dx, int dy) {
  if (std::max(std::abs(dx), std::abs(dy)) < drag_dead_zone) return -1;
  if (std::abs(dx) >= std::abs(dy)) return dx > 0 ? 0 : 1;
  return dy > 0 ? 2 : 3;
}

void hold_drag_key(int key) {
  if (drag.held == key) return;
  if (drag.held >= 0) send_set_one_key(key_at_code(drag_keys[drag.held]), true);
  drag.held = key;
  if (key >= 0) {
    send_set_one_key(key_at_code(drag_keys[key]), false);
    drag.dragged = true;
  }
}

// A window point on the screen's pixels, as the picture is placed in the window.
void click_at(int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const int scale = std::max(1, std::min(w / screen_width, h / screen_height));
  const int left = std::max(0, (w - screen_width * scale) / 2), top = std::max(0, (h - screen_height * scale) / 2);
  if (x < left || y < top) return;
  deliver_click(static_cast<int16_t>((x - left) / scale), static_cast<int16_t>((y - top) / scale));
}

void handle_mouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !drag.down) {
    drag = {true, e.button.x, e.button.y, -1, false};
  } else if (e.type == SDL_MOUSEMOTION && drag.down) {
    hold_drag_key(drag_key(e.motion.x - drag.x, e.motion.y - drag.y));
  } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && drag.down) {
    hold_drag_key(-1);
    drag.down = false;
    if (!drag.dragged) click_at(e.button.x, e.button.y);
  }
}

// Blacks the bands round the picture.
void black_borders(SDL_Surface* target) {
  const Placement p = place(target);
  const int w = screen_width * p.scale, h = screen_height * p.scale;
  const SDL_Rect bands[4] = {{0, 0, target->w, p.top},
                             {0, p.top + h, target->w, target->h - p.top - h},
                             {0, p.top, p.left, h},
                             {p.left + w, p.top, target->w - p.left - w, h}};
  for (const SDL_Rect& band : bands) {
    if (band.w > 0 && band.h > 0) SDL_FillRect(target, &band, SDL_MapRGB(target->format, 0, 0, 0));
  }
}

// After a change of the window's size the old pixels are gone: fetch them
// again and black the borders round the picture.
bool fetch_surface() {
  if (!surface_stale && surface) return true;
  if (staging) SDL_FreeSurface(staging);
  staging = nullptr;
  surface = SDL_GetWindowSurface(window);
  if (!surface) return false;
  if (surface->format->BytesPerPixel != 4) {
    staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!staging) return false;
  }
  black_borders(staging ? staging : surface);
  surface_stale = false;
  return true;
}

// Draws the screen into a 32-bit surface, each pixel a scale x scale block.
void draw_scaled(SDL_Surface* target) {
  const Placement p = place(target);
  const int shown_width = std::min(screen_width * p.scale, target->w - p.left);
  const int shown_rows = std::min(screen_height * p.scale, target->h - p.top);
  Uint32 colours[16];
  for (int s = 0; s < 16; ++s) {
    uint8_t rgb[3];
    slot_rgb(static_cast<uint8_t>(s), rgb);
    colours[s] = SDL_MapRGB(target->format, rgb[0], rgb[1], rgb[2]);
  }
  uint8_t slots[screen_width];
  auto* base = static_cast<uint8_t*>(target->pixels) + p.top * target->pitch + p.left * 4;
  for (int y = 0; y * p.scale < shown_rows; ++y) {
    screen_row_slots(y, slots);
    auto* first = reinterpret_cast<Uint32*>(base + y * p.scale * target->pitch);
    int x = 0;
    for (int column = 0; x < shown_width; ++column) {
      const Uint32 colour = colours[slots[column]];
      for (int k = 0; k < p.scale && x < shown_width; ++k) first[x++] = colour;
    }
    for (int r = 1; r < p.scale && y * p.scale + r < shown_rows; ++r) {
      std::memcpy(base + (y * p.scale + r) * target->pitch, first, static_cast<size_t>(shown_width) * 4);
    }
  }
}

bool show_changed_screen() {
  if (!window || !screen_changed) return false;
  // Wait for the next refresh as a vsync would, so a held key acts once per shown frame.
  Uint64 now = SDL_GetTicks64();
  if (now - last_shown_ms < refresh_ms) {
    SDL_Delay(static_cast<Uint32>(refresh_ms - (now - last_shown_ms)));
    now = SDL_GetTicks64();
  }
  if (fetch_surface()) {
    SDL_LockSurface(surface);
    draw_scaled(staging ? staging : surface);
    SDL_UnlockSurface(surface);
    if (staging) SDL_BlitSurface(staging, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window);
  }
  last_shown_ms = now;
  screen_changed = false;
  return true;
}

bool service_once() {
  bool events = handle_events();
  bool shown = show_changed_screen();
  return events || shown;
}

// X turns the title into its properties through the C library's character
// set: a UTF-8 one while the window is made, so the dash of the title survives
// whatever the locale. Only then: SDL's keyboard set-up under a UTF-8 locale
// would read that locale's large table of compose sequences, slowing the start.
void create_window(int scale) {
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                            screen_height * scale, SDL_WINDOW_RESIZABLE);
  std::setlocale(LC_CTYPE, locale.c_str());
  if (!window) fail_to_open(SDL_GetError());
}

}  // namespace

void host_open_screen() {
  refuse_missing_display();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail_to_open(SDL_GetError());
  refuse_invisible_driver();
  const int scale = opening_scale();
  create_window(scale);
  SDL_SetWindowMinimumSize(window, screen_width, screen_height);
  fit_frame(scale);
  if (!SDL_GetWindowSurface(window)) fail_to_open(SDL_GetError());
  surface_stale = true;
  screen_changed = true;
  // The first frame waits for no earlier one (the arithmetic is modular).
  last_shown_ms = SDL_GetTicks64() - refresh_ms;
}

void host_close_screen() {
  if (staging) SDL_FreeSurface(staging);
  if (window) SDL_DestroyWindow(window);
  staging = nullptr;
  surface = nullptr;
  window = nullptr;
  SDL_Quit();
}

// With nothing to do, the process sleeps in SDL until the next event: the
// program only acts on keys, and a changed screen is shown before it rests.
void host_service() {
  if (service_once()) return;
  wait_for_events(-1);
  show_changed_screen();
}

void host_wait(unsigned ms) {
  const Uint64 target = SDL_GetTicks64() + ms;
  while (SDL_GetTicks64() < target) {
    service_once();
    const Uint64 now = SDL_GetTicks64();
    if (now < target) wait_for_events(static_cast<int>(target - now));
  }
}

void host_date(int* year, int* month, int* day) { system_local_date(year, month, day); }

int64_t host_clock_seconds() { return system_clock_seconds(); }

bool host_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds) {
  return system_zone_offset(zone, unix_seconds, offset_seconds);
}

bool host_char_waiting() {
  if (!isatty(STDIN_FILENO)) return false;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void host_read_char() {
  char c;
  if (read(STDIN_FILENO, &c, 1) < 0) return;
}
