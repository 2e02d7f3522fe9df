/*
 * Parses the text tables of the star data into vectors of plain structs, one element per data line
 * and in file order. Each reader filters its file through data_lines, cuts a line with split,
 * checks the number of fields before indexing them and converts the numeric ones with to_number.
 * Bad input ends the process through fail, so a caller never sees a partial vector. The readers
 * share no state and can run in any order; label_numbers works on the constellations already read.
 */
#include "source_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace source_data {

namespace {

// The noreturn mark lets callers index fields or use a stream straight after a failed check
// without a branch of their own.
[[noreturn]] void fail(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "source data %s: %s\n", file.c_str(), what.c_str());
  std::exit(1);
}

// The lines of a file that are neither blank nor comments.
std::vector<std::string> data_lines(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail(path, "cannot be read");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// Adjacent separators give an empty field between them, but one trailing separator adds none:
// "a,,b" gives three fields, "a," gives one. The exact counts the readers ask for therefore reject
// doubled spaces.
std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, sep)) fields.push_back(field);
  return fields;
}

double to_number(const std::string& path, const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The end pointer must reach the terminator, so "12x" fails. Empty text needs its own test,
  // because there the end pointer is already at the terminator and the value would pass as 0.
  if (text.empty() || *end != '\0') fail(path, "not a number: '" + text + "'");
  return v;
}

}  // namespace

std::vector<Star> read_stars(const std::string& dir) {
  std::string path = dir + "/stars.txt";
  std::vector<Star> stars;
  for (const std::string& line : data_lines(path)) {
    std::vector<std::string> f = split(line, ' ');
    if (f.size() != 4) fail(path, "want 4 fields: " + line);
    stars.push_back({static_cast<int>(to_number(path, f[0])),
                     {to_number(path, f[1]), to_number(path, f[2])},
                     to_number(path, f[3])});
  }
  return stars;
}

std::vector<Polyline> read_polylines(const std::string& dir) {
  std::string path = dir + "/lines.txt";
  std::vector<Polyline> polylines;
  for (const std::string& line : data_lines(path)) {
    std::vector<std::string> f = split(line, ' ');
    if (f.size() < 3) fail(path, "want an id and two vertices at least: " + line);
    Polyline p{f[0], {}};
    // Field 0 is the id, so vertices start at 1; the minimum of three fields guarantees at least
    // one segment.
    for (size_t i = 1; i < f.size(); ++i) {
      std::vector<std::string> xy = split(f[i], ',');
      if (xy.size() != 2) fail(path, "not a vertex: " + f[i]);
      p.vertices.push_back({to_number(path, xy[0]), to_number(path, xy[1])});
    }
    polylines.push_back(p);
  }
  return polylines;
}

std::vector<Constellation> read_constellations(const std::string& dir) {
  std::string path = dir + "/constellations.txt";
  std::vector<Constellation> constellations;
  for (const std::string& line : data_lines(path)) {
    std::vector<std::string> f = split(line, '\t');
    if (f.size() != 5) fail(path, "want 5 tab-separated fields: " + line);
    constellations.push_back({f[0], f[1], f[2], {to_number(path, f[3]), to_number(path, f[4])}});
  }
  return constellations;
}

std::vector<Messier> read_messier(const std::string& dir) {
  std::string path = dir + "/messier.txt";
  std::vector<Messier> objects;
  for (const std::string& line : data_lines(path)) {
    std::vector<std::string> f = split(line, ' ');
    if (f.size() != 3) fail(path, "want 3 fields: " + line);
    objects.push_back({f[0], {to_number(path, f[1]), to_number(path, f[2])}});
  }
  return objects;
}

std::vector<Designation> read_designations(const std::string& dir) {
  std::string path = dir + "/designations.txt";
  std::vector<Designation> designations;
  // A lone "-" marks an absent number and becomes 0; it has to be caught before to_number, which
  // would end the program on it.
  auto count = [&](const std::string& f) { return f == "-" ? 0 : static_cast<int>(to_number(path, f)); };
  for (const std::string& line : data_lines(path)) {
    std::vector<std::string> f = split(line, ' ');
    if (f.size() != 5) fail(path, "want 5 fields: " + line);
    designations.push_back(
        {static_cast<int>(to_number(path, f[0])), f[1] == "-" ? "" : f[1], count(f[2]), count(f[3]), f[4]});
  }
  return designations;
}

std::vector<MessierDetails> read_messier_details(const std::string& dir) {
  std::string path = dir + "/messier-details.txt";
  std::vector<MessierDetails> objects;
  for (const std::string& line : data_lines(path)) {
    std::vector<std::string> f = split(line, '\t');
    if (f.size() != 4) fail(path, "want 4 tab-separated fields: " + line);
    // The count read so far fixes the next id: with two objects stored, only "M3" is accepted. A
    // gap, duplicate or swap fails, so index i always holds M(i+1).
    if (f[0] != "M" + std::to_string(objects.size() + 1)) fail(path, "not in order: " + line);
    objects.push_back({f[0], f[1], to_number(path, f[2]), f[3] == "-" ? "" : f[3]});
  }
  return objects;
}

std::vector<int> label_numbers(const std::vector<Constellation>& constellations) {
  std::vector<int> numbers;
  std::vector<std::string> ids;
  for (const Constellation& c : constellations) {
    auto known = std::find(ids.begin(), ids.end(), c.id);
    // For a new id, find returns the end, whose offset is the next free number; this must be taken
    // before the push_back. Ids And, Ser, Ser, UMa give 0, 1, 1, 2.
    numbers.push_back(static_cast<int>(known - ids.begin()));
    if (known == ids.end()) ids.push_back(c.id);
  }
  return numbers;
}

// Adds one turn at most, so -90 becomes 270, while 360 stays 360.
double normal_ra(double ra) { return ra < 0 ? ra + 360.0 : ra; }

}  // namespace source_data
