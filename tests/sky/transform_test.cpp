// The horizontal transform: its steps, its paths and their boundaries, and the visible list.
#include "sky/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "astro/calendar.h"
#include "sky/catalogue.h"
#include "sky/float_formulas.h"
#include "sky/sky_pass.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "support/generated_tables.h"
#include "support/headless_run.h"

namespace {

// In centidegrees, 44.50 degrees north. The worked values, such as the sine term 22789 and the
// cosine term 23191, hold for this latitude alone.
constexpr int16_t example_latitude = 4450;

// The working values of one entry, step by step, as far as they are defined
// (below the horizon cut only up to s).
struct Steps {
  // h, ch's argument, and a_fixed are centidegrees; the sines and cosines are integers on a scale
  // where one is 32514.
  int16_t cos_hour, cos_dec, sin_dec, t, s, h, ch, q_raw, q, a_fixed;
};

// Repeats the fixed-point path with the same helpers, to expose the values that
// horizontal_position does not return. No latitude is passed, so set_latitude_terms must have run
// before.
Steps steps_of(int16_t dec, int16_t hour) {
  Steps w{};
  w.cos_hour = icos(hour);
  w.cos_dec = icos(dec);
  w.sin_dec = isin(dec);
  // The product needs 32 bits: in the first worked example 28158 times 30553 is about 860 million,
  // which fx_product scales back to 26458.
  w.t = fx_product(int32_t{w.cos_hour} * w.cos_dec);
  w.s = altitude_sine(w.sin_dec, w.t);
  // A dropped entry leaves h, ch, q and a_fixed at zero, so a search on those fields must not take
  // the zeros for real angles.
  if (w.s < 2100) return w;
  w.h = iasin(w.s);
  w.ch = icos(w.h);
  // With a zero ch, q_raw stays 0 and the nudge turns it into 2, so the later steps still have a
  // defined value.
  if (w.ch != 0) w.q_raw = azimuth_cosine(w.sin_dec, w.t, w.ch);
  w.q = nudge_from_zero(w.q_raw);
  w.a_fixed = iacos(w.q);
  return w;
}

// The angles count only when kept is 1. The azimuth is unsigned because it runs up to 35999,
// beyond what int16_t holds.
struct Position {
  int kept;
  int16_t altitude;
  uint16_t azimuth;
};

// Runs the real transform under the latitude terms set last. The zeros at the start keep the
// result defined whatever the transform leaves unwritten.
Position position_of(int16_t dec, int16_t hour) {
  Position p{0, 0, 0};
  p.kept = horizontal_position(dec, hour, &p.altitude, &p.azimuth);
  return p;
}

// The first (declination, hour angle) of a coarse sweep of the sky for which wanted holds.
bool find_entry(const std::function<bool(int16_t, int16_t, const Steps&)>& wanted, int16_t* dec, int16_t* hour) {
  // Declination goes down from the pole in steps of 17 while the hour angle takes every
  // centidegree from east to west, up to some 37 million trials. The fixed order makes the entry
  // found the same on each run.
  for (int d = 9000; d >= -8600; d -= 17) {
    for (int hh = -18000; hh <= 18000; ++hh) {
      Steps w = steps_of(static_cast<int16_t>(d), static_cast<int16_t>(hh));
      if (wanted(static_cast<int16_t>(d), static_cast<int16_t>(hh), w)) {
        *dec = static_cast<int16_t>(d);
        *hour = static_cast<int16_t>(hh);
        return true;
      }
    }
  }
  // Without a match dec and hour keep the caller's values, which is why the callers assert the
  // result before using them.
  return false;
}

// The test of s is needed besides that of h: an entry below the horizon cut has h = 0 and would
// pass h <= 8700 by itself.
bool fixed_point_region(const Steps& w) { return w.s >= 2100 && w.h <= 8700; }

// The arccosine gives only 0 to 18000, the eastern half; west of the meridian the angle is taken
// from a full turn, as 12478 becomes 23522. An hour angle of 0 counts as east.
uint16_t mirrored(int16_t a, int16_t hour) { return static_cast<uint16_t>(hour > 0 ? 36000 - a : a); }

// Several tests overwrite entries of the global sine and arcsine tables, so the tables are loaded
// afresh before each test and once more after it, for whatever runs next.
class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    load_generated_tables();
    set_latitude_terms(example_latitude);
  }
  void TearDown() override { load_generated_tables(); }
};

// ---- the worked examples ----

