/*
 * Turns a CityFile into bytes and back: a magic, the counted zones, then the counted cities, with
 * numbers low byte first and each text after a one-byte length. read_city_file and city_file_bytes
 * must keep the same field order and widths. city_file_size_problem walks only the head, to judge
 * a file's size by its city count. Reader remembers a failed read, so callers can test once after
 * several fields.
 */
#include "requests/places/city_file.h"

#include <cstdio>

namespace {

constexpr uint32_t most_cities = 1000000;
constexpr size_t smallest_city_bytes = 15;  // population, place, country, zone and three lengths
constexpr uint64_t largest_city_bytes = smallest_city_bytes + 3 * 255;  // and three texts of the longest

// Reads the file's fields in order; any read past the end marks it short.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool short_read() const { return short_; }
  bool at_end() const { return at_ == bytes_.size(); }
  size_t offset() const { return at_; }
  uint32_t unsigned_value(int size) {
    // at_ never passes the end, so this subtraction cannot wrap. A failed read moves at_ to the
    // end, which makes later reads of one byte or more fail too.
    if (bytes_.size() - at_ < static_cast<size_t>(size)) {
      short_ = true;
      at_ = bytes_.size();
      return 0;
    }
    uint32_t value = 0;
    // The cast through uint8_t keeps a byte above 0x7F from being sign-extended. Bytes 0x28 0x23
    // give 0x2328, or 9000.
    for (int k = 0; k < size; ++k) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + k])) << (8 * k);
    at_ += size;
    return value;
  }
  int16_t signed16() { return static_cast<int16_t>(unsigned_value(2)); }
  std::string text(size_t size) {
    if (bytes_.size() - at_ < size) {
      short_ = true;
      at_ = bytes_.size();
      return "";
    }
    std::string t = bytes_.substr(at_, size);
    at_ += size;
    return t;
  }
  std::string short_text() { return text(unsigned_value(1)); }

 private:
  // Held by reference: the string must outlive the Reader.
  const std::string& bytes_;
  size_t at_ = 0;
  bool short_ = false;
};

void put(std::string* out, uint32_t value, int size) {
  for (int k = 0; k < size; ++k) out->push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

// The text must be at most 255 bytes, the most its length byte can tell.
void put_short_text(std::string* out, const std::string& text) {
  put(out, static_cast<uint32_t>(text.size()), 1);
  *out += text;
}

bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }

// The zone is an index from 0 into the zone list. An empty italian_name is accepted.
bool sound_city(const City& c, size_t zones) {
  return c.latitude >= -9000 && c.latitude <= 9000 && c.longitude >= -18000 && c.longitude <= 18000 && c.zone < zones &&
         is_upper_letter(c.country[0]) && is_upper_letter(c.country[1]) && !c.name.empty() && !c.keys.empty();
}

}  // namespace

// On failure file may be left partly filled; reason is written only then.
bool read_city_file(const std::string& bytes, CityFile* file, std::string* reason) {
  *file = CityFile{};
  Reader in(bytes);
  if (in.text(sizeof city_file_magic) != std::string(city_file_magic, sizeof city_file_magic)) {
    *reason = "it is not a city file";
    return false;
  }
  const uint32_t zones = in.unsigned_value(2);
  // A cut file ends this loop early; the city count then reads as 0 and the last check reports the
  // cut.
  for (uint32_t z = 0; z < zones && !in.short_read(); ++z) file->zones.push_back(in.short_text());
  const uint32_t cities = in.unsigned_value(4);
  // Each city takes at least its fixed fields, so a count the bytes cannot hold is refused before any room is made.
  if (cities > most_cities || cities > bytes.size() / smallest_city_bytes) {
    *reason = "it counts more cities than it holds";
    return false;
  }
  file->cities.reserve(cities);
  for (uint32_t i = 0; i < cities && !in.short_read(); ++i) {
    City c{};
    c.population = in.unsigned_value(4);
    c.latitude = in.signed16();
    c.longitude = in.signed16();
    const std::string country = in.text(2);
    // A zero byte in the country ends the copy early, and sound_city then refuses the city.
    std::snprintf(c.country, sizeof c.country, "%s", country.c_str());
    c.zone = static_cast<uint16_t>(in.unsigned_value(2));
    c.name = in.short_text();
    c.italian_name = in.short_text();
    c.keys = in.short_text();
    // A city cut off midway has zero or empty fields, so it is left to the last check, which calls
    // it cut short rather than damaged.
    if (!in.short_read() && !sound_city(c, file->zones.size())) {
      *reason = "city " + std::to_string(i + 1) + " is damaged";
      return false;
    }
    file->cities.push_back(std::move(c));
  }
  if (in.short_read() || !in.at_end()) {
    *reason = in.short_read() ? "it is cut short" : "it has bytes after its last city";
    return false;
  }
  return true;
}

// The head must reach past the city count, or the file is called cut short.
std::string city_file_size_problem(const std::string& head, uint64_t size) {
  Reader in(head);
  if (in.text(sizeof city_file_magic) != std::string(city_file_magic, sizeof city_file_magic))
    return "it is not a city file";
  const uint32_t zones = in.unsigned_value(2);
  for (uint32_t z = 0; z < zones && !in.short_read(); ++z) in.short_text();
  const uint64_t cities = in.unsigned_value(4);
  if (in.short_read()) return "it is cut short";
  if (cities > most_cities) return "it counts more cities than it holds";
  // With the count ending at byte 100 and 2 cities, the limit is 100 + 2 * 780 = 1660 bytes.
  if (size > in.offset() + cities * largest_city_bytes) return "it holds more bytes than its cities can";
  return "";
}

std::string city_file_bytes(const CityFile& file) {
  std::string out(city_file_magic, sizeof city_file_magic);
  put(&out, static_cast<uint32_t>(file.zones.size()), 2);
  for (const std::string& z : file.zones) put_short_text(&out, z);
  put(&out, static_cast<uint32_t>(file.cities.size()), 4);
  for (const City& c : file.cities) {
    put(&out, c.population, 4);
    // The cast wraps a negative value, -9000 to 56536, and signed16 turns it back.
    put(&out, static_cast<uint16_t>(c.latitude), 2);
    put(&out, static_cast<uint16_t>(c.longitude), 2);
    out.append(c.country, 2);
    put(&out, c.zone, 2);
    put_short_text(&out, c.name);
    put_short_text(&out, c.italian_name);
    put_short_text(&out, c.keys);
  }
  return out;
}
