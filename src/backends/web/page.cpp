// The browser page: the screen drawn into the page's canvas, the browser's key
// events turned into set-1 bytes, and every wait handed back to the browser
// until the next key event or the wait's end, so an idle page costs nothing.
#include "backends/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/web/keymap.h"
#include "backends/web/pointing.h"
#include "backends/web/saved_settings.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/system_clock.h"
#include "requests/sky_link/sky_link.h"
#include "shell/shell.h"
#include "state/pointer.h"
#include "state/sky_state.h"

namespace {

// The longest the program may keep the browser's event loop waiting while it works.
constexpr double longest_busy_ms = 50;
constexpr int queue_size = 64;

struct KeyEvent {
  SetOneKey key;
  bool release;
};

// Key events wait here from the browser's callback until the next service point.
KeyEvent key_queue[queue_size];
int queue_head = 0;
int queue_count = 0;
// Which keys are down now, by make code and prefix, so that losing the focus can release them.
bool key_down[2][128];

// The keys of a sky link, played from the start, and the next one to play.
std::vector<SkyKey> link_keys;
size_t link_next = 0;

// Where the phone points, and the arrow key pressed to follow it, whose release comes at the next service point.
PointingState pointing;
SetOneKey pointing_key_down = {0, false};

uint32_t pixels[screen_width * screen_height];
double last_shown_ms = -double{refresh_ms};
double last_yield_ms = 0;
bool screen_open = false;

// clang-format off
EM_JS(void, put_canvas_pixels, (const uint32_t* rgba, int width, int height), {
  const canvas = Module['canvas'];
  if (!canvas) return;
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
});
// clang-format on

// Gives control to the browser until a key event is queued or ms have passed
// (no limit when ms is negative).
// clang-format off
EM_ASYNC_JS(void, wait_for_key_event, (double ms), {
  await new Promise((resolve) => {
    let timer = null;
    const wake = () => {
      if (timer !== null) clearTimeout(timer);
      Module['wakeForKey'] = null;
      resolve();
    };
    Module['wakeForKey'] = wake;
    if (ms >= 0) timer = setTimeout(wake, ms);
  });
});
// clang-format on

// clang-format off
EM_JS(void, wake_for_key, (), {
  if (Module['wakeForKey']) Module['wakeForKey']();
});
// clang-format on

// clang-format off
EM_JS(void, tell_page_sky_link_played, (), {
  if (Module['onSkyLinkPlayed']) Module['onSkyLinkPlayed']();
});
// clang-format on

// Tells the page that a new screen is on the canvas, so that its words for the sky can follow.
// clang-format off
EM_JS(void, tell_page_frame_shown, (), {
  if (Module['onFrameShown']) Module['onFrameShown']();
});
// clang-format on

bool sky_link_playing() { return link_next < link_keys.size(); }

bool any_key_down() {
  for (const auto& keys : key_down)
    for (bool down : keys)
      if (down) return true;
  return false;
}

// A release reaches the handler at once, as the keyboard's interrupt would,
// unless the press before it still waits to be seen: then it follows the
// press at the next service point, so a press and its release that arrive
// together still act once.
void queue_key(SetOneKey key, bool release) {
  if (release && queue_count == 0) {
    send_set_one_key(key, true);
    wake_for_key();
    return;
  }
  if (queue_count == queue_size) return;
  key_queue[(queue_head + queue_count) % queue_size] = {key, release};
  ++queue_count;
  wake_for_key();
}

// Whether a control of the page (a button, a switch, a field, a link) has the
// focus: its keys are its own. The canvas, the page itself and the key pad
// (whose keys come from a finger) send theirs to the program.
// clang-format off
EM_JS(int, focus_on_page_control, (), {
  const focused = document.activeElement;
  return focused && focused !== document.body && focused !== Module['canvas'] && !focused.closest('#pad') ? 1 : 0;
});
// clang-format on

// Only keys that reach the canvas go to the program: a press on a focused
// control is the control's, and so is its release, when the browser acts on
// buttons and switches. A key that went down on the canvas still comes up in
// the program wherever the focus has gone meanwhile.
EM_BOOL on_key(int event_type, const EmscriptenKeyboardEvent* e, void*) {
  SetOneKey key = web_key_for_code(e->code);
  if (key.make == 0) return EM_FALSE;
  bool release = event_type == EMSCRIPTEN_EVENT_KEYUP;
  bool keeps = browser_keeps_key(e->code, e->ctrlKey || e->metaKey);
  if (focus_on_page_control()) {
    if (release && key_down[key.grey][key.make]) {
      key_down[key.grey][key.make] = false;
      queue_key(key, true);
    }
    return EM_FALSE;
  }
  // While a sky link plays its keys the visitor's own are passed over.
  if (sky_link_playing()) return keeps ? EM_FALSE : EM_TRUE;
  key_down[key.grey][key.make] = !release;
  queue_key(key, release);
  return keeps ? EM_FALSE : EM_TRUE;
}

// The page stops getting the releases of keys held when it loses the focus.
EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
  for (int grey = 0; grey < 2; ++grey) {
    for (int make = 1; make < 128; ++make) {
      if (!key_down[grey][make]) continue;
      key_down[grey][make] = false;
      queue_key({static_cast<uint8_t>(make), grey == 1}, true);
    }
  }
  return EM_FALSE;
}

