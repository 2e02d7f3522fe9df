// The headless script the options become, and its keys.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "platform/key_positions.h"
#include "requests/sky_link/sky_link_parts.h"
#include "ui/line_editor.h"
#include "ui/settings_dialog.h"

namespace {

constexpr int dialog_rows = row_confirm + 1;

// The keys the script presses, by their names in the headless script.
struct NamedKey {
  const char* name;
  SetOneKey key;
};
constexpr NamedKey space_key{"Space", key_at_code("Space")};
constexpr NamedKey enter_key{"Enter", key_at_code("Enter")};
constexpr NamedKey backspace_key{"Backspace", key_at_code("Backspace")};
constexpr NamedKey up_key{"Up", key_at_code("ArrowUp")};
constexpr NamedKey down_key{"Down", key_at_code("ArrowDown")};
constexpr NamedKey left_key{"Left", key_at_code("ArrowLeft")};
constexpr NamedKey right_key{"Right", key_at_code("ArrowRight")};
constexpr NamedKey delete_key{"Del", key_at_code("Delete")};
constexpr NamedKey page_up_key{"PgUp", key_at_code("PageUp")};

// The text of the local-time row for the instant minutes.
std::string local_time_text(long minutes) {
  int16_t y, m, d;
  date_of_day_count(static_cast<int32_t>(minutes / 1440), &y, &m, &d);
  const long in_day = minutes % 1440;
  return std::to_string(y) + " " + std::to_string(m) + " " + std::to_string(d) + " " + std::to_string(in_day / 60) +
         " " + std::to_string(in_day % 60);
}

// Builds a script and keeps count of its virtual time.
class ScriptText {
 public:
  void line(const std::string& l) { text_ << l << "\n"; }
  void wait(uint64_t ms) {
    line("wait " + std::to_string(ms));
    cursor_ += ms;
  }
  void tap(const NamedKey& key) {
    line(std::string("tap ") + key.name);
    cursor_ += 2 * tap_ms;
    stroke(key.key);
  }
  void type(const std::string& s) {
    line("type " + s);
    cursor_ += 2 * tap_ms * s.size();
    for (char c : s) stroke(key_typing(c));
  }
  // One press that the key loop acts on once: the arrow keys wait 12 ms
  // before they move, so a 5 ms press is over by then.
  void press(const NamedKey& key) {
    line(std::string("down ") + key.name);
    wait(5);
    line(std::string("up ") + key.name);
    wait(100);
    stroke(key.key);
  }
  // A held Page Up steps once per redraw. Pressed 1 ms after a refresh and
  // released 1 ms later, it is up again at the next refresh: one step.
  void page_up() {
    wait(refresh_ms + (refresh_ms + 1 - cursor_ % refresh_ms) % refresh_ms);
    line("down PgUp");
    wait(1);
    line("up PgUp");
    wait(50);
    stroke(page_up_key.key);
  }
  void edit_row(const std::string& value) {
    tap(enter_key);
    for (int i = 0; i < edit_copy_size - 1; ++i) tap(backspace_key);
    type(value);
    tap(enter_key);
  }
  void move_to_row(int* row, int target) {
    const int down = (target - *row + dialog_rows) % dialog_rows;
    if (down <= dialog_rows - down) {
      for (int i = 0; i < down; ++i) tap(down_key);
    } else {
      for (int i = 0; i < dialog_rows - down; ++i) tap(up_key);
    }
    *row = target;
  }
  std::string str() const { return text_.str(); }
  const std::vector<SkyKey>& keys() const { return keys_; }

 private:
  // A press and its release, in the order the script sends them.
  void stroke(SetOneKey key) {
    keys_.push_back({key, false});
    keys_.push_back({key, true});
  }

  std::ostringstream text_;
  uint64_t cursor_ = 0;
  std::vector<SkyKey> keys_;
};

// The script of the options, every picture a report line of picture_path.
ScriptText render_script(const RenderOptions& o, const RenderStart& start, const std::string& picture_path) {
  ScriptText s;
  s.line("date " + std::to_string(o.year) + " " + std::to_string(o.month) + " " + std::to_string(o.day));
  // The title card goes with its key, then the pause and the fade-out.
  s.wait(1000);
  s.tap(space_key);
  s.wait(2500);
  const ViewKeys view = o.view_given ? choose_view_keys(o.azimuth, o.altitude, start) : ViewKeys{};
  // The settings dialog, row by row as a user fills it in: the zone before the
  // local time that it converts. A city's zone is followed instead, frame by
  // frame, and the universal time typed. Where the program's own start (the
  // page's ?now) is the instant, no time is typed at all.
  s.tap(space_key);
  s.wait(100);
  int row = row_local_time;
  const int step = o.gif ? o.step_minutes : 0;
  if (!o.zone_name.empty()) {
    s.move_to_row(&row, row_universal_time);
    s.edit_row(local_time_text(o.ut_minutes - step));
  } else {
    if (o.time_zone != start.time_zone) {
      s.move_to_row(&row, row_time_zone);
      s.edit_row(std::to_string(o.time_zone));
    }
    if (!o.instant_kept) {
      s.move_to_row(&row, row_local_time);
      s.edit_row(local_time_text(minutes_of(o.year, o.month, o.day, o.hour, o.minute) - step));
    }
  }
  if (o.place_given) {
    s.move_to_row(&row, row_place);
    s.edit_row(o.place_text);
  }
  s.move_to_row(&row, row_time_step);
  s.edit_row(std::to_string(step));
  if (view.step_degrees > 0) {
    s.move_to_row(&row, row_view_step);
    s.edit_row(std::to_string(view.step_degrees));
  }
  s.move_to_row(&row, row_confirm);
  s.tap(enter_key);
  s.wait(100);
  for (int i = 0; i < view.rights; ++i) s.press(right_key);
  for (int i = 0; i < view.lefts; ++i) s.press(left_key);
  for (int i = 0; i < view.ups; ++i) s.press(up_key);
  if (o.plain) {
    s.tap(delete_key);
    s.wait(200);
  }
  if (o.constellations) {
    s.tap(enter_key);
    s.wait(1000);
  }
  // Every picture follows a Page Up, which draws the status line with the time.
  for (int i = 0; i < o.frames; ++i) {
    s.page_up();
    s.line((o.gif ? "frame " : "snap ") + picture_path);
  }
  // No Q: the run ends once the last picture is kept, so the program never
  // saves the place and steps the dialog was given for the picture.
  return s;
}

}  // namespace

std::string build_render_script(const RenderOptions& o, const RenderStart& start, const std::string& picture_path) {
  return render_script(o, start, picture_path).str();
}

std::vector<SkyKey> sky_keys(const RenderOptions& o, const RenderStart& start) {
  return render_script(o, start, "").keys();
}
