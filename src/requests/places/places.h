// Places by city name: the lookup of a name, and what --city makes of the
// city it finds (the place row's text, the zone).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "requests/places/city_file.h"

enum class CityAnswer { found, unknown };

struct CityMatch {
  const City* city = nullptr;
  int namesakes = 0;                         // other places of that name (in that country, when one was given)
  std::vector<std::string> other_countries;  // where the others are, most populous first, each once
};

// Finds "NAME" or "NAME, CC" (two-letter country code). A bare name takes the
// most populous place of the name. For an unknown name, near holds up to five
// near spellings ("Paris, FR"), nearest first.
CityAnswer find_city(const CityFile& file, const std::string& query, CityMatch* match, std::vector<std::string>* near);
// s without its leading and trailing blanks and tabs.
std::string trimmed(const std::string& s);
// The place row's text ("DEG MIN DEG MIN", longitude west positive) that gives
// the centidegrees nearest to latitude and longitude (centidegrees, west positive).
std::string place_row_text(int16_t latitude, int16_t longitude);
// The whole degrees and arc minutes that, typed in the place row, give the
// centidegrees nearest to degrees.
void dialog_angle(double degrees, long* whole, long* minutes);

// What --city found, ready for the session or a picture.
struct CityChoice {
  const City* city = nullptr;
  std::string zone;
  std::string place_text;  // the place row's text
};

// What stood in the way of a city, when anything did.
enum class CityTrouble { none, file_missing, file_damaged, unknown_name, unknown_zone };

// All that a look-up found out, for whoever tells it.
struct CityLookup {
  CityTrouble trouble = CityTrouble::none;
  std::string reason;             // file_damaged: what is wrong with the file
  std::vector<std::string> near;  // unknown_name: up to five near spellings, nearest first
  CityMatch match;                // the city found and its namesakes
  std::string label;              // the city found as it is named to the user: "Parigi (Paris, FR)"
};

// Reads the city file in the current folder and finds name, telling nothing:
// the choice, or what stood in the way.
CityTrouble look_up_city(const std::string& name, CityFile* file, CityChoice* choice, CityLookup* lookup);
// Reads the city file in the current folder and finds name, telling on
// standard error, after "PROGRAM: ", which of several places it took, or why
// it found none. Returns 0 with the choice, 1 when the file is missing or
// damaged or the system knows no such zone, 2 for an unknown name.
int choose_city(const char* program, const std::string& name, CityFile* file, CityChoice* choice);
