// The browser build carries no ERFA, so the page offers no --planets and
// the bodies are never placed there.
#include "sky/ephemeris.h"

int geocentric_positions(double, double[body_count][3]) { return 0; }
