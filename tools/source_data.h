// Readers of the star data extract in tools/source-data: the stars, the
// constellation figures, the constellations with their label positions and
// the Messier objects. Angles are degrees as the extract gives them; a
// negative right ascension stands for 360 plus it.
#pragma once
#include <string>
#include <vector>

namespace source_data {

struct Point {
  double ra;   // degrees, as in the extract (-180..360)
  double dec;  // degrees, -90..90
};

struct Star {
  int id;  // Hipparcos number
  Point at;
  double magnitude;
};

struct Polyline {
  std::string constellation;  // its id, such as "Ori"
  std::vector<Point> vertices;
};

struct Constellation {
  std::string id;            // such as "UMa"; Serpens' two parts share "Ser"
  std::string latin_name;    // such as "Ursa Major", "Serpens Caput"
  std::string italian_name;  // such as "Orsa Maggiore"
  Point label_at;            // where the name belongs
};

struct Messier {
  std::string id;  // "M1".."M110"
  Point at;
};

struct Designation {
  int id;                     // Hipparcos number
  std::string letter;         // Greek letter abbreviated ("alf"), "" for none
  int letter_index;           // 0 for none
  int flamsteed;              // 0 for none
  std::string constellation;  // IAU abbreviation
};

struct MessierDetails {
  std::string id;    // "M1".."M110"
  std::string kind;  // the package's: gc, oc, s, e, i, pn, sfr, rn, snr, pos
  double magnitude;
  std::string english_name;  // "" for none
};

// Each reader takes the folder of the extract and fails with a message on
// standard error and exit status 1 when its file is missing or malformed.
std::vector<Star> read_stars(const std::string& dir);                    // brightest first
std::vector<Polyline> read_polylines(const std::string& dir);            // in the source's order
std::vector<Constellation> read_constellations(const std::string& dir);  // 89 features
std::vector<Messier> read_messier(const std::string& dir);
std::vector<Designation> read_designations(const std::string& dir);
std::vector<MessierDetails> read_messier_details(const std::string& dir);  // M1..M110 in order

// The 88 name labels in alphabetical order of the Latin names (the order of
// the source): one per constellation id, Serpens' two parts sharing one.
// Returns the index of each constellation feature's label, parallel to
// read_constellations.
std::vector<int> label_numbers(const std::vector<Constellation>& constellations);

// Right ascension in 0..360 degrees.
double normal_ra(double ra);

}  // namespace source_data
