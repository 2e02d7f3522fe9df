#include "display/bodies.h"

#include <cmath>

#include "display/horizon.h"
#include "display/objects.h"
#include "display/planes.h"
#include "display/projection.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "sky/planets.h"
#include "sky/trig.h"
#include "state/sky_state.h"

namespace {

constexpr int16_t name_gap = 3;     // pixels between a body's edge and its name
constexpr int16_t name_rise = 4;    // the name's top lies this far above the body's centre
constexpr int16_t name_height = 8;  // rows the name's capitals and descenders take
constexpr float moon_radius = 2.5f;
// Pixels from a body's centre to its edge: the Sun's disc, the Moon's, a planet's glyph.
constexpr int16_t sun_half_width = 4;
constexpr int16_t moon_half_width = 2;
constexpr int16_t glyph_half_width = 1;

// 1 when the Moon's pixel dx to the right and dy below its centre is lit, else 0.
// The lit part is bounded by the limb on the Sun's side and by the terminator,
// a half ellipse whose half-width is the cosine of the phase angle.
int moon_pixel_lit(int dx, int dy) {
  float right = static_cast<float>(moon_sun_right) / trig_unit;
  float up = static_cast<float>(moon_sun_up) / trig_unit;
  float along = (static_cast<float>(dx) * right - static_cast<float>(dy) * up) / moon_radius;
  float across = (static_cast<float>(dx) * up + static_cast<float>(dy) * right) / moon_radius;
  float c = static_cast<float>(moon_cos_elongation) / trig_unit;
  return along > c * std::sqrt(std::fmax(0.0f, 1.0f - across * across)) ? 1 : 0;
}

// A disc of pixels round (x, y) where the sky shows; the Moon's are lit or
// dark by its phase, the Sun's all lit.
void draw_disc(int16_t x, int16_t y, int half_width, int radius_squared, bool phased) {
  for (int dy = -half_width; dy <= half_width; ++dy) {
    for (int dx = -half_width; dx <= half_width; ++dx) {
      if (dx * dx + dy * dy > radius_squared) continue;
      int16_t px = static_cast<int16_t>(x + dx), py = static_cast<int16_t>(y + dy);
      if (!placeable(px, py)) continue;
      putpixel(px, py, !phased || moon_pixel_lit(dx, dy) ? sunlit_colour : moon_dark_colour);
    }
  }
}

void draw_sun(int16_t x, int16_t y) { draw_disc(x, y, sun_half_width, sun_radius_squared, false); }

void draw_planet(int16_t x, int16_t y, uint8_t code) {
  draw_star_glyph(x, y, bright_mode ? BrightStarGlyphs[code] : StarGlyphs[code]);
}

// The name to the right of the body, only where it fits whole above the panorama.
void draw_name(int16_t x, int16_t y, int body) {
  int16_t half_width = body == body_sun ? sun_half_width : body == body_moon ? moon_half_width : glyph_half_width;
  int left = x + half_width + name_gap;
  int top = y - name_rise;
  if (top < 0 || top + name_height > horizon_row || left + textwidth(body_names[body]) > screen_width - 1) return;
  outtextxy(left, top, body_names[body]);
}

void draw_body(int body) {
  if (body == body_sun) {
    draw_sun(screen_x, screen_y);
  } else if (body == body_moon) {
    draw_moon(screen_x, screen_y);
  } else {
    draw_planet(screen_x, screen_y, Bodies.star_code[body]);
  }
}

// The Sun first and the Moon last, so that the Moon covers what lies behind it.
constexpr int drawing_order[body_count] = {body_sun, 2, 3, 4, 5, 6, body_moon};

}  // namespace

void draw_moon(int16_t x, int16_t y) { draw_disc(x, y, moon_half_width, moon_radius_squared, true); }

void draw_bodies() {
  int drawn[body_count] = {};
  int16_t xs[body_count] = {}, ys[body_count] = {};
  for (int body : drawing_order) {
    if (!Bodies.above[body] || !project_object(Bodies.altitude[body], Bodies.azimuth[body])) continue;
    draw_body(body);
    drawn[body] = 1;
    xs[body] = screen_x;
    ys[body] = screen_y;
  }
  int colour = getcolor();
  setcolor(label_colour);
  for (int body : drawing_order)
    if (drawn[body]) draw_name(xs[body], ys[body], body);
  setcolor(colour);
}