// One key event per service point, as the keyboard raises one interrupt per
// key: a press and its release that arrived together still reach the program
// as two polls, so the press is seen.
bool deliver_next_key() {
  if (queue_count == 0) return false;
  KeyEvent e = key_queue[queue_head];
  queue_head = (queue_head + 1) % queue_size;
  --queue_count;
  send_set_one_key(e.key, e.release);
  return true;
}

// A sky link's keys go one at a time, as fast as the program takes them: a
// press only when the program polls for a key with nothing else to do, so it
// reaches the loop that waits for it and not a fade or a pause; its release at
// the next service point, so it acts once.
bool play_sky_link_key(bool at_poll) {
  if (!sky_link_playing() || queue_count > 0) return false;
  const SkyKey& k = link_keys[link_next];
  if (!k.release && !at_poll) return false;
  send_set_one_key(k.key, k.release);
  ++link_next;
  if (!sky_link_playing()) tell_page_sky_link_played();
  return true;
}

// The arrow keys that follow the phone go as a sky link's do, one press per
// poll with nothing else to do and its release at the next service point, so
// each acts once; only while the key loop shows the sky and no other key is
// waiting or held.
bool play_pointing_key(bool at_poll) {
  if (pointing_key_down.make != 0) {
    send_set_one_key(pointing_key_down, true);
    pointing_key_down = {0, false};
    return true;
  }
  if (!at_poll || !key_loop_at_sky || sky_link_playing() || queue_count > 0 || any_key_down()) return false;
  const char* code = next_pointing_key(&pointing, view_azimuth, view_altitude, view_step);
  if (!code) return false;
  pointing_key_down = web_key_for_code(code);
  send_set_one_key(pointing_key_down, false);
  return true;
}

// The canvas takes bytes in the order red, green, blue, alpha: in a
// little-endian word, red is the low byte.
void canvas_colours(uint32_t colours[16]) {
  for (int s = 0; s < 16; ++s) {
    uint8_t rgb[3];
    slot_rgb(static_cast<uint8_t>(s), rgb);
    colours[s] = 0xFF000000u | (uint32_t{rgb[2]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[0];
  }
}

// Hands control back to the browser, which shows the canvas and runs the key callbacks meanwhile.
void yield_to_browser(unsigned ms) {
  emscripten_sleep(ms);
  last_yield_ms = emscripten_get_now();
}

// A changed screen waits for the next refresh, as a vsync would, so that a
// held key acts once per shown frame.
bool show_changed_screen() {
  if (!screen_open || !screen_changed) return false;
  double since_shown = emscripten_get_now() - last_shown_ms;
  if (since_shown < refresh_ms) yield_to_browser(static_cast<unsigned>(std::ceil(refresh_ms - since_shown)));
  uint32_t colours[16];
  canvas_colours(colours);
  screen_to_pixels(colours, pixels);
  put_canvas_pixels(pixels, screen_width, screen_height);
  last_shown_ms = emscripten_get_now();
  screen_changed = false;
  tell_page_frame_shown();
  return true;
}

// The screen first, then a key, as the twin does: a press delivered here is
// what the poll that follows reads.
bool service_once(bool at_poll) {
  // Settings change only while the program's own keyboard handler is in place.
  if (keyboard_vector) hold_current_settings(sky_link_playing());
  bool shown = show_changed_screen();
  bool key = deliver_next_key() || play_sky_link_key(at_poll) || play_pointing_key(at_poll);
  return key || shown;
}

void listen_to_keys() {
  const char* target = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_keydown_callback(target, nullptr, EM_TRUE, on_key);
  emscripten_set_keyup_callback(target, nullptr, EM_TRUE, on_key);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_blur);
}

}  // namespace