constexpr int not_given = std::numeric_limits<int>::min();

// The wanted values are int, not int16_t, so that not_given lies outside anything a step can
// produce and cannot be mistaken for a result.
struct ExampleCase {
  const char* name;
  int16_t dec, hour;
  int cos_hour, cos_dec, sin_dec, t, s, h, ch, q_raw, q, a_fixed;
  int altitude, azimuth;
};

void expect_step(const char* example, const char* step, int wanted, int got) {
  if (wanted != not_given) {
    EXPECT_EQ(got, wanted) << example << ": " << step;
  }
}

// The first two cases share every step, the cosine being even in the hour angle, and differ only
// in the mirroring. In the last, 1391 is below 1500, so the azimuth is the floating-point 34612
// and not the mirrored 34609.
TEST_F(TransformTest, WorkedExamplesStepByStep) {
  const int _ = not_given;
  const ExampleCase cases[] = {
      {"east of the meridian", 2000, -3000, 28158, 30553, 11120, 26458, 26664, 5509, 18607, -18545, -18547, _, 5509,
       12478},
      {"west of the meridian", 2000, 3000, 28158, 30553, 11120, 26458, 26664, 5509, 18607, -18545, -18547, _, 5509,
       23522},
      {"south on the meridian", -1000, 0, _, _, _, _, 18880, 3550, _, _, -32514, 18000, 3550, 18000},
      {"near the pole, fixed azimuth below 1500", 8000, 9000, _, _, _, _, _, 4364, _, _, _, 1391, 4364, 34612},
  };
  EXPECT_EQ(sin_latitude_x, 22789);
  EXPECT_EQ(cos_latitude_x, 23191);
  for (const ExampleCase& c : cases) {
    Steps w = steps_of(c.dec, c.hour);
    expect_step(c.name, "cH", c.cos_hour, w.cos_hour);
    expect_step(c.name, "c-delta", c.cos_dec, w.cos_dec);
    expect_step(c.name, "s-delta", c.sin_dec, w.sin_dec);
    expect_step(c.name, "T", c.t, w.t);
    expect_step(c.name, "s", c.s, w.s);
    expect_step(c.name, "h", c.h, w.h);
    expect_step(c.name, "ch", c.ch, w.ch);
    expect_step(c.name, "q before the nudge", c.q_raw, w.q_raw);
    expect_step(c.name, "q after the nudge", c.q, w.q);
    expect_step(c.name, "fixed azimuth", c.a_fixed, w.a_fixed);
    Position p = position_of(c.dec, c.hour);
    EXPECT_EQ(p.kept, 1) << c.name;
    EXPECT_EQ(p.altitude, c.altitude) << c.name << ": altitude";
    EXPECT_EQ(p.azimuth, c.azimuth) << c.name << ": azimuth";
  }
}

// ---- latitude terms, wraps, helpers ----

TEST(LatitudeTerms, RoundHalfAwayFromZero) {
  // At 44.50 degrees the cosine scales to about 23190.6 and must round to 23191, where truncation
  // would give 23190. The southern twin shows that negative sines round symmetrically.
  struct Case {
    const char* name;
    int16_t latitude;
    int sin_x, cos_x;
  } const cases[] = {
      {"equator", 0, 0, 32514},
      {"north pole", 9000, 32514, 0},
      {"south pole", -9000, -32514, 0},
      {"example place", 4450, 22789, 23191},
      {"its southern twin", -4450, -22789, 23191},
  };
  for (const Case& c : cases) {
    // The terms are globals and the last case's stay in force, so a test that needs a latitude has
    // to set its own, as TransformTest does.
    set_latitude_terms(c.latitude);
    EXPECT_EQ(sin_latitude_x, c.sin_x) << c.name;
    EXPECT_EQ(cos_latitude_x, c.cos_x) << c.name;
  }
}

// Longitude is positive to the west and is subtracted. Each result is folded by at most one turn
// and the limits themselves stay: 36000 is not reduced to 0, and both 18000 and -18000 are valid.
// Hence 0 - 65535 + 36000 leaves -29535.
TEST(Wraps, LocalSiderealTimeAndHourAngle) {
  struct Case {
    const char* name;
    int got, wanted;
  } const cases[] = {
      {"east longitude adds", local_sidereal_angle(0, -1220), 1220},
      {"past a turn wraps", local_sidereal_angle(35975, -1220), 1195},
      {"west longitude below zero wraps", local_sidereal_angle(0, 1220), 34780},
      {"exactly a turn stays", local_sidereal_angle(18000, -18000), 36000},
      {"hour angle across zero", hour_angle(100, 35999), 101},
      {"local time 36000 at right ascension 0", hour_angle(36000, 0), 0},
      {"half turn west stays", hour_angle(18000, 0), 18000},
      {"half turn east stays", hour_angle(0, 18000), -18000},
      {"just past half turn west", hour_angle(18001, 0), -17999},
      {"just past half turn east", hour_angle(0, 18001), 17999},
      {"damaged right ascension folds once", hour_angle(0, 65535), -29535},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.wanted) << c.name;
}

