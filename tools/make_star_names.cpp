// Writes "nomi.dat", the names of catalogue entries, from the hand-written
// table of star names (tools/star-names/names.txt), the constellations and
// Messier objects of the star data extract, and the catalogue "stell.dat" the
// names point into.
//
// Each name is matched to its catalogue entry here:
//  - a star by its Hipparcos number in the extract; the catalogue ends with
//    the extract's brightest stars in the extract's order, so the star's
//    index follows from where that run begins, the run being found by the stars'
//    places;
//  - a constellation by its label anchor, the catalogue's last entry with the
//    constellation's label code;
//  - a Messier object by its place, the last code-14 entry there.
// The table's magnitudes are checked against the extract's, so that a
// mistyped Hipparcos number stops the generator instead of naming another star.
//
// The names people use for the same objects follow: the constellations' Latin
// names (from the extract) and their English and other Italian ones, and the
// Messier objects' common names (tools/object-names/), then the stars'
// designations, the constellations' abbreviations and genitives and the
// Messier objects' kinds (sky/designations.h). No name may stand for two
// objects: a clash stops the generator, except that a package's English name
// of a Messier object that is already a constellation's ("Andromeda") is left
// to the constellation.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/objects.h"
#include "file_bytes.h"
#include "sky/catalogue.h"
#include "sky/designations.h"
#include "sky/names.h"
#include "source_data.h"

namespace {

constexpr double magnitude_tolerance = 0.25;
// Every star of the extract this bright has a row of the table, named or not.
constexpr double complete_to_magnitude = 2.85;
const std::string no_name = "-";
constexpr uint8_t messier_code = brightest_star_code;

struct Entry {
  int16_t dec;
  uint16_t ra;
  uint8_t code;
};

struct Name {
  uint16_t entry;
  uint8_t kind;
  std::string text;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "make_star_names: %s\n", what.c_str());
  std::exit(1);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<Entry> read_catalogue(const std::string& path) {
  const std::string bytes = read_file(path);
  const size_t n = catalogue_entries;
  if (bytes.size() != 5 * n) fail(path + " is not a catalogue of " + std::to_string(n) + " entries");
  auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < n; ++i)
    entries.push_back({static_cast<int16_t>(word(2 * i)), word(2 * n + 2 * i), static_cast<uint8_t>(bytes[4 * n + i])});
  return entries;
}

int16_t dec_centidegrees(double dec) { return static_cast<int16_t>(std::lround(dec * 100.0)); }
uint16_t ra_centidegrees(double ra) {
  return static_cast<uint16_t>(std::lround(source_data::normal_ra(ra) * 100.0) % 36000);
}

bool holds(const Entry& e, const source_data::Point& p) {
  return e.dec == dec_centidegrees(p.dec) && e.ra == ra_centidegrees(p.ra);
}

