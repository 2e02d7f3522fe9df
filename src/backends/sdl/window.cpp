// The SDL2 window: shows the screen scaled by whole steps and turns key events into set-1 bytes.
#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "backends/sdl/keymap.h"

namespace {

constexpr int default_scale = 2;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
uint32_t pixels[screen_width * screen_height];
Uint64 last_shown_ms = 0;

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

void send_key(const SDL_KeyboardEvent& key) {
  send_set_one_key(set_one_key(key.keysym.scancode), key.type == SDL_KEYUP);
}

void close_requested() {
  if (break_handler) break_handler();
  std::exit(0);
}

bool handle_events() {
  bool handled = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    handled = true;
    if (e.type == SDL_QUIT) close_requested();
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) send_key(e.key);
    if (e.type == SDL_WINDOWEVENT) screen_changed = true;
  }
  return handled;
}

bool show_changed_screen() {
  if (!renderer || !screen_changed) return false;
  // Wait for the next refresh as a vsync would, so a held key acts once per shown frame.
  Uint64 now = SDL_GetTicks64();
  if (now - last_shown_ms < refresh_ms) {
    SDL_Delay(static_cast<Uint32>(refresh_ms - (now - last_shown_ms)));
    now = SDL_GetTicks64();
  }
  screen_to_argb(pixels);
  SDL_UpdateTexture(texture, nullptr, pixels, screen_width * sizeof(uint32_t));
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  last_shown_ms = now;
  screen_changed = false;
  return true;
}

bool service_once() {
  bool events = handle_events();
  bool shown = show_changed_screen();
  return events || shown;
}

}  // namespace

void host_open_screen() {
  refuse_missing_display();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail_to_open(SDL_GetError());
  refuse_invisible_driver();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  window = SDL_CreateWindow("vorq", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * default_scale,
                            screen_height * default_scale, SDL_WINDOW_RESIZABLE);
  if (!window) fail_to_open(SDL_GetError());
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) fail_to_open(SDL_GetError());
  SDL_RenderSetLogicalSize(renderer, screen_width, screen_height);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screen_width,
                              screen_height);
  if (!texture) fail_to_open(SDL_GetError());
  screen_changed = true;
}

void host_close_screen() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  SDL_Quit();
}

void host_service() {
  if (!service_once()) SDL_Delay(1);
}

void host_wait(unsigned ms) {
  Uint64 target = SDL_GetTicks64() + ms;
  while (SDL_GetTicks64() < target) {
    service_once();
    SDL_Delay(1);
  }
}

void host_date(int* year, int* month, int* day) { system_local_date(year, month, day); }

bool host_char_waiting() {
  if (!isatty(STDIN_FILENO)) return false;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void host_read_char() {
  char c;
  if (read(STDIN_FILENO, &c, 1) < 0) return;
}
