// Loaded into vorq-headless (LD_PRELOAD) by the tests of the clock: time()
// answers the seconds since 1970 UT in FIXED_CLOCK_SECONDS, so a run starts
// at a chosen instant, however far from today.
#include <cstdlib>
#include <ctime>

extern "C" time_t time(time_t* out) {
  const char* text = std::getenv("FIXED_CLOCK_SECONDS");
  const time_t seconds = text ? static_cast<time_t>(std::strtoll(text, nullptr, 10)) : 0;
  if (out) *out = seconds;
  return seconds;
}
