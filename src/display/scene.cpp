/*
 * Draws one frame from back to front: the panorama, the visible list through the projection, then
 * bodies and star names.
 */
#include "display/scene.h"

#include "display/bodies.h"
#include "display/horizon.h"
#include "display/objects.h"
#include "display/planes.h"
#include "display/projection.h"
#include "display/star_names.h"
#include "platform/graphics.h"
#include "sky/planets.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"

void draw_sky(int16_t azimuth, int16_t altitude) {
  reset_line_state();
  fill_view_frame(azimuth, altitude);
  cleardevice();
  if (altitude <= highest_horizon_view) {
    draw_horizon(azimuth, altitude);
    draw_compass_label(static_cast<uint16_t>(azimuth));
  } else {
    // Replaces an earlier frame's row, which placeable would otherwise still use to hide stars.
    horizon_row = no_horizon_row;
  }
  setcolor(line_colour);  // the constellation lines
  for (int i = 0; i < vis_count; ++i) {
    // A rejected vertex leaves LineState alone: with codes 1, 2, 3 and 2 rejected, no line joins 1
    // to 3.
    if (!project_object(VisibleList.altitude[i], VisibleList.azimuth[i])) continue;
    if (bright_mode) {
      draw_object_bright(screen_x, screen_y, VisibleList.object_code[i]);
    } else {
      draw_object(screen_x, screen_y, VisibleList.object_code[i]);
    }
  }
  if (planets_on) draw_bodies();
  if (star_names_on) draw_star_names();
}
