// The script of the headless twin and the virtual clock it runs on.
//
// The script is read twice: once whole, to report any error before the
// program starts, and again line by line as the program runs, so memory stays
// small whatever its length. A script that cannot be read twice (a pipe) is
// copied to a temporary file on the first reading.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/system_clock.h"
#include "state/message_text.h"
#include "state/pointer.h"

namespace {

enum class Action { key_byte, click, snap, frame, state, visible, info, end };

struct Event {
  uint64_t at;  // virtual milliseconds
  Action action;
  uint8_t byte;
  int16_t x, y;  // a click's screen point
  int line;      // the script line that asked for it
  std::string path;
};

constexpr uint64_t longest_wait_ms = 1000000000;
constexpr size_t longest_line = 65536;  // characters before the newline

std::deque<Event> script_events;
uint64_t now_ms = 0;
uint64_t last_refresh_ms = 0;
bool refreshed_once = false;
bool screen_open = false;
bool script_date_set = false;
int script_year = 0, script_month = 0, script_day = 0;

// A count of milliseconds: digits only, at most longest_wait_ms.
bool parse_wait(const std::string& text, uint64_t* ms) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  *ms = value;
  return value <= longest_wait_ms;
}

bool fail(std::string* error, int line_number, const std::string& what) {
  *error = "line " + std::to_string(line_number) + ": " + what;
  return false;
}

bool cannot_read(std::string* error, const char* what) {
  *error = std::string(what) + ": " + std::strerror(errno);
  return false;
}

// Turns script lines, one at a time, into events at the script's cursor.
class ScriptParser {
 public:
  explicit ScriptParser(std::deque<Event>* events) : events_(events) {}

  bool parse(std::string raw, std::string* error) {
    ++line_number_;
    if (!raw.empty() && raw.back() == '\n') raw.pop_back();
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') return true;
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
      if (waited_) return fail(error, line_number_, "date must come before the first wait");
      std::istringstream nums(rest);
      int y, m, d;
      std::string extra;
      if (!(nums >> y >> m >> d) || (nums >> extra) || !real_date(y, m, d)) {
        return fail(error, line_number_, "date takes Y M D, a real day from 1900 1 1 to 2100 12 31");
      }
      script_date_set = true;
      script_year = y;
      script_month = m;
      script_day = d;
    } else if (verb == "wait") {
      uint64_t ms = 0;
      if (!parse_wait(rest, &ms)) {
        return fail(error, line_number_, "wait takes 0 to " + std::to_string(longest_wait_ms) + " milliseconds");
      }
      cursor_ += ms;
      waited_ = true;
    } else if (verb == "down" || verb == "up" || verb == "tap") {
      SetOneKey k;
      if (!key_for_name(rest, &k)) {
        return fail(error, line_number_,
                    "unknown key '" + printable_excerpt(rest) + "'; the keys are " + known_key_names());
      }
      if (verb == "tap") {
        tap(k);
        waited_ = true;
      } else {
        key(k, verb == "up");
      }
    } else if (verb == "type") {
      for (char c : rest) {
        SetOneKey k;
        if (!key_for_char(c, &k)) {
          return fail(error, line_number_, "cannot type '" + printable_excerpt(std::string(1, c)) + "'");
        }
      }
      // Typed one character at a time as the events are needed, so that a
      // long line never becomes a long queue.
      typing_ = rest;
      typed_ = 0;
      waited_ = true;
    } else if (verb == "click") {
      std::istringstream nums(rest);
      int x = -1, y = -1;
      std::string extra;
      if (!(nums >> x >> y) || (nums >> extra) || x < 0 || x > 639 || y < 0 || y > 479) {
        return fail(error, line_number_, "click takes X Y, a screen point from 0 0 to 639 479");
      }
      events_->push_back(
          {cursor_, Action::click, 0, static_cast<int16_t>(x), static_cast<int16_t>(y), line_number_, ""});
    } else if (verb == "snap" || verb == "frame" || verb == "state" || verb == "visible" || verb == "info") {
      if (rest.empty()) return fail(error, line_number_, verb + " takes a file name");
      Action a = verb == "snap"    ? Action::snap
                 : verb == "frame" ? Action::frame
                 : verb == "state" ? Action::state
                 : verb == "info"  ? Action::info
                                   : Action::visible;
      report(a, rest);
    } else {
      return fail(error, line_number_, "unknown line '" + printable_excerpt(line) + "'");
    }
    return true;
  }

  // The line after the last one read is too long to be read at all.
  bool refuse_long_line(std::string* error) {
    return fail(error, ++line_number_, "longer than " + std::to_string(longest_line) + " characters");
  }

  // Whether characters of a type line are still to be typed.
  bool typing() const { return typed_ < typing_.size(); }
  // Taps the next character of the type line.
  void type_next() {
    SetOneKey k;
    key_for_char(typing_[typed_++], &k);
    tap(k);
  }

  void finish() { report(Action::end, ""); }

 private:
  void key(const SetOneKey& k, bool release) {
    uint8_t bytes[2];
    int count = set_one_bytes(k, release, bytes);
    for (int i = 0; i < count; ++i) add_byte(bytes[i]);
  }
  void tap(const SetOneKey& k) {
    key(k, false);
    cursor_ += tap_ms;
    key(k, true);
    cursor_ += tap_ms;
  }
  void report(Action action, const std::string& path) {
    events_->push_back({cursor_, action, 0, 0, 0, line_number_, path});
  }
  void add_byte(uint8_t b) { events_->push_back({cursor_, Action::key_byte, b, 0, 0, line_number_, ""}); }

  std::deque<Event>* events_;
  uint64_t cursor_ = 0;
  bool waited_ = false;
  int line_number_ = 0;
  std::string typing_;  // the text of the type line being typed
  size_t typed_ = 0;    // how much of it has been typed
};