// The neighbours of one are the closest floats to it, so a tolerance in the comparison would show.
// Not a number ends as one with the sign of its sign bit.
TEST(ClampUnit, LimitsMagnitudesOfOneAndMore) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float x, wanted;
  } const cases[] = {
      {"1.5", 1.5f, 1.0f},
      {"just beyond -1", -1.0000001f, -1.0f},
      {"exactly 1", 1.0f, 1.0f},
      {"just below 1", 0.99999994f, 0.99999994f},
      {"-0.5", -0.5f, -0.5f},
      {"zero", 0.0f, 0.0f},
      {"huge", 3.0e38f, 1.0f},
      {"infinity", inf, 1.0f},
      {"minus infinity", -inf, -1.0f},
      {"not a number", nan, 1.0f},
      {"negative not a number", -nan, -1.0f},
  };
  for (const Case& c : cases) {
    float x = c.x;
    // The argument is changed in place, hence the copy of the constant case.
    clamp_unit(x);
    EXPECT_EQ(x, c.wanted) << c.name;
    // Equality holds between 0 and -0, so the sign is compared separately.
    EXPECT_EQ(std::signbit(x), std::signbit(c.wanted)) << c.name;
  }
}

// There is no dead zone around zero: 1e-30 already counts as positive.
TEST(SignOf, Examples) {
  EXPECT_EQ(sign_of(0.0f), 0.0f);
  EXPECT_EQ(sign_of(-0.0f), 0.0f);
  EXPECT_EQ(sign_of(-0.001f), -1.0f);
  EXPECT_EQ(sign_of(1e-30f), 1.0f);
  EXPECT_EQ(sign_of(5.0f), 1.0f);
}

// Zero has no direction of its own and goes to the positive side. The last case lands exactly on
// -32514, minus one on this scale.
TEST(NudgeFromZero, MovesTwoUnitsAway) {
  EXPECT_EQ(nudge_from_zero(0), 2);
  EXPECT_EQ(nudge_from_zero(1), 3);
  EXPECT_EQ(nudge_from_zero(-1), -3);
  EXPECT_EQ(nudge_from_zero(-32512), -32514);
}

// ---- path boundaries ----

TEST_F(TransformTest, HorizonCutKeepsSineOf2100AndDrops2099) {
  for (int16_t wanted_s : {int16_t{2100}, int16_t{2099}}) {
    int16_t dec = 0, hour = 0;
    ASSERT_TRUE(find_entry([&](int16_t, int16_t, const Steps& w) { return w.s == wanted_s; }, &dec, &hour));
    Position p = position_of(dec, hour);
    if (wanted_s == 2100) {
      EXPECT_EQ(p.kept, 1) << "s = 2100 at " << dec << ", " << hour;
      // 2100 / 32514 is 0.0646, the sine of about 3.70 degrees.
      EXPECT_EQ(p.altitude, 370);
    } else {
      EXPECT_EQ(p.kept, 0) << "s = 2099 at " << dec << ", " << hour;
    }
  }
}

// The generated arcsine table jumps from 8695 to 8702 across the zenith cut.
TEST_F(TransformTest, ZenithCutWithTheRealNeighbours) {
  int16_t dec = 0, hour = 0;
  // The bounds on a_fixed keep the entry clear of the meridian cut, so that the zenith cut alone
  // decides which azimuth comes out.
  ASSERT_TRUE(find_entry(
      [](int16_t, int16_t, const Steps& w) { return w.h == 8695 && w.a_fixed >= 1500 && w.a_fixed <= 16500; }, &dec,
      &hour));
  Steps w = steps_of(dec, hour);
  Position p = position_of(dec, hour);
  EXPECT_EQ(p.altitude, 8695);
  EXPECT_EQ(p.azimuth, mirrored(w.a_fixed, hour));

  // No bound on a_fixed is needed here, since above the zenith cut both the altitude and the
  // azimuth come from floating point.
  ASSERT_TRUE(find_entry([](int16_t, int16_t, const Steps& s) { return s.h == 8702; }, &dec, &hour));
  p = position_of(dec, hour);
  EXPECT_EQ(p.altitude, zenith_altitude(dec, hour));
  EXPECT_EQ(p.azimuth, float_azimuth(dec, hour));
}

