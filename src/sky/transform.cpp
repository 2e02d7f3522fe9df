#include "sky/transform.h"

VisibleTable VisibleList;
int16_t vis_count = 0;

void compute_sky(int16_t, int16_t) {}
void clamp_unit(float&) {}
float sign_of(float) { return 0.0f; }