enum class LineRead { line, end, too_long };

// One line of a script file, newline included. A line longer than
// longest_line is read no further, so that a file with no newline ends at once.
LineRead read_line(std::FILE* file, std::string* line) {
  line->clear();
  int c;
  while ((c = std::getc(file)) != EOF) {
    if (c != '\n' && line->size() == longest_line) return LineRead::too_long;
    *line += static_cast<char>(c);
    if (c == '\n') return LineRead::line;
  }
  return line->empty() ? LineRead::end : LineRead::line;
}

// The script as the program runs it.
std::FILE* running_script = nullptr;
ScriptParser running_parser(&script_events);
std::string in_memory_script;  // the text behind running_script, for load_script

void close_running_script() {
  if (running_script) std::fclose(running_script);
  running_script = nullptr;
}

// Checks every line of the script at the file's current position; a file that
// cannot be read again from there is copied to *copy as it goes.
bool check_script(std::FILE* in, std::FILE* copy, std::string* error) {
  std::deque<Event> discarded;
  ScriptParser checker(&discarded);
  std::string line;
  for (LineRead read; (read = read_line(in, &line)) != LineRead::end;) {
    if (read == LineRead::too_long) return checker.refuse_long_line(error);
    if (!checker.parse(line, error)) return false;
    while (checker.typing()) {
      checker.type_next();
      discarded.clear();
    }
    discarded.clear();
    if (copy && std::fwrite(line.data(), 1, line.size(), copy) != line.size()) {
      return cannot_read(error, "cannot keep a copy of the script");
    }
  }
  if (std::ferror(in)) return cannot_read(error, "cannot read the script");
  return true;
}

// Makes the checked script at file (read from the start) the one that drives the program.
void start_running(std::FILE* file) {
  close_running_script();
  script_events.clear();
  running_script = file;
  running_parser = ScriptParser(&script_events);
}

// Parses script lines until an event waits or the script has ended.
void read_ahead() {
  std::string line;
  std::string error;
  while (script_events.empty() && running_script) {
    if (running_parser.typing()) {
      running_parser.type_next();
      continue;
    }
    const LineRead read = read_line(running_script, &line);
    if (read == LineRead::end) {
      close_running_script();
      running_parser.finish();
    } else if (read == LineRead::too_long ? !running_parser.refuse_long_line(&error)
                                          : !running_parser.parse(line, &error)) {
      std::fprintf(stderr, "vorq-headless: the script changed while it ran: %s\n", error.c_str());
      std::exit(2);
    }
  }
}

