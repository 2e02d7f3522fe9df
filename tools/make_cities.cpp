// Makes the city file that --city reads, from GeoNames' cities of 15,000 or
// more people (cities15000.txt and countryInfo.txt, as Debian's
// libtimezonemap-data ships them), their names in Italian and in the
// languages of each country (the message catalogues of Debian's
// libgeonames-common, keyed by GeoNames id), the Italian names in common use
// beyond those (tools/city-names/italian.txt, each one of the place's own
// GeoNames names), and the zone links of the system's tzdata, which make
// every zone name the canonical one.
//   make_cities CITIES COUNTRY_INFO LOCALE_DIR TZDATA_ZI ITALIAN_NAMES OUTPUT
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "requests/places/city_file.h"
#include "state/name_folding.h"

namespace {

// Caps the local-language names tried for each city. add_key takes them last, so they get whatever
// room the other names leave in the key field.
constexpr size_t own_languages_per_country = 3;
constexpr size_t longest_field = 255;  // bytes of a name or of the folded names

// A city together with its GeoNames id. The id only breaks ties in the sort and is dropped when
// the cities move into the CityFile.
struct Source {
  City city;
  uint32_t id;
};

// Empty fields between separators are kept, so column numbers stay fixed. An empty line gives no
// fields at all.
std::vector<std::string> split(const std::string& line, char at) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, at)) fields.push_back(field);
  // getline yields nothing after a final separator, so the empty last field is added by hand:
  // "a,b," gives "a", "b" and "".
  if (!line.empty() && line.back() == at) fields.emplace_back();
  return fields;
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The inner cast to uint8_t keeps bytes of 0x80 and above from being sign-extended. at() throws
// when the four bytes run past the end, which main reports as an error. The bytes DE 12 04 95 give
// 0x950412de.
uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(b.at(at + k))) << (8 * k);
  return v;
}

// A compiled message catalogue (little-endian, as Debian builds them):
// original strings to translations.
std::map<std::string, std::string> read_catalogue(const std::string& path) {
  std::map<std::string, std::string> entries;
  std::ifstream probe(path);
  // A file that cannot be opened counts as a language without translations and gives an empty map,
  // whereas one that opens but is malformed throws.
  if (!probe) return entries;
  const std::string b = read_whole(path);
  if (b.size() < 20 || le32(b, 0) != 0x950412de) throw std::runtime_error(path + " is not a message catalogue");
  // The header gives the number of strings and the offsets of two parallel tables. Each table
  // entry takes 8 bytes, a length and then an offset, which is why substr takes its position from
  // the word at +4 and its length from the word at +0.
  const uint32_t count = le32(b, 8), originals = le32(b, 12), translations = le32(b, 16);
  for (uint32_t i = 0; i < count; ++i) {
    const std::string key = b.substr(le32(b, originals + 8 * i + 4), le32(b, originals + 8 * i));
    const std::string value = b.substr(le32(b, translations + 8 * i + 4), le32(b, translations + 8 * i));
    entries[key] = value;
  }
  return entries;
}

