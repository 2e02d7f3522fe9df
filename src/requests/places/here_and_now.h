// The session's options of place and time, which the window, the headless
// twin and the page take on their command lines alike.
#pragma once
#include <string>

// --city NAME for an interactive session: the place and the followed zone
// for start-up. Returns 0, or the status of choose_city.
int start_at_city(const char* program, const std::string& name);

// The session's options of place and time: --now (--adesso) and --city NAME
// (--citta NAME, --city=NAME).
struct HereAndNow {
  bool now = false;
  bool city_given = false;
  std::string city;  // "" with city_given: no city
};
// Takes the option at argv[*i] when it is one of them, moving *i past a
// separate value. Returns 1 when taken, 0 when it is none of them, and 2 (a
// line on standard error) when --city has no value.
int take_here_and_now_option(const char* program, int argc, char** argv, int* i, HereAndNow* options);
// Puts the options into the session's start. Returns 0, or the status of choose_city.
int start_here_and_now(const char* program, const HereAndNow& options);
