#include "display/projection.h"

#include "platform/graphics.h"

ViewFrameRecord ViewFrame;
int16_t screen_x = 0;
int16_t screen_y = 0;

void draw_sky(int16_t, int16_t) { cleardevice(); }
int project_object(int16_t, uint16_t) { return 0; }