// 8700 and 8701 are reached by patching the table entry that gives 8702.
TEST_F(TransformTest, ZenithCutAt8700And8701WithAPatchedTable) {
  int16_t dec = 0, hour = 0;
  ASSERT_TRUE(find_entry(
      [](int16_t d, int16_t hh, const Steps& w) {
        // The sweep reads the same table that is patched here, so the entry must be put back
        // before returning or later trials would be wrong. The steps are run again because a
        // changed h also changes ch, q and the azimuth.
        if (w.h != 8702) return false;
        int16_t saved = arcsine_table[(w.s + 1) >> 1];
        arcsine_table[(w.s + 1) >> 1] = 8700;
        Steps patched = steps_of(d, hh);
        arcsine_table[(w.s + 1) >> 1] = saved;
        uint16_t fixed = mirrored(patched.a_fixed, hh);
        // The two paths must give different results at the chosen entry; otherwise the checks
        // below could not tell which one was taken.
        return patched.a_fixed >= 1500 && patched.a_fixed <= 16500 && fixed != float_azimuth(d, hh) &&
               zenith_altitude(d, hh) != 8701;
      },
      &dec, &hour));
  // Two neighbouring sines share an entry: 26663 and 26664 both give 13332. The sine s does not
  // depend on the arcsine table, so the index stays right after patching.
  int entry = (steps_of(dec, hour).s + 1) >> 1;

  arcsine_table[entry] = 8700;
  Steps w = steps_of(dec, hour);
  Position p = position_of(dec, hour);
  EXPECT_EQ(p.altitude, 8700) << "h = 8700 stays in fixed point";
  EXPECT_EQ(p.azimuth, mirrored(w.a_fixed, hour));

  arcsine_table[entry] = 8701;
  p = position_of(dec, hour);
  EXPECT_EQ(p.altitude, zenith_altitude(dec, hour)) << "h = 8701 takes the near-zenith altitude";
  EXPECT_EQ(p.azimuth, float_azimuth(dec, hour));
}

// Fixed azimuths 1500 and 16500 are kept, 1499 and 16501 go to floating point.
TEST_F(TransformTest, MeridianCutAt1500And16500) {
  struct Case {
    int16_t a;
    bool fixed;
  } const cases[] = {{1500, true}, {1499, false}, {16500, true}, {16501, false}};
  for (const Case& c : cases) {
    for (bool west : {false, true}) {
      int16_t dec = 0, hour = 0;
      // Only entries where the fixed and the floating azimuth differ are of use, as equal values
      // would hide a cut off by one.
      ASSERT_TRUE(find_entry(
          [&](int16_t d, int16_t hh, const Steps& w) {
            return fixed_point_region(w) && w.a_fixed == c.a && (hh > 0) == west &&
                   float_azimuth(d, hh) != mirrored(c.a, hh);
          },
          &dec, &hour))
          << "a = " << c.a;
      Position p = position_of(dec, hour);
      // The cut applies to the azimuth before mirroring, so 1500 west of the meridian is kept and
      // comes out as 34500.
      uint16_t wanted = c.fixed ? mirrored(c.a, hour) : float_azimuth(dec, hour);
      EXPECT_EQ(p.azimuth, wanted) << "a = " << c.a << (west ? " west" : " east") << " at " << dec << ", " << hour;
    }
  }
}

// Zero arcsine entries make the fixed azimuth 9000: H = 0 keeps it, H = 1 mirrors it.
TEST_F(TransformTest, MirrorOnlyWestOfTheMeridian) {
  for (int16_t hour : {int16_t{0}, int16_t{1}}) {
    // The entry zeroed in the previous round has to be restored, or the steps below would start
    // from it.
    load_generated_tables();
    int16_t dec = 3000;
    Steps w = steps_of(dec, hour);
    ASSERT_TRUE(fixed_point_region(w));
    int entry = std::abs(w.q) >> 1;
    // The altitude is looked up in the same table; a shared entry would zero the altitude as well
    // and spoil the check of h.
    ASSERT_NE(entry, (w.s + 1) >> 1);
    // Unpatched, this entry stands near the south at about 18000, beyond 16500. The azimuth of
    // 9000 brings it inside the fixed range, where mirroring can be seen.
    arcsine_table[entry] = 0;
    Position p = position_of(dec, hour);
    EXPECT_EQ(p.altitude, w.h);
    EXPECT_EQ(p.azimuth, hour == 0 ? 9000 : 27000) << "H = " << hour;
  }
}

