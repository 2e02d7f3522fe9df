#include "requests/places/places.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/dos.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "state/message_text.h"
#include "state/name_folding.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"

namespace {

constexpr size_t most_near_spellings = 5;

// Whether one of the city's folded names is key.
bool has_key(const City& city, const std::string& key) {
  size_t start = 0;
  while (start <= city.keys.size()) {
    size_t end = city.keys.find('|', start);
    if (end == std::string::npos) end = city.keys.size();
    if (city.keys.compare(start, end - start, key) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The edits (insert, delete, change one byte) that turn a into b, or more
// than limit when that is all that matters.
size_t edit_distance(const std::string& a, const std::string& b, size_t limit) {
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    size_t best = row[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      best = std::min(best, row[j]);
    }
    if (best > limit) return limit + 1;
  }
  return row[b.size()];
}

// Which of the city's folded names comes nearest to key, and how near.
size_t nearest_key_distance(const City& city, const std::string& key, size_t limit) {
  size_t best = limit + 1;
  size_t start = 0;
  while (start <= city.keys.size()) {
    size_t end = city.keys.find('|', start);
    if (end == std::string::npos) end = city.keys.size();
    best = std::min(best, edit_distance(city.keys.substr(start, end - start), key, std::min(limit, best)));
    start = end + 1;
  }
  return best;
}

std::vector<std::string> near_spellings(const CityFile& file, const std::string& key) {
  const size_t limit = std::max<size_t>(2, key.size() / 3);
  std::vector<std::pair<size_t, size_t>> found;  // distance, city
  for (size_t i = 0; i < file.cities.size(); ++i) {
    const size_t d = nearest_key_distance(file.cities[i], key, limit);
    if (d <= limit) found.emplace_back(d, i);
  }
  std::stable_sort(found.begin(), found.end(), [](auto a, auto b) { return a.first < b.first; });
  std::vector<std::string> near;
  for (const auto& f : found) {
    const City& c = file.cities[f.second];
    const std::string shown = printable_excerpt((c.italian_name.empty() ? c.name : c.italian_name) + ", " + c.country);
    if (std::find(near.begin(), near.end(), shown) == near.end()) near.push_back(shown);
    if (near.size() == most_near_spellings) break;
  }
  return near;
}

// "NAME, CC": the name and the upper-case country; a bare name gives no country.
void split_query(const std::string& query, std::string* name, std::string* country) {
  const size_t comma = query.rfind(',');
  country->clear();
  *name = query;
  if (comma == std::string::npos) return;
  const std::string code = trimmed(query.substr(comma + 1));
  if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
      !std::isalpha(static_cast<unsigned char>(code[1])))
    return;
  *name = query.substr(0, comma);
  for (char c : code) country->push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

// The city file's bytes, read only when its size fits its count of cities:
// a huge file is refused before it fills the memory.
std::string read_city_bytes(bool* found, std::string* reason) {
  std::string bytes;
  std::FILE* f = open_regular_file(city_file_name);
  *found = f != nullptr;
  if (!f) return bytes;
  struct stat status {};
  const uint64_t size = fstat(fileno(f), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
  char buffer[65536];
  size_t n;
  while (bytes.size() < city_file_head_bytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes.append(buffer, n);
  *reason = city_file_size_problem(bytes, size);
  while (reason->empty() && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

std::string joined(const std::vector<std::string>& items, const char* between) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) text += (i ? between : "") + items[i];
  return text;
}

// The label of a place as it is typed back: its name and country.
std::string typed_name(const City& city) { return printable_excerpt(city.name + ", " + city.country); }

}  // namespace

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

CityAnswer find_city(const CityFile& file, const std::string& query, CityMatch* match, std::vector<std::string>* near) {
  std::string name, country;
  split_query(query, &name, &country);
  const std::string key = fold_name(name);
  *match = CityMatch{};
  near->clear();
  for (const City& c : file.cities) {
    if (!country.empty() && country != c.country) continue;
    if (key.empty() || !has_key(c, key)) continue;
    if (!match->city) {
      match->city = &c;
      continue;
    }
    ++match->namesakes;
    const std::string where = c.country;
    if (where != match->city->country &&
        std::find(match->other_countries.begin(), match->other_countries.end(), where) == match->other_countries.end())
      match->other_countries.push_back(where);
  }
  if (match->city) return CityAnswer::found;
  *near = near_spellings(file, key);
  return CityAnswer::unknown;
}

namespace {

// How a city is named to the user: "Parigi (Paris, FR)", or "Zürich, CH" when Italian has no name of its own.
std::string city_label(const City& city) {
  if (city.italian_name.empty() || city.italian_name == city.name) return typed_name(city);
  return printable_excerpt(city.italian_name) + " (" + typed_name(city) + ")";
}

}  // namespace

void dialog_angle(double degrees, long* whole, long* minutes) {
  const double target = degrees * 100.0;
  const long first = static_cast<long>(std::trunc(degrees));
  double best_error = 1e9;
  bool best_natural = false;
  // Tried nearest first, so that of equal errors the simplest text wins. The
  // row cannot take a minus sign on zero degrees, so a place just south of
  // the equator (or east of Greenwich) is typed with negative minutes.
  for (long d : {first, first - 1, first + 1}) {
    for (long k = 0; k <= 118; ++k) {
      const long m = k % 2 ? (k + 1) / 2 : -k / 2;
      // The place row reads the angle as the longitude of "0 0 d m".
      const int64_t angle = centidegrees_of(d, m);
      if (!place_row_takes(0, angle)) continue;
      const double error = std::fabs(static_cast<double>(angle) - target);
      const bool natural = m >= 0 && (d != 0 || degrees >= 0.0);
      // Of equal errors the usual form (minutes 0..59, the sign on the degrees) wins.
      if (error < best_error - 1e-9 || (std::fabs(error - best_error) <= 1e-9 && natural && !best_natural)) {
        best_natural = natural;
        best_error = error;
        *whole = d;
        *minutes = m;
      }
    }
  }
}

std::string place_row_text(int16_t lat, int16_t lon) {
  long lat_d = 0, lat_m = 0, lon_d = 0, lon_m = 0;
  dialog_angle(lat / 100.0, &lat_d, &lat_m);
  dialog_angle(lon / 100.0, &lon_d, &lon_m);
  return std::to_string(lat_d) + " " + std::to_string(lat_m) + " " + std::to_string(lon_d) + " " +
         std::to_string(lon_m);
}

CityTrouble look_up_city(const std::string& name, CityFile* file, CityChoice* choice, CityLookup* lookup) {
  *lookup = CityLookup{};
  bool found = false;
  const std::string bytes = read_city_bytes(&found, &lookup->reason);
  if (!found) return lookup->trouble = CityTrouble::file_missing;
  if (!lookup->reason.empty() || !read_city_file(bytes, file, &lookup->reason))
    return lookup->trouble = CityTrouble::file_damaged;
  if (find_city(*file, name, &lookup->match, &lookup->near) == CityAnswer::unknown)
    return lookup->trouble = CityTrouble::unknown_name;
  const City& city = *lookup->match.city;
  choice->city = &city;
  choice->zone = file->zones[city.zone];
  choice->place_text = place_row_text(city.latitude, city.longitude);
  lookup->label = city_label(city);
  int32_t seconds = 0;
  // An instant every zone file covers, whatever the clock says.
  constexpr int64_t year_2000_seconds = 946684800;
  if (!dos_zone_offset(choice->zone.c_str(), year_2000_seconds, &seconds))
    return lookup->trouble = CityTrouble::unknown_zone;
  return CityTrouble::none;
}

int choose_city(const char* program, const std::string& name, CityFile* file, CityChoice* choice) {
  CityLookup lookup;
  switch (look_up_city(name, file, choice, &lookup)) {
    case CityTrouble::file_missing:
      std::fprintf(stderr, "%s: --city: the city file %s is missing\n", program, city_file_name);
      return 1;
    case CityTrouble::file_damaged:
      std::fprintf(stderr, "%s: --city: the city file %s is damaged: %s\n", program, city_file_name,
                   lookup.reason.c_str());
      return 1;
    case CityTrouble::unknown_name: {
      const std::vector<std::string>& near = lookup.near;
      std::fprintf(stderr, "%s: --city: no city named '%s'%s%s%s\n", program, printable_excerpt(name).c_str(),
                   near.empty() ? "" : " (did you mean ", joined(near, "; ").c_str(), near.empty() ? "" : "?)");
      return 2;
    }
    case CityTrouble::unknown_zone:
      std::fprintf(stderr, "%s: --city: the system's zone files have no whole zone %s (is tzdata installed?)\n",
                   program, printable_excerpt(choice->zone).c_str());
      return 1;
    case CityTrouble::none: break;
  }
  const CityMatch& match = lookup.match;
  if (match.namesakes > 0) {
    std::string where = match.other_countries.empty() ? "" : "; others in " + joined(match.other_countries, ", ");
    std::fprintf(stderr,
                 "%s: --city: took %s, the most populous of %d places of that name%s; give 'NAME, CC' "
                 "for another\n",
                 program, lookup.label.c_str(), match.namesakes + 1, where.c_str());
  }
  return 0;
}
