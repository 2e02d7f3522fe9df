// compute_sky works in batches; its visible list must be that of the
// straightforward pass, entry after entry through horizontal_position, kept
// here as the reference. Each case sweeps many instants and places and
// compares a hash of every list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/sidereal.h"
#include "sky/catalogue.h"
#include "sky/float_formulas.h"
#include "sky/sky_pass.h"
#include "sky/transform.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "support/generated_tables.h"

namespace {

// The pass as it was written first: one entry after the other, stopping at a full list.
void reference_compute_sky(int16_t low, int16_t high) {
  compute_sidereal_time();
  jd_to_calendar(julian_day);
  uint16_t v = local_sidereal_angle(static_cast<uint16_t>(local_sidereal_time), longitude);
  local_sidereal_time = static_cast<int16_t>(v);
  vis_count = 0;
  set_latitude_terms(latitude);
  for (int i = 0; i < catalogue_count && vis_count < visible_capacity; ++i) {
    int16_t declination = Catalogue.declination[i];
    if (declination < low || declination > high) continue;
    int16_t hour = hour_angle(v, Catalogue.right_ascension[i]);
    int16_t altitude = 0;
    uint16_t azimuth = 0;
    if (horizontal_position(declination, hour, &altitude, &azimuth)) {
      VisibleList.altitude[vis_count] = altitude;
      VisibleList.azimuth[vis_count] = azimuth;
      VisibleList.object_code[vis_count] = Catalogue.object_code[i];
      ++vis_count;
    }
  }
}

// FNV-1a over the count, the local sidereal time and every entry.
uint64_t list_hash() {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](uint32_t word) {
    for (int b = 0; b < 4; ++b) {
      h ^= (word >> (8 * b)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  mix(static_cast<uint16_t>(vis_count));
  mix(static_cast<uint16_t>(local_sidereal_time));
  for (int i = 0; i < vis_count; ++i) {
    mix(static_cast<uint16_t>(VisibleList.altitude[i]) | uint32_t{VisibleList.azimuth[i]} << 16);
    mix(VisibleList.object_code[i]);
  }
  return h;
}

VisibleTable reference_list;

// The first entry where the two lists part, for the failure message.
std::string first_difference(int reference_count) {
  char text[160];
  for (int i = 0; i < reference_count && i < vis_count; ++i) {
    if (reference_list.altitude[i] != VisibleList.altitude[i] || reference_list.azimuth[i] != VisibleList.azimuth[i] ||
        reference_list.object_code[i] != VisibleList.object_code[i]) {
      std::snprintf(text, sizeof text, "entry %d: wanted %d %u %u, got %d %u %u", i, reference_list.altitude[i],
                    unsigned{reference_list.azimuth[i]}, unsigned{reference_list.object_code[i]},
                    VisibleList.altitude[i], unsigned{VisibleList.azimuth[i]}, unsigned{VisibleList.object_code[i]});
      return text;
    }
  }
  std::snprintf(text, sizeof text, "counts: wanted %d, got %d", reference_count, vis_count);
  return text;
}

struct SweepTotals {
  int passes = 0;
  int mismatches = 0;
  long entries = 0;
};

// The ways compute_sky can run on this machine: always the scalar one, the
// eight-lane one where the processor has it.
std::vector<bool> available_ways() {
  std::vector<bool> ways{false};
  choose_wide_vectors();
  if (use_wide_vectors) ways.push_back(true);
  return ways;
}

// The reference and every way of compute_sky at the current instant and
// place; a mismatch is reported once per case.
void compare_pass(const char* name, int16_t low, int16_t high, SweepTotals* totals) {
  static const std::vector<bool> ways = available_ways();
  reference_compute_sky(low, high);
  uint64_t wanted = list_hash();
  int reference_count = vis_count;
  std::memcpy(&reference_list, &VisibleList, sizeof reference_list);
  for (bool wide : ways) {
    use_wide_vectors = wide;
    std::memset(&VisibleList, 0x5A, sizeof VisibleList);
    compute_sky(low, high);
    uint64_t got = list_hash();
    ++totals->passes;
    totals->entries += vis_count;
    if (got == wanted) continue;
    if (totals->mismatches++ == 0) {
      ADD_FAILURE() << name << (wide ? " (eight lanes)" : " (scalar)") << ": julian_day " << julian_day << ", latitude "
                    << latitude << ", longitude " << longitude << ", window " << low << ".." << high << ": hash wanted "
                    << wanted << ", got " << got << "; " << first_difference(reference_count);
    }
  }
}

// Instants spread over a century at an uneven step, so the sidereal time
// takes many values; places from pole to pole in both hemispheres.
void sweep(const char* name, int instants, int places, bool program_window, SweepTotals* totals) {
  time_zone = 1;
  for (int p = 0; p < places; ++p) {
    latitude = static_cast<int16_t>(-9000 + (18000 * p) / (places - 1));
    longitude = static_cast<int16_t>((p * 7919) % 36001 - 18000);
    derive_declination_bounds();
    for (int k = 0; k < instants; ++k) {
      julian_day = 2433282.5 + k * 183.617 + p * 0.0413;
      jd_to_calendar(julian_day);  // the sidereal time takes the year from the last conversion
      int16_t low = program_window ? dec_min : int16_t{-32768};
      int16_t high = program_window ? dec_max : int16_t{32767};
      compare_pass(name, low, high, totals);
    }
  }
}

// A catalogue whose entries spread evenly over the sphere, in a scrambled order.
void spread_over_the_sphere(int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
  *dec = static_cast<int16_t>((i * 2207) % 18001 - 9000);
  *ra = static_cast<uint16_t>((i * 4409) % 36000);
  *code = static_cast<uint8_t>(i);
}

void fill_catalogue(const std::function<void(int, int16_t*, uint16_t*, uint8_t*)>& entry) {
  catalogue_count = catalogue_entries;
  for (int i = 0; i < catalogue_count; ++i) {
    entry(i, &Catalogue.declination[i], &Catalogue.right_ascension[i], &Catalogue.object_code[i]);
  }
}

class ComputeSkySweep : public ::testing::Test {
 protected:
  void SetUp() override { load_generated_tables(); }
  void TearDown() override { load_generated_tables(); }
};

TEST_F(ComputeSkySweep, RealCatalogueMatchesTheReference) {
  load_generated_catalogue();
  SweepTotals totals;
  sweep("real catalogue", 100, 25, true, &totals);
  sweep("real catalogue, widest window", 10, 25, false, &totals);
  EXPECT_EQ(totals.mismatches, 0) << "of " << totals.passes << " passes";
  EXPECT_GT(totals.entries, 1000L * totals.passes) << "the sweep must see full skies";
}

// Synthetic catalogues reach what the real one seldom does: every declination,
// the zenith and the meridian densely, entries beyond the poles and a turn,
// and more qualifying entries than the list holds.
TEST_F(ComputeSkySweep, SyntheticCataloguesMatchTheReference) {
  struct Case {
    const char* name;
    std::function<void(int, int16_t*, uint16_t*, uint8_t*)> entry;
  } const cases[] = {
      {"spread over the sphere", spread_over_the_sphere},
      {"every declination near one meridian",
       [](int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
         *dec = static_cast<int16_t>(i * 18000 / catalogue_entries - 9000);
         *ra = static_cast<uint16_t>((i % 61) * 3);
         *code = static_cast<uint8_t>(i * 7);
       }},
      {"damaged: whole 16-bit range",
       [](int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
         *dec = static_cast<int16_t>(i * 8 - 32768);
         *ra = static_cast<uint16_t>(i * 8 + 3);
         *code = static_cast<uint8_t>(i);
       }},
  };
  for (const Case& c : cases) {
    fill_catalogue(c.entry);
    SweepTotals totals;
    sweep(c.name, 12, 15, false, &totals);
    EXPECT_EQ(totals.mismatches, 0) << c.name << ": of " << totals.passes << " passes";
  }
}

// Damaged tables send entries down paths a sound table never takes (zero
// cosines of the altitude, altitudes beyond the zenith cut, wild arccosines).
TEST_F(ComputeSkySweep, DamagedTablesMatchTheReference) {
  fill_catalogue(spread_over_the_sphere);
  struct Case {
    const char* name;
    std::function<void()> damage;
  } const cases[] = {
      {"scrambled arcsine table",
       [] {
         for (int k = 0; k < arcsine_entries; ++k) arcsine_table[k] = static_cast<int16_t>((k * 40503) % 20011 - 1000);
       }},
      {"zero sines around the horizon",
       [] {
         for (int k = 8500; k <= 9000; ++k) sine_table[k] = 0;
       }},
      {"sine table of -1 (a missing file)",
       [] {
         for (int k = 0; k < sine_entries; ++k) sine_table[k] = -1;
       }},
  };
  for (const Case& c : cases) {
    load_generated_tables();
    c.damage();
    SweepTotals totals;
    sweep(c.name, 6, 11, false, &totals);
    EXPECT_EQ(totals.mismatches, 0) << c.name << ": of " << totals.passes << " passes";
  }
}

// The tables must give exactly what the C library gives for every 16-bit angle.
TEST(AngleTables, EqualTheCLibraryForEveryAngle) {
  int wrong = 0;
  for (int a = -32768; a <= 32767; ++a) {
    float r = static_cast<float>(a * static_cast<double>(1.7453299e-4f));
    double s = std::sin(static_cast<double>(r)), c = std::cos(static_cast<double>(r));
    int16_t angle = static_cast<int16_t>(a);
    if (angle_sine_of(angle) != s || angle_cosine_of(angle) != c) {
      if (wrong++ == 0)
        ADD_FAILURE() << "angle " << a << ": wanted " << s << " " << c << ", got " << angle_sine_of(angle) << " "
                      << angle_cosine_of(angle);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
