// Writes the star catalogue "stell.dat" from the star data extract.
//
// 8173 entries, as 8173 declinations, then 8173 right ascensions (16-bit
// little-endian words, centidegrees rounded to the nearest), then 8173 object
// codes (one byte each). The entries, in this order:
//  1. every vertex of every constellation figure polyline, coded so that each
//     polyline is a run of codes going up by one (0..252) and each new polyline
//     starts with a code that does not continue the one before; where the
//     codes start again from 0, a lattice of breaker entries (code 254);
//  2. code-255 entries spread evenly over the sphere: the first one that a
//     frame draws ends its line section, and they are dense enough that every
//     frame draws one before any star or label;
//  3. the Messier objects, code 14;
//  4. the label anchors, code 101 + label number (Serpens has two);
//  5. the brightest stars, brightest first, as many as fill the catalogue,
//     with codes 0..12 by magnitude class.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "display/objects.h"
#include "file_bytes.h"
#include "label_font.h"
#include "sky/catalogue.h"
#include "source_data.h"

namespace {

constexpr int catalogue_size = catalogue_entries;
constexpr int last_vertex_code = 252;
constexpr uint8_t sentinel_code = 255;
constexpr uint8_t messier_code = brightest_star_code;

// A frame joins two drawn vertices whenever the second's code is one more
// than the first's, even when the vertices between them were not drawn. Codes
// only go up within a stretch of the line section, so that can only join
// vertices of different stretches: where the codes start again from 0, a
// lattice of breaker entries with code 254 lies between the stretches, and
// one of them is drawn in every frame. No vertex has code 253, so nothing
// joins a breaker, and nothing continues one, since 254 + 1 is 255.
constexpr uint8_t breaker_code = 254;

// The breakers and the code-255 entries each form a Fibonacci lattice of this
// many points: every point of the sphere lies within 20 degrees of one, while
// the region a frame accepts always holds a circle of some 26 degrees' radius
// above the horizon cut.
constexpr int lattice_points = 64;

// Across the screen one pixel is 58 fixed-point units of a unit sphere of
// 32514: about 0.102 degrees. Labels are 5 rows high, drawn down from their anchor.
const double degrees_per_pixel = std::asin(58.0 / 32514.0) * 180.0 / M_PI;
constexpr double label_half_height_pixels = 2.0;
// Near the poles a degree on the sky takes many degrees of right ascension;
// the anchor offset is bounded there.
constexpr double smallest_cos_dec = 0.1;

struct Entry {
  int16_t dec;  // centidegrees
  uint16_t ra;  // centidegrees, 0..35999
  uint8_t code;
};

int16_t dec_centidegrees(double dec) {
  long v = std::lround(dec * 100.0);
  return static_cast<int16_t>(std::clamp(v, -9000L, 9000L));
}

uint16_t ra_centidegrees(double ra) {
  long v = std::lround(source_data::normal_ra(ra) * 100.0) % 36000;
  if (v < 0) v += 36000;
  return static_cast<uint16_t>(v);
}

Entry entry_at(const source_data::Point& p, uint8_t code) {
  return {dec_centidegrees(p.dec), ra_centidegrees(p.ra), code};
}

void add_lattice(uint8_t code, std::vector<Entry>& out) {
  const double golden_angle = M_PI * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < lattice_points; ++i) {
    double z = 1.0 - (2.0 * i + 1.0) / lattice_points;
    double ra = std::fmod(i * golden_angle, 2.0 * M_PI) * 180.0 / M_PI;
    out.push_back(entry_at({ra, std::asin(z) * 180.0 / M_PI}, code));
  }
}

// Each polyline starts two codes above where the one before ended, leaving a
// gap that breaks the sequence; one that would pass the last vertex code
// starts a new stretch from 0, after the breakers.
bool add_line_section(const std::vector<source_data::Polyline>& polylines, std::vector<Entry>& out) {
  int last = -2;
  for (const source_data::Polyline& p : polylines) {
    int n = static_cast<int>(p.vertices.size());
    if (n > last_vertex_code + 1) {
      std::fprintf(stderr, "make_catalogue: a polyline of %s has %d vertices\n", p.constellation.c_str(), n);
      return false;
    }
    int code = last + 2;
    if (code + n - 1 > last_vertex_code) {
      add_lattice(breaker_code, out);
      code = 0;
    }
    for (const source_data::Point& v : p.vertices) out.push_back(entry_at(v, static_cast<uint8_t>(code++)));
    last = code - 1;
  }
  return true;
}

void add_messier(const std::vector<source_data::Messier>& objects, std::vector<Entry>& out) {
  for (const source_data::Messier& m : objects) out.push_back(entry_at(m.at, messier_code));
}

// A label is drawn to the right of its anchor; facing south that is westward.
// The anchor lies east of the label position by half the label's width and
// north of it by half its height, so the name sits centred on the constellation.
bool add_label_anchors(const std::vector<source_data::Constellation>& constellations, std::vector<Entry>& out) {
  std::vector<int> numbers = source_data::label_numbers(constellations);
  for (size_t i = 0; i < constellations.size(); ++i) {
    const source_data::Constellation& c = constellations[i];
    int width = label_font::text_width(label_font::label_text(c.id, c.italian_name));
    if (width < 1 || numbers[i] > 87) {
      std::fprintf(stderr, "make_catalogue: no label for %s\n", c.id.c_str());
      return false;
    }
    double half_width = width / 2.0 * degrees_per_pixel;
    double cos_dec = std::max(std::cos(c.label_at.dec * M_PI / 180.0), smallest_cos_dec);
    double dec = std::min(c.label_at.dec + label_half_height_pixels * degrees_per_pixel, 90.0);
    out.push_back(entry_at({source_data::normal_ra(c.label_at.ra) + half_width / cos_dec, dec},
                           static_cast<uint8_t>(first_label_code + numbers[i])));
  }
  return true;
}

bool add_stars(const std::vector<source_data::Star>& stars, std::vector<Entry>& out) {
  size_t room = catalogue_size - out.size();
  if (stars.size() < room) {
    std::fprintf(stderr, "make_catalogue: %zu stars for %zu places\n", stars.size(), room);
    return false;
  }
  for (size_t i = 0; i < room; ++i) out.push_back(entry_at(stars[i].at, magnitude_class(stars[i].magnitude)));
  return true;
}

bool write_catalogue(const std::string& path, const std::vector<Entry>& entries) {
  std::vector<uint8_t> bytes;
  for (const Entry& e : entries) append_word(bytes, static_cast<uint16_t>(e.dec));
  for (const Entry& e : entries) append_word(bytes, e.ra);
  for (const Entry& e : entries) bytes.push_back(e.code);
  return write_file_bytes(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_catalogue SOURCE_DATA_DIR OUTPUT_FILE\n");
    return 2;
  }
  std::string dir = argv[1];
  std::vector<Entry> entries;
  if (!add_line_section(source_data::read_polylines(dir), entries)) return 1;
  add_lattice(sentinel_code, entries);
  add_messier(source_data::read_messier(dir), entries);
  if (!add_label_anchors(source_data::read_constellations(dir), entries)) return 1;
  if (!add_stars(source_data::read_stars(dir), entries)) return 1;
  if (!write_catalogue(argv[2], entries)) {
    std::fprintf(stderr, "make_catalogue: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