// The tab-separated records of a table, its empty lines and # comments left out.
std::vector<std::vector<std::string>> table_records(const std::string& path) {
  std::vector<std::vector<std::string>> records;
  std::istringstream in(read_whole(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') records.push_back(split(line, '\t'));
  }
  return records;
}

// The languages of each country, base codes only ("de-CH" is "de"), the first few.
std::map<std::string, std::vector<std::string>> read_country_languages(const std::string& path) {
  std::map<std::string, std::vector<std::string>> languages;
  for (const auto& f : table_records(path)) {
    if (f.size() < 16) continue;
    for (const std::string& code : split(f[15], ',')) {
      const std::string base = code.substr(0, code.find('-'));
      auto& list = languages[f[0]];
      if (!base.empty() && list.size() < own_languages_per_country &&
          std::find(list.begin(), list.end(), base) == list.end())
        list.push_back(base);
    }
  }
  return languages;
}

// The zones of tzdata and its links, each link to the zone it names.
struct Zones {
  std::set<std::string> canonical;
  std::map<std::string, std::string> links;
  std::string canonical_of(std::string name) const {
    // Follows a link to a link, up to four steps, so a cycle of links cannot loop for ever. A name
    // that does not end at a canonical zone gives an empty string, which main takes as a reason to
    // skip the city.
    for (int hops = 0; hops < 4 && !canonical.count(name); ++hops) {
      auto link = links.find(name);
      if (link == links.end()) break;
      name = link->second;
    }
    return canonical.count(name) ? name : "";
  }
};

Zones read_zones(const std::string& path) {
  Zones zones;
  std::istringstream in(read_whole(path));
  std::string line;
  while (std::getline(in, line)) {
    const auto f = split(line, ' ');
    if (f.size() >= 2 && f[0] == "Z") zones.canonical.insert(f[1]);
    // A link line has the target first and the alias second, so the map goes from alias to target.
    if (f.size() >= 3 && f[0] == "L") zones.links[f[2]] = f[1];
  }
  return zones;
}

// Adds a folded name to the keys unless it is there or would not fit.
void add_key(std::string* keys, const std::string& name) {
  // Keys are joined with '|', so a folded name that holds one is refused, as it would read as two
  // keys. A key that would take the list past longest_field is left out whole, though a shorter
  // one added later may still fit.
  const std::string key = fold_name(name);
  if (key.empty() || key.find('|') != std::string::npos) return;
  for (const std::string& k : split(*keys, '|')) {
    if (k == key) return;
  }
  const std::string longer = keys->empty() ? key : *keys + "|" + key;
  if (longer.size() <= longest_field) *keys = longer;
}

// Rounds to the nearest hundredth, so 9.18951 becomes 919. Even 180 degrees gives only 18000, well
// inside 16 bits.
int16_t centidegrees(double degrees) { return static_cast<int16_t>(std::lround(degrees * 100.0)); }

// The hand-written Italian names: GeoNames id to names.
std::map<std::string, std::vector<std::string>> read_italian_names(const std::string& path) {
  std::map<std::string, std::vector<std::string>> names;
  for (const auto& f : table_records(path)) {
    if (f.size() != 3 || f[1].empty()) throw std::runtime_error("want id, name and place: " + f[0]);
    names[f[0]].push_back(f[1]);
  }
  return names;
}

// Each hand-written name is one of the place's GeoNames names: a name that
// is not, or an id that names no place, stops the generator.
void add_italian_names(City* c, const std::vector<std::string>& fields,
                       std::map<std::string, std::vector<std::string>>* unused) {
  auto found = unused->find(fields[0]);
  if (found == unused->end()) return;
  const std::vector<std::string> own = split(fields[3], ',');
  for (const std::string& name : found->second) {
    if (name != fields[1] && std::find(own.begin(), own.end(), name) == own.end())
      throw std::runtime_error("'" + name + "' is not a GeoNames name of " + fields[1]);
    add_key(&c->keys, name);
  }
  unused->erase(found);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: make_cities CITIES COUNTRY_INFO LOCALE_DIR TZDATA_ZI ITALIAN_NAMES OUTPUT\n";
    return 2;
  }
  try {
    const auto languages = read_country_languages(argv[2]);
    const Zones zones = read_zones(argv[4]);
    auto italian_names = read_italian_names(argv[5]);
    const std::string locale_dir = argv[3];
    std::map<std::string, std::map<std::string, std::string>> catalogues;
    auto catalogue = [&](const std::string& language) -> const std::map<std::string, std::string>& {
      auto found = catalogues.find(language);
      if (found == catalogues.end())
        found = catalogues.emplace(language, read_catalogue(locale_dir + "/" + language + "/LC_MESSAGES/geonames.mo"))
                    .first;
      return found->second;
    };
    const auto& italian = catalogue("it");
    if (italian.empty()) throw std::runtime_error("no Italian catalogue in " + locale_dir);

    CityFile file;
    std::map<std::string, uint16_t> zone_numbers;
    std::vector<Source> sources;
    size_t without_zone = 0;
    std::istringstream in(read_whole(argv[1]));
    std::string line;
    while (std::getline(in, line)) {
      const auto f = split(line, '\t');
      if (f.size() < 18) throw std::runtime_error("a line of " + std::string(argv[1]) + " has too few fields");
      const std::string zone = zones.canonical_of(f[17]);
      if (zone.empty() || zone.size() >= 40 || f[8].size() != 2 || f[1].empty() || f[1].size() > longest_field) {
        ++without_zone;
        continue;
      }
      if (!zone_numbers.count(zone)) {
        zone_numbers[zone] = static_cast<uint16_t>(file.zones.size());
        file.zones.push_back(zone);
      }
      Source s{};
      s.id = static_cast<uint32_t>(std::stoul(f[0]));
      City& c = s.city;
      c.population = static_cast<uint32_t>(std::stoul(f[14].empty() ? "0" : f[14]));
      c.latitude = centidegrees(std::stod(f[4]));
      // The program counts longitude positive to the west.
      c.longitude = centidegrees(-std::stod(f[5]));
      c.country[0] = f[8][0];
      c.country[1] = f[8][1];
      c.zone = zone_numbers[zone];
      c.name = f[1];
      auto it_name = italian.find(f[0]);
      if (it_name != italian.end() && it_name->second != c.name && it_name->second.size() <= longest_field)
        c.italian_name = it_name->second;
      add_key(&c.keys, c.name);
      add_key(&c.keys, f[2]);
      add_key(&c.keys, c.italian_name);
      add_italian_names(&c, f, &italian_names);
      auto own = languages.find(f[8]);
      if (own != languages.end()) {
        for (const std::string& language : own->second) {
          const auto& names = catalogue(language);
          auto n = names.find(f[0]);
          if (n != names.end()) add_key(&c.keys, n->second);
        }
      }
      sources.push_back(std::move(s));
    }
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
      return a.city.population != b.city.population ? a.city.population > b.city.population : a.id < b.id;
    });
    if (!italian_names.empty())
      throw std::runtime_error("no place with GeoNames id " + italian_names.begin()->first + " for its Italian name");
    for (Source& s : sources) file.cities.push_back(std::move(s.city));
    std::ofstream out(argv[6], std::ios::binary);
    out << city_file_bytes(file);
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[6]);
    if (without_zone > 0) std::cerr << "make_cities: left out " << without_zone << " places with no zone known\n";
  } catch (const std::exception& e) {
    std::cerr << "make_cities: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