void host_open_screen() {
  listen_to_keys();
  screen_open = true;
  screen_changed = true;
  last_yield_ms = emscripten_get_now();
}

// The canvas keeps the last screen; the keys go back to the page.
void host_close_screen() {
  screen_open = false;
  emscripten_html5_remove_all_event_listeners();
}

// A poll with nothing to do waits for the next key event: the program's
// polls change nothing until a key byte arrives. The key that wakes it comes
// between two refreshes, so what it draws is shown a whole refresh later, as
// on a display that was idle meanwhile; a release that comes before then
// (a tap shorter than one redraw) is in by the next poll, and the key acts once.
void host_service() {
  bool busy = service_once(true);
  if (!busy) {
    wait_for_key_event(-1);
    last_yield_ms = emscripten_get_now();
    last_shown_ms = std::max(last_shown_ms, last_yield_ms);
  } else if (emscripten_get_now() - last_yield_ms > longest_busy_ms) {
    yield_to_browser(0);
  }
}

// Key events that arrive meanwhile are delivered when they come; queued ones
// a millisecond apart, one per service point as in a poll.
void host_wait(unsigned ms) {
  double target = emscripten_get_now() + ms;
  while (true) {
    service_once(false);
    double left = target - emscripten_get_now();
    if (left <= 0) break;
    wait_for_key_event(queue_count > 0 ? std::min(left, 1.0) : left);
  }
  last_yield_ms = emscripten_get_now();
}

void host_date(int* year, int* month, int* day) { system_local_date(year, month, day); }

// Whether the key loop shows the sky: only there do the keys of "Cerca"
// (C, the name, Enter) search, where on another screen a Q among them would end the program.
extern "C" EMSCRIPTEN_KEEPALIVE int vorq_at_sky() { return key_loop_at_sky; }

// A tap or a click on the canvas, at a screen point, for the program's key loop.
extern "C" EMSCRIPTEN_KEEPALIVE void vorq_click(int x, int y) {
  deliver_click(static_cast<int16_t>(x), static_cast<int16_t>(y));
  wake_for_key();
}

// The page's aim from the device's orientation (centidegrees: azimuth from
// north through east, altitude above the horizon, -9000..9000); the program
// is woken only when the aim calls for a key it can take now.
extern "C" EMSCRIPTEN_KEEPALIVE void vorq_point_at(int azimuth, int altitude) {
  point_at(&pointing, azimuth, altitude);
  PointingState trial = pointing;
  if (key_loop_at_sky && next_pointing_key(&trial, view_azimuth, view_altitude, view_step)) wake_for_key();
}

extern "C" EMSCRIPTEN_KEEPALIVE void vorq_stop_pointing() { stop_pointing(&pointing); }

void play_sky_link(const std::vector<SkyKey>& keys) {
  link_keys = keys;
  link_next = 0;
}

int64_t host_clock_seconds() { return system_clock_seconds(); }

namespace {

// The browser ignores TZ, so the offset comes from its own zone data: the
// wall-clock fields of the instant in the zone, read as if they were
// universal time, differ from the instant by the offset. INT32_MIN: no such zone.
EM_JS(int32_t, browser_zone_offset, (const char* zone, double unix_seconds), {
  try {
    const format = new Intl.DateTimeFormat("en-US", {
      timeZone : UTF8ToString(zone),
      hourCycle : "h23",
      year : "numeric",
      month : "numeric",
      day : "numeric",
      hour : "numeric",
      minute : "numeric",
      second : "numeric"
    });
    const instant = unix_seconds * 1000;
    const fields = {};
    for (const part of format.formatToParts(new Date(instant))) fields[part.type] = Number(part.value);
    const wall = Date.UTC(fields.year, fields.month - 1, fields.day, fields.hour, fields.minute, fields.second);
    return Math.round((wall - instant) / 1000);
  } catch (e) {
    return -2147483648;
  }
});

}  // namespace

bool host_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds) {
  const int32_t offset = browser_zone_offset(zone, static_cast<double>(unix_seconds));
  if (offset == INT32_MIN) return false;
  *offset_seconds = offset;
  return true;
}

// The page has no standard input.
bool host_char_waiting() { return false; }
void host_read_char() {}
