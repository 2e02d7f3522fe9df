#include "backends/web/pointing.h"

#include <cstdlib>

namespace {

constexpr int32_t full_turn = 36000;

// The turn from one azimuth to another, the short way round: -18000..17999.
int32_t turn_between(int32_t from, int32_t to) {
  int32_t d = (to - from) % full_turn;
  if (d < 0) d += full_turn;
  return d >= full_turn / 2 ? d - full_turn : d;
}

// Starts a catch-up past one view step, ends it within half a key's move.
bool keeps_moving(bool moving, int32_t error, int32_t view_step, int32_t key_move) {
  const int32_t distance = std::abs(error);
  if (!moving) return distance > view_step;
  return 2 * distance > key_move;
}

}  // namespace

void point_at(PointingState* s, int32_t azimuth, int32_t altitude) {
  s->following = true;
  s->azimuth = turn_between(0, azimuth);
  if (s->azimuth < 0) s->azimuth += full_turn;
  s->view_altitude = view_altitude_for(altitude);
}

void stop_pointing(PointingState* s) { *s = PointingState{}; }

const char* next_pointing_key(PointingState* s, int32_t view_azimuth, int32_t view_altitude, int16_t view_step) {
  if (!s->following || view_step <= 0) return nullptr;
  const int32_t half_step = view_step >> 1;
  const int32_t turn = turn_between(view_azimuth, s->azimuth);
  const int32_t rise = s->view_altitude - view_altitude;
  s->turning = keeps_moving(s->turning, turn, view_step, view_step);
  s->raising_or_lowering = keeps_moving(s->raising_or_lowering, rise, view_step, half_step);
  // The farther of the two goes first, so a diagonal move closes both together.
  if (s->raising_or_lowering && (!s->turning || std::abs(rise) >= std::abs(turn)))
    return rise > 0 ? "ArrowUp" : "ArrowDown";
  if (s->turning) return turn > 0 ? "ArrowRight" : "ArrowLeft";
  return nullptr;
}