TEST_F(TransformTest, FloatingAzimuthOnTheMeridian) {
  EXPECT_EQ(float_azimuth(-1000, 0), 18000) << "south of the zenith";
  EXPECT_EQ(float_azimuth(8000, 0), 0) << "north of the zenith";
  // Half a turn from the meridian, declination 80 stands 10 degrees under the pole, at altitude
  // 34.5, and still due north.
  EXPECT_EQ(float_azimuth(8000, 18000), 0) << "below the pole";
}

// A value just west of north truncates to 0 rather than wrapping to 36000.
TEST_F(TransformTest, FloatingAzimuthJustWestOfNorthTruncatesToZero) {
  // On the equator the pole lies on the horizon, and near it a small hour angle moves the azimuth
  // by only about 0.18 of itself: 2 gives -0.35, which truncates to 0, and 6 gives -1.06, which
  // becomes -1 and then 35999.
  set_latitude_terms(0);
  EXPECT_EQ(float_azimuth(8000, 2), 0) << "-0.35 centidegrees";
  EXPECT_EQ(float_azimuth(8000, 6), 35999) << "-1.06 centidegrees";
}

// Only a damaged sine table can make the cosine of the altitude zero; the entry
// then takes the floating-point azimuth instead of dividing by it.
TEST_F(TransformTest, ZeroAltitudeCosineTakesTheFloatingAzimuth) {
  ASSERT_EQ(iasin(altitude_sine(isin(2000), fx_product(int32_t{icos(-3000)} * icos(2000)))), 5509);
  // This is the entry that icos(5509) reads. The declination and hour angle use other entries, so
  // the altitude still comes out as 5509.
  sine_table[9000 - 5509] = 0;
  Position p = position_of(2000, -3000);
  EXPECT_EQ(p.kept, 1);
  EXPECT_EQ(p.altitude, 5509);
  EXPECT_EQ(p.azimuth, float_azimuth(2000, -3000));
}

// ---- the visible list ----

void fill_catalogue(int count, const std::function<void(int, int16_t*, uint16_t*, uint8_t*)>& entry) {
  // Writes straight into the global catalogue, so count must not exceed catalogue_entries.
  catalogue_count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    entry(i, &Catalogue.declination[i], &Catalogue.right_ascension[i], &Catalogue.object_code[i]);
  }
}

// compute_sky takes its instant and place from globals, all set here. The latitude is the one the
// base class gave to the terms, so position_of and the pass agree.
class ComputeSkyTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    time_zone = 0;
    julian_day = 2451545.0;
    jd_to_calendar(julian_day);  // Greenwich sidereal time 28075
    latitude = example_latitude;
    longitude = -1220;
  }
  // Longitude -1220 is east and adds: 29295, below a full turn, so no wrap is involved.
  static constexpr uint16_t local_time = 28075 + 1220;
};

TEST_F(ComputeSkyTest, StoresTheLocalSiderealTime) {
  // The sidereal time has to be stored even when there is no entry to place.
  catalogue_count = 0;
  compute_sky(-9000, 9000);
  EXPECT_EQ(static_cast<uint16_t>(local_sidereal_time), local_time);
  EXPECT_EQ(vis_count, 0);
}

TEST_F(ComputeSkyTest, ListHoldsTheKeptEntriesInCatalogueOrder) {
  // The strides share no factor with 18001 and 36000, so no declination or right ascension
  // repeats. Object codes do repeat after 256 entries, which is why the angles are compared too.
  fill_catalogue(2000, [](int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
    *dec = static_cast<int16_t>((i * 193) % 18001 - 9000);
    *ra = static_cast<uint16_t>((i * 1637) % 36000);
    *code = static_cast<uint8_t>(i);
  });
  compute_sky(-9000, 9000);
  int n = 0;
  for (int i = 0; i < catalogue_count; ++i) {
    Position p = position_of(Catalogue.declination[i], hour_angle(local_time, Catalogue.right_ascension[i]));
    // A dropped entry does not advance n, which keeps the two lists in step.
    if (!p.kept) continue;
    ASSERT_LT(n, vis_count);
    EXPECT_EQ(VisibleList.altitude[n], p.altitude) << "entry " << i;
    EXPECT_EQ(VisibleList.azimuth[n], p.azimuth) << "entry " << i;
    EXPECT_EQ(VisibleList.object_code[n], Catalogue.object_code[i]) << "entry " << i;
    ++n;
  }
  EXPECT_EQ(vis_count, n);
  // Guards against a pass that agrees only because it keeps next to nothing.
  EXPECT_GT(n, 500);
}

