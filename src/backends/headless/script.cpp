// The script of the headless twin and the virtual clock it runs on.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <sstream>

#include "platform/dos.h"
#include "backends/headless/headless.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace {

enum class Action { key_byte, snap, frame, state, visible, end };

struct Event {
  uint64_t at;  // virtual milliseconds
  Action action;
  uint8_t byte;
  std::string path;
};

struct KeyCode {
  uint8_t make;
  bool grey;  // sent with the 0xE0 prefix before each byte
};

constexpr unsigned refresh_ms = 16;
constexpr unsigned tap_ms = 40;

std::deque<Event> script_events;
uint64_t now_ms = 0;
uint64_t last_refresh_ms = 0;
bool refreshed_once = false;
bool screen_open = false;
bool script_date_set = false;
int script_year = 0, script_month = 0, script_day = 0;

const std::map<std::string, KeyCode>& key_names() {
  static const std::map<std::string, KeyCode> names = [] {
    std::map<std::string, KeyCode> m = {
        {"Esc", {0x01, false}},      {"Minus", {0x0C, false}},    {"Equals", {0x0D, false}},
        {"Backspace", {0x0E, false}}, {"Tab", {0x0F, false}},      {"Enter", {0x1C, false}},
        {"LCtrl", {0x1D, false}},    {"Semicolon", {0x27, false}}, {"LShift", {0x2A, false}},
        {"Comma", {0x33, false}},    {"Period", {0x34, false}},   {"Slash", {0x35, false}},
        {"Space", {0x39, false}},    {"KPUp", {0x48, false}},     {"KPPgUp", {0x49, false}},
        {"KPLeft", {0x4B, false}},   {"KPRight", {0x4D, false}},  {"KPDown", {0x50, false}},
        {"KPPgDn", {0x51, false}},   {"KPDel", {0x53, false}},    {"KPEnter", {0x1C, true}},
        {"Up", {0x48, true}},        {"PgUp", {0x49, true}},      {"Left", {0x4B, true}},
        {"Right", {0x4D, true}},     {"Down", {0x50, true}},      {"PgDn", {0x51, true}},
        {"Del", {0x53, true}},
    };
    const char* letters = "QWERTYUIOP";
    for (int i = 0; letters[i]; ++i) m[std::string(1, letters[i])] = {static_cast<uint8_t>(0x10 + i), false};
    const char* middle = "ASDFGHJKL";
    for (int i = 0; middle[i]; ++i) m[std::string(1, middle[i])] = {static_cast<uint8_t>(0x1E + i), false};
    const char* bottom = "ZXCVBNM";
    for (int i = 0; bottom[i]; ++i) m[std::string(1, bottom[i])] = {static_cast<uint8_t>(0x2C + i), false};
    for (int d = 1; d <= 9; ++d) m[std::to_string(d)] = {static_cast<uint8_t>(0x01 + d), false};
    m["0"] = {0x0B, false};
    for (int f = 1; f <= 10; ++f) m["F" + std::to_string(f)] = {static_cast<uint8_t>(0x3A + f), false};
    return m;
  }();
  return names;
}

bool parse_key(const std::string& name, KeyCode* key) {
  auto it = key_names().find(name);
  if (it != key_names().end()) {
    *key = it->second;
    return true;
  }
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    char* end = nullptr;
    long v = std::strtol(name.c_str() + 2, &end, 16);
    if (*end == '\0' && v >= 0 && v <= 0x7F) {
      *key = {static_cast<uint8_t>(v), false};
      return true;
    }
  }
  return false;
}

// The key that types character c, for `type`.
bool key_for_char(char c, KeyCode* key) {
  switch (c) {
    case ' ': return parse_key("Space", key);
    case '-': return parse_key("Minus", key);
    case '+': return parse_key("Equals", key);
    case ',': return parse_key("Comma", key);
    case '.': return parse_key("Period", key);
    case ':': return parse_key("Semicolon", key);
    default: return parse_key(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))), key);
  }
}

class ScriptBuilder {
 public:
  void key(const KeyCode& k, bool release) {
    if (k.grey) add_byte(0xE0);
    add_byte(release ? static_cast<uint8_t>(k.make | 0x80) : k.make);
  }
  void tap(const KeyCode& k) {
    key(k, false);
    cursor += tap_ms;
    key(k, true);
    cursor += tap_ms;
  }
  void report(Action action, const std::string& path) { events.push_back({cursor, action, 0, path}); }
  void add_byte(uint8_t b) { events.push_back({cursor, Action::key_byte, b, ""}); }

  uint64_t cursor = 0;
  bool waited = false;
  std::deque<Event> events;
};