// Where the run of the extract's stars begins: the catalogue's last entries
// are its first stars, in order, each at its place.
size_t star_run_start(const std::vector<Entry>& catalogue, const std::vector<source_data::Star>& stars) {
  for (size_t start = 0; start < catalogue.size(); ++start) {
    size_t k = 0;
    while (start + k < catalogue.size() && k < stars.size() && holds(catalogue[start + k], stars[k].at)) ++k;
    if (start + k == catalogue.size()) return start;
  }
  fail("the catalogue does not end with the extract's stars");
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

bool printable_name(const std::string& text) {
  if (text.empty() || text.size() >= static_cast<size_t>(name_text_bytes)) return false;
  for (char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

void add_name(std::vector<Name>& names, size_t entry, uint8_t kind, const std::string& text) {
  if (!printable_name(text)) fail("not a name that fits: '" + text + "'");
  names.push_back({static_cast<uint16_t>(entry), kind, text});
}

// A star of the extract to complete_to_magnitude that the table leaves out
// would be a bright star left unnamed unseen: the generator stops.
void check_complete(const std::vector<source_data::Star>& stars, const std::set<int>& rows) {
  for (const source_data::Star& star : stars) {
    if (star.magnitude <= complete_to_magnitude && !rows.count(star.id))
      fail("HIP " + std::to_string(star.id) + " (magnitude " + std::to_string(star.magnitude) +
           ") has no row: name it, or list it with \"-\" as a star the IAU has not named");
  }
}

// The hand-written table: HIP, magnitude, designation, IAU name or "-",
// Italian form or "-".
void add_star_names(const std::string& table, const std::vector<Entry>& catalogue,
                    const std::vector<source_data::Star>& stars, std::vector<Name>& names) {
  const size_t start = star_run_start(catalogue, stars);
  std::map<int, size_t> rank;
  for (size_t k = 0; start + k < catalogue.size(); ++k) rank[stars[k].id] = k;
  std::ifstream in(table);
  if (!in) fail("cannot read " + table);
  std::vector<Name> other;
  std::set<int> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = fields_of(line);
    if (f.size() != 5) fail("want 5 tab-separated fields: " + line);
    const int hip = std::atoi(f[0].c_str());
    auto found = rank.find(hip);
    if (found == rank.end()) fail("HIP " + f[0] + " (" + f[3] + ") is not among the catalogue's stars");
    const source_data::Star& star = stars[found->second];
    if (std::fabs(star.magnitude - std::atof(f[1].c_str())) > magnitude_tolerance)
      fail("HIP " + f[0] + " (" + f[3] + ") has magnitude " + std::to_string(star.magnitude) + ", not " + f[1]);
    if (!rows.insert(hip).second) fail("HIP " + f[0] + " has two rows");
    if (f[3] == no_name) continue;
    const size_t entry = start + found->second;
    const bool italian = f[4] != no_name;
    add_name(names, entry, name_drawn_star, italian ? f[4] : f[3]);
    if (italian) add_name(other, entry, name_other_star, f[3]);
  }
  check_complete(stars, rows);
  names.insert(names.end(), other.begin(), other.end());
}

// The last entry with code that satisfies also; fails when there is none.
template <typename Test>
size_t last_entry(const std::vector<Entry>& catalogue, uint8_t code, Test also, const std::string& what) {
  for (size_t i = catalogue.size(); i-- > 0;)
    if (catalogue[i].code == code && also(catalogue[i])) return i;
  fail("no catalogue entry for " + what);
}

void add_constellation_names(const std::vector<source_data::Constellation>& constellations,
                             const std::vector<Entry>& catalogue, std::vector<Name>& names) {
  const std::vector<int> numbers = source_data::label_numbers(constellations);
  std::vector<std::string> seen;
  for (size_t i = 0; i < constellations.size(); ++i) {
    const std::string& text = constellations[i].italian_name;
    bool repeated = false;
    for (const std::string& s : seen) repeated = repeated || s == text;
    if (repeated) continue;  // Serpens' two parts: the name aims at one label
    seen.push_back(text);
    const uint8_t code = static_cast<uint8_t>(first_label_code + numbers[i]);
    add_name(names,
             last_entry(
                 catalogue, code, [](const Entry&) { return true; }, text),
             name_constellation, text);
  }
}

void add_messier_names(const std::vector<source_data::Messier>& objects, const std::vector<Entry>& catalogue,
                       std::vector<Name>& names) {
  for (const source_data::Messier& m : objects) {
    auto at_place = [&](const Entry& e) { return holds(e, m.at); };
    add_name(names, last_entry(catalogue, messier_code, at_place, m.id), name_messier, m.id);
  }
}

// A name as a lookup compares it: lower case, one space between words, no apostrophes or dots.
std::string plain(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\'' || c == '.') continue;
    if (c == ' ' || c == '-') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The entry a name already stands for, or -1.
int named_entry(const std::vector<Name>& names, const std::string& text) {
  for (const Name& n : names)
    if (plain(n.text) == plain(text)) return n.entry;
  return -1;
}

// Adds another name of entry: once, and never one that stands for another object.
void add_other_name(std::vector<Name>& names, size_t entry, uint8_t kind, const std::string& text) {
  const int there = named_entry(names, text);
  if (there == static_cast<int>(entry)) return;
  if (there >= 0) fail("'" + text + "' names two objects");
  add_name(names, entry, kind, text);
}

// The Latin names as the extract writes them, in plain ASCII ("Boötes").
std::string ascii_latin(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\xc3\xb6") == 0) {
      out += 'o';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> listed(const std::string& field) {
  std::vector<std::string> items;
  if (field == "-") return items;
  std::string item;
  std::istringstream in(field);
  while (std::getline(in, item, ';')) items.push_back(item);
  return items;
}

// The rows of a hand-written table, each of fields tab-separated fields.
std::vector<std::vector<std::string>> table_rows(const std::string& path, size_t fields) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    rows.push_back(fields_of(line));
    if (rows.back().size() != fields) fail(path + ": want " + std::to_string(fields) + " fields: " + line);
  }
  return rows;
}

struct ConstellationRow {
  std::string abbreviation, genitive;
  size_t anchor;
};

// The hand-written constellation table, in the order of the constellations' numbers.
std::vector<ConstellationRow> add_constellation_other_names(const std::string& path,
                                                            const std::vector<source_data::Constellation>& features,
                                                            std::vector<Name>& names) {
  std::vector<ConstellationRow> rows;
  for (const std::vector<std::string>& f : table_rows(path, 4)) {
    int anchor = -1;
    for (const source_data::Constellation& c : features)
      if (c.id == f[0] && anchor < 0) anchor = named_entry(names, c.italian_name);
    if (anchor < 0) fail("no constellation " + f[0]);
    for (const source_data::Constellation& c : features)
      if (c.id == f[0]) add_other_name(names, anchor, name_constellation_other, ascii_latin(c.latin_name));
    for (const std::string& n : listed(f[2])) add_other_name(names, anchor, name_constellation_other, n);
    for (const std::string& n : listed(f[3])) add_other_name(names, anchor, name_constellation_other, n);
    if (f[0].size() >= static_cast<size_t>(abbreviation_bytes) || f[1].size() >= static_cast<size_t>(genitive_bytes))
      fail("too long: " + f[0] + " " + f[1]);
    rows.push_back({f[0], f[1], static_cast<size_t>(anchor)});
  }
  if (rows.size() != static_cast<size_t>(constellation_total)) fail(path + ": want 88 constellations");
  return rows;
}

// The Messier objects' common names: the table's Italian ones first, then the
// package's English one, then the table's.
void add_messier_common_names(const std::string& path, const std::vector<source_data::MessierDetails>& details,
                              std::vector<Name>& names) {
  std::map<std::string, std::vector<std::string>> italian, english;
  for (const std::vector<std::string>& f : table_rows(path, 3)) {
    italian[f[0]] = listed(f[1]);
    english[f[0]] = listed(f[2]);
  }
  for (const source_data::MessierDetails& m : details) {
    const size_t entry = static_cast<size_t>(named_entry(names, m.id));
    for (const std::string& n : italian[m.id]) add_other_name(names, entry, name_messier_common, n);
    const int there = m.english_name.empty() ? -1 : named_entry(names, m.english_name);
    if (!m.english_name.empty() && (there < 0 || there == static_cast<int>(entry)))
      add_other_name(names, entry, name_messier_common, m.english_name);
    for (const std::string& n : english[m.id]) add_other_name(names, entry, name_messier_common, n);
  }
}

uint8_t messier_kind(const std::string& kind) {
  static const std::map<std::string, uint8_t> kinds = {
      {"gc", messier_globular}, {"oc", messier_open},       {"s", messier_galaxy},   {"e", messier_galaxy},
      {"i", messier_galaxy},    {"pn", messier_planetary},  {"sfr", messier_nebula}, {"rn", messier_nebula},
      {"snr", messier_remnant}, {"pos", messier_star_group}};
  auto k = kinds.find(kind);
  if (k == kinds.end()) fail("unknown Messier kind " + kind);
  return k->second;
}

int16_t hundredths(double magnitude) { return static_cast<int16_t>(std::lround(magnitude * 100.0)); }

void append_long(std::vector<uint8_t>& bytes, uint32_t value) {
  append_word(bytes, static_cast<uint16_t>(value & 0xFFFF));
  append_word(bytes, static_cast<uint16_t>(value >> 16));
}

void append_text(std::vector<uint8_t>& bytes, const std::string& text, int field) {
  for (int i = 0; i < field; ++i)
    bytes.push_back(i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : 0);
}

int greek_number(const std::string& letter) {
  for (int i = 0; i < greek_letter_total; ++i)
    if (letter == greek_abbreviations[i]) return i + 1;
  fail("not a Greek letter: " + letter);
}

// The stars of the catalogue's run, in its order, with their designations.
void append_stars(std::vector<uint8_t>& bytes, const std::vector<Entry>& catalogue,
                  const std::vector<source_data::Star>& stars,
                  const std::vector<source_data::Designation>& designations,
                  const std::vector<ConstellationRow>& constellations) {
  const size_t start = star_run_start(catalogue, stars);
  const size_t count = catalogue.size() - start;
  std::map<int, const source_data::Designation*> by_star;
  for (const source_data::Designation& d : designations) by_star[d.id] = &d;
  append_word(bytes, static_cast<uint16_t>(start));
  append_word(bytes, static_cast<uint16_t>(count));
  for (size_t k = 0; k < count; ++k) {
    append_long(bytes, static_cast<uint32_t>(stars[k].id));
    append_word(bytes, static_cast<uint16_t>(hundredths(stars[k].magnitude)));
    auto d = by_star.find(stars[k].id);
    uint8_t number = no_constellation;
    if (d != by_star.end()) {
      for (size_t c = 0; c < constellations.size(); ++c)
        if (constellations[c].abbreviation == d->second->constellation) number = static_cast<uint8_t>(c);
      if (number == no_constellation) fail("unknown constellation " + d->second->constellation);
      if (d->second->flamsteed > 255 || d->second->letter_index > 9) fail("designation out of range");
    }
    const bool has = d != by_star.end();
    bytes.push_back(has && !d->second->letter.empty() ? static_cast<uint8_t>(greek_number(d->second->letter)) : 0);
    bytes.push_back(has ? static_cast<uint8_t>(d->second->letter_index) : 0);
    bytes.push_back(has ? static_cast<uint8_t>(d->second->flamsteed) : 0);
    bytes.push_back(number);
  }
}

void append_constellations(std::vector<uint8_t>& bytes, const std::vector<ConstellationRow>& rows) {
  for (const ConstellationRow& r : rows) {
    append_word(bytes, static_cast<uint16_t>(r.anchor));
    append_text(bytes, r.abbreviation, abbreviation_bytes);
    append_text(bytes, r.genitive, genitive_bytes);
  }
}

void append_messier(std::vector<uint8_t>& bytes, const std::vector<source_data::MessierDetails>& details,
                    const std::vector<Name>& names) {
  if (details.size() != static_cast<size_t>(messier_total)) fail("want 110 Messier objects");
  for (const source_data::MessierDetails& m : details) {
    append_word(bytes, static_cast<uint16_t>(named_entry(names, m.id)));
    bytes.push_back(messier_kind(m.kind));
    append_word(bytes, static_cast<uint16_t>(std::lround(m.magnitude * 10.0)));
  }
}

std::vector<uint8_t> name_records(const std::vector<Name>& names) {
  if (names.size() > static_cast<size_t>(name_capacity)) fail("too many names: " + std::to_string(names.size()));
  std::vector<uint8_t> bytes;
  append_word(bytes, static_cast<uint16_t>(names.size()));
  for (const Name& n : names) {
    append_word(bytes, static_cast<uint16_t>(n.entry));
    bytes.push_back(n.kind);
    for (int i = 0; i < name_text_bytes; ++i)
      bytes.push_back(i < static_cast<int>(n.text.size()) ? static_cast<uint8_t>(n.text[i]) : 0);
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: make_star_names SOURCE_DATA_DIR NAMES_TABLE OBJECT_NAMES_DIR CATALOGUE OUTPUT_FILE\n");
    return 2;
  }
  const std::string dir = argv[1], object_names = argv[3];
  const std::vector<Entry> catalogue = read_catalogue(argv[4]);
  const std::vector<source_data::Star> stars = source_data::read_stars(dir);
  const std::vector<source_data::Constellation> features = source_data::read_constellations(dir);
  const std::vector<source_data::MessierDetails> details = source_data::read_messier_details(dir);
  std::vector<Name> names;
  add_star_names(argv[2], catalogue, stars, names);
  add_constellation_names(features, catalogue, names);
  add_messier_names(source_data::read_messier(dir), catalogue, names);
  const std::vector<ConstellationRow> constellations =
      add_constellation_other_names(object_names + "/constellations.txt", features, names);
  add_messier_common_names(object_names + "/messier.txt", details, names);
  std::vector<uint8_t> bytes = name_records(names);
  append_stars(bytes, catalogue, stars, source_data::read_designations(dir), constellations);
  append_constellations(bytes, constellations);
  append_messier(bytes, details, names);
  if (!write_file_bytes(argv[5], bytes)) fail(std::string("cannot write ") + argv[5]);
  return 0;
}