TEST_F(ComputeSkyTest, DeclinationWindowIncludesBothBounds) {
  // Four entries that stand high in the sky; the window drops the outer two.
  const int16_t decs[] = {2999, 3000, 6000, 6001};
  // At hour angle 0 all four stand above 74 degrees, so nothing but the declination window can
  // drop one.
  fill_catalogue(4, [&](int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
    *dec = decs[i];
    *ra = local_time;
    *code = static_cast<uint8_t>(10 + i);
  });
  compute_sky(3000, 6000);
  ASSERT_EQ(vis_count, 2);
  EXPECT_EQ(VisibleList.object_code[0], 11);
  EXPECT_EQ(VisibleList.object_code[1], 12);
}

TEST_F(ComputeSkyTest, KeepsTheFirst4200WhenMoreQualify) {
  // Declinations run from 2450 to 6449 and hour angles from -99 to 100, all within about 20
  // degrees of the zenith, so every entry qualifies and list index i is catalogue index i.
  fill_catalogue(catalogue_entries, [](int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
    *dec = static_cast<int16_t>(example_latitude - 2000 + i % 4000);
    *ra = static_cast<uint16_t>(local_time - 100 + i % 200);
    *code = static_cast<uint8_t>(i % 251);
  });
  compute_sky(-9000, 9000);
  ASSERT_EQ(vis_count, 4200);
  for (int i = 0; i < vis_count; ++i) {
    Position p = position_of(Catalogue.declination[i], hour_angle(local_time, Catalogue.right_ascension[i]));
    ASSERT_EQ(p.kept, 1);
    ASSERT_EQ(VisibleList.object_code[i], i % 251) << "entry " << i;
    ASSERT_EQ(VisibleList.altitude[i], p.altitude) << "entry " << i;
  }
}

// Declinations beyond the poles and right ascensions of a turn or more only come
// from a damaged file; with the widest window they must still give sane values.
TEST_F(ComputeSkyTest, DamagedEntriesStayInsideTheTables) {
  // Steps of 8 from the lowest int16_t spread the entries over declinations far outside -9000 to
  // 9000 and right ascensions that can exceed 36000.
  fill_catalogue(catalogue_entries, [](int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
    *dec = static_cast<int16_t>(i * 8 - 32768);
    *ra = static_cast<uint16_t>(i * 8 + 3);
    *code = 0;
  });
  for (int16_t lat : {int16_t{-9000}, int16_t{0}, example_latitude, int16_t{9000}}) {
    latitude = lat;
    // The window is the whole range of int16_t, so it holds back none of the entries.
    compute_sky(-32768, 32767);
    ASSERT_GT(vis_count, 0);
    for (int i = 0; i < vis_count; ++i) {
      ASSERT_LE(std::abs(VisibleList.altitude[i]), 9000) << "latitude " << lat << ", entry " << i;
      ASSERT_LT(VisibleList.azimuth[i], 36000) << "latitude " << lat << ", entry " << i;
    }
  }
}

// Without "stav.dat" every sine reads as -1; the pass still ends normally.
TEST_F(ComputeSkyTest, MissingSineFileStillEndsNormally) {
  // The directory gets the arcsine file alone, and loading from it replaces the good tables from
  // SetUp; TearDown brings them back.
  ScratchDir dir;
  dir.add_data_files({"astav.dat"});
  EXPECT_EQ(load_tables_from(dir.path()), 0) << "a damaged table counts as not whole";
  fill_catalogue(catalogue_entries, [](int i, int16_t* dec, uint16_t* ra, uint8_t* code) {
    *dec = static_cast<int16_t>(i * 8 - 32768);
    *ra = static_cast<uint16_t>(i * 8 + 3);
    *code = 0;
  });
  compute_sky(-32768, 32767);
  // Only the capacity is checked, as no particular count is expected from such a table and an
  // empty list is acceptable.
  EXPECT_LE(vis_count, visible_capacity);
}

}  // namespace