bool write_event_report(const Event& e, std::string* reason) {
  switch (e.action) {
    case Action::snap: return write_snap(e.path.c_str(), reason);
    case Action::frame: return write_frame(e.path.c_str(), reason);
    case Action::state: return write_state(e.path.c_str(), reason);
    case Action::info: return write_info(e.path.c_str(), reason);
    default: return write_visible(e.path.c_str(), reason);
  }
}

// A report that cannot be written is an error of the script.
void fire_report(const Event& e) {
  std::string reason;
  if (write_event_report(e, &reason)) return;
  if (report_failed) {
    report_failed(e.path.c_str(), reason);
  } else {
    std::fprintf(stderr, "vorq-headless: line %d: cannot write %s: %s\n", e.line, printable_excerpt(e.path).c_str(),
                 reason.c_str());
  }
  std::exit(2);
}

void fire(const Event& e) {
  switch (e.action) {
    case Action::key_byte: deliver_key_byte(e.byte); return;
    case Action::click: deliver_click(e.x, e.y); return;
    case Action::end: std::fprintf(stderr, "vorq-headless: the script ended before the program did\n"); std::exit(3);
    default: fire_report(e); return;
  }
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
  read_ahead();
  while (!script_events.empty() && script_events.front().at <= now_ms) {
    Event e = script_events.front();
    script_events.pop_front();
    fire(e);
    fired = true;
    read_ahead();
  }
  return fired;
}

// One service point; returns whether it did anything.
bool service_point() {
  bool shown = show_changed_screen();
  bool fired = fire_due_events();
  return shown || fired;
}

// After a service point that did nothing, nothing changes until the next
// event of the script, so the clock moves straight there (but not past limit).
void pass_idle_time(uint64_t limit) {
  uint64_t next = script_events.empty() ? now_ms + 1 : script_events.front().at;
  now_ms = std::min(limit, std::max(now_ms + 1, next));
}

}  // namespace

bool load_script(const std::string& text, std::string* error) {
  std::FILE* checked = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (!checked) return cannot_read(error, "cannot read the script");
  bool good = check_script(checked, nullptr, error);
  std::fclose(checked);
  if (!good) return false;
  close_running_script();
  in_memory_script = text;
  std::FILE* file = fmemopen(in_memory_script.data(), in_memory_script.size(), "r");
  if (!file) return cannot_read(error, "cannot read the script");
  start_running(file);
  return true;
}

bool read_script(std::FILE* in, std::string* error) {
  off_t start = ftello(in);
  bool rereadable = start >= 0 && lseek(fileno(in), 0, SEEK_CUR) >= 0;
  std::FILE* copy = rereadable ? nullptr : std::tmpfile();
  if (!rereadable && !copy) return cannot_read(error, "cannot keep a copy of the script");
  if (!check_script(in, copy, error)) {
    if (copy) std::fclose(copy);
    return false;
  }
  if (copy) {
    std::fclose(in);
    in = copy;
    start = 0;
  }
  if (fseeko(in, start, SEEK_SET) != 0) {
    std::fclose(in);
    return cannot_read(error, "cannot read the script again");
  }
  start_running(in);
  return true;
}

void (*report_failed)(const char* path, const std::string& reason) = nullptr;

uint64_t virtual_now() { return now_ms; }

void host_open_screen() {
  screen_open = true;
  screen_changed = true;
}

void host_close_screen() { screen_open = false; }

void host_service() {
  if (!service_point()) pass_idle_time(UINT64_MAX);
}

void host_wait(unsigned ms) {
  uint64_t target = now_ms + ms;
  while (now_ms < target) {
    if (!service_point()) pass_idle_time(target);
  }
}

bool script_sets_date() { return script_date_set; }

void host_date(int* year, int* month, int* day) {
  if (script_date_set) {
    *year = script_year;
    *month = script_month;
    *day = script_day;
    return;
  }
  system_local_date(year, month, day);
}

// The minute of --now is the real one: the script's virtual time starts there.
int64_t host_clock_seconds() { return system_clock_seconds(); }

bool host_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds) {
  return system_zone_offset(zone, unix_seconds, offset_seconds);
}

// Standard input carries the script, so no character ever waits there.
bool host_char_waiting() { return false; }
void host_read_char() {}
