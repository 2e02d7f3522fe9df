// The search for the arrow keys and view step that aim the view.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "astro/sky_settings.h"
#include "requests/sky_link/sky_link_parts.h"
#include "shell/shell.h"
#include "state/numbers.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"

namespace {

constexpr int16_t smallest_view_step_degrees = 2;
constexpr int16_t largest_view_step_degrees = 30;

// Both angles 0..35999 centidegrees.
int32_t circular_distance(int32_t a, int32_t b) { return std::abs(wrap_half_turn(a - b)); }

}  // namespace

ViewKeys choose_view_keys(int32_t azimuth, int32_t altitude, const RenderStart& start) {
  const SkySettings saved = current_settings();
  ViewKeys best{};
  int32_t best_error = INT32_MAX;
  int best_presses = INT32_MAX;
  // Candidates: the step in use, then every step the dialog takes.
  for (int16_t degrees = 0; degrees <= largest_view_step_degrees; ++degrees) {
    if (degrees > 0 && degrees < smallest_view_step_degrees) continue;
    if (degrees == 0) {
      view_step = start.view_step;
    } else {
      apply_row_text(row_view_step, std::to_string(degrees).c_str());
    }
    const int16_t step = view_step;
    if (degrees > 0 && step == start.view_step) continue;
    // The altitude: Up until the asked one or the top.
    view_altitude = start.view_altitude;
    int ups = 0;
    int32_t alt_error = std::abs(view_altitude - altitude);
    int best_ups = 0;
    while (raise_view()) {
      ++ups;
      if (std::abs(view_altitude - altitude) < alt_error) {
        alt_error = std::abs(view_altitude - altitude);
        best_ups = ups;
      }
    }
    if (std::abs(view_altitude - altitude) < alt_error) {
      alt_error = std::abs(view_altitude - altitude);
      best_ups = ups + 1;
    }
    // The azimuth: the fewest turns either way to the nearest reachable one.
    for (int direction = 0; direction < 2; ++direction) {
      view_azimuth = start.view_azimuth;
      for (int turns = 0; turns <= full_turn / 25; ++turns) {
        if (turns > 0) direction == 0 ? turn_right() : turn_left();
        const int32_t error = circular_distance(view_azimuth, azimuth) + alt_error;
        const int presses = turns + best_ups;
        if (error < best_error || (error == best_error && presses < best_presses)) {
          best_error = error;
          best_presses = presses;
          best = {static_cast<int16_t>(degrees), direction == 0 ? turns : 0, direction == 1 ? turns : 0, best_ups};
        }
        if (turns > 0 && view_azimuth == start.view_azimuth) break;
      }
    }
  }
  apply_settings(saved);
  return best;
}