bool fail(std::string* error, int line_number, const std::string& what) {
  *error = "line " + std::to_string(line_number) + ": " + what;
  return false;
}

void fire(const Event& e) {
  bool written = true;
  switch (e.action) {
    case Action::key_byte: deliver_key_byte(e.byte); return;
    case Action::snap: written = write_snap(e.path.c_str()); break;
    case Action::frame: written = write_frame(e.path.c_str()); break;
    case Action::state: written = write_state(e.path.c_str()); break;
    case Action::visible: written = write_visible(e.path.c_str()); break;
    case Action::end:
      std::fprintf(stderr, "vorq-headless: the script ended before the program did\n");
      std::exit(3);
  }
  if (!written) std::fprintf(stderr, "vorq-headless: cannot write %s\n", e.path.c_str());
}

// Shows a changed screen at the next display refresh, moving the clock there.
bool show_changed_screen() {
  if (!screen_open || !screen_changed) return false;
  uint64_t next = (now_ms + refresh_ms - 1) / refresh_ms * refresh_ms;
  if (refreshed_once && next <= last_refresh_ms) next = last_refresh_ms + refresh_ms;
  now_ms = next;
  last_refresh_ms = next;
  refreshed_once = true;
  screen_changed = false;
  return true;
}

bool fire_due_events() {
  bool fired = false;
  while (!script_events.empty() && script_events.front().at <= now_ms) {
    Event e = script_events.front();
    script_events.pop_front();
    fire(e);
    fired = true;
  }
  return fired;
}

// One service point; returns whether it did anything.
bool service_point() {
  bool shown = show_changed_screen();
  bool fired = fire_due_events();
  return shown || fired;
}

}  // namespace

bool load_script(const std::string& text, std::string* error) {
  ScriptBuilder b;
  std::istringstream in(text);
  std::string raw;
  int line_number = 0;
  while (std::getline(in, raw)) {
    ++line_number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    std::string line = raw.substr(start);
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::string rest;
    std::getline(words, rest);
    size_t rest_start = rest.find_first_not_of(" \t");
    rest = rest_start == std::string::npos ? "" : rest.substr(rest_start);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t') && verb != "type") rest.pop_back();

    if (verb == "date") {
      if (b.waited) return fail(error, line_number, "date must come before the first wait");
      std::istringstream nums(rest);
      int y, m, d;
      std::string extra;
      if (!(nums >> y >> m >> d) || (nums >> extra)) return fail(error, line_number, "date takes Y M D");
      script_date_set = true;
      script_year = y;
      script_month = m;
      script_day = d;
    } else if (verb == "wait") {
      char* end = nullptr;
      unsigned long long ms = std::strtoull(rest.c_str(), &end, 10);
      if (rest.empty() || *end != '\0' || rest[0] == '-') return fail(error, line_number, "wait takes milliseconds");
      b.cursor += ms;
      b.waited = true;
    } else if (verb == "down" || verb == "up" || verb == "tap") {
      KeyCode k;
      if (!parse_key(rest, &k)) return fail(error, line_number, "unknown key '" + rest + "'");
      if (verb == "tap") {
        b.tap(k);
        b.waited = true;
      } else {
        b.key(k, verb == "up");
      }
    } else if (verb == "type") {
      for (char c : rest) {
        KeyCode k;
        if (!key_for_char(c, &k)) return fail(error, line_number, std::string("cannot type '") + c + "'");
        b.tap(k);
      }
      b.waited = true;
    } else if (verb == "snap" || verb == "frame" || verb == "state" || verb == "visible") {
      if (rest.empty()) return fail(error, line_number, verb + " takes a file name");
      Action a = verb == "snap" ? Action::snap
                 : verb == "frame" ? Action::frame
                 : verb == "state" ? Action::state
                                   : Action::visible;
      b.report(a, rest);
    } else {
      return fail(error, line_number, "unknown line '" + line + "'");
    }
  }
  b.report(Action::end, "");
  script_events = b.events;
  return true;
}

uint64_t virtual_now() { return now_ms; }

void host_open_screen() {
  screen_open = true;
  screen_changed = true;
}

void host_close_screen() { screen_open = false; }

void host_service() {
  if (!service_point()) ++now_ms;
}

void host_wait(unsigned ms) {
  uint64_t target = now_ms + ms;
  while (now_ms < target) {
    if (!service_point()) ++now_ms;
  }
}

void host_date(int* year, int* month, int* day) {
  if (script_date_set) {
    *year = script_year;
    *month = script_month;
    *day = script_day;
    return;
  }
  system_local_date(year, month, day);
}

// Standard input carries the script, so no character ever waits there.
bool host_char_waiting() { return false; }
void host_read_char() {}
