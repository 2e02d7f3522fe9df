// The two ways other programs place a catalogue on the sky, measured against
// compute_sky on the same entries, instant and place. Each peer takes every
// catalogue entry, computes its altitude and azimuth and keeps those above the
// horizon cut of compute_sky; the declination window that spares compute_sky
// the entries that never rise is its own economy, not the peers'.
#pragma once
#include <cstdint>

// Results of the last pass of a peer, kept so that the work cannot be optimised away.
struct PeerResult {
  int count;            // entries above the horizon cut
  double altitude_sum;  // radians, summed over the kept entries
};

// A plain double-precision transform with the C library's sin, cos, asin and
// atan2, one entry after the other, as most programs do it.
PeerResult naive_transform(double julian_day_ut, int16_t latitude, int16_t longitude);

// ERFA: the star-independent astrometry once (eraApco13), then eraAtciq and
// eraAtioq per entry, as an astronomy library does it.
PeerResult erfa_transform(double julian_day_ut, int16_t latitude, int16_t longitude);
