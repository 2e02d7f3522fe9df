// Reading the generated data files and the star data extract they are made
// from, for the tests of the generators' output.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A file as the build generated it.
inline std::string data_file(const std::string& name) { return read_bytes(std::string(VORQ_DATA_DIR) + "/" + name); }

inline std::string source_data_dir() { return std::string(VORQ_SOURCE_DIR) + "/tools/source-data"; }

// The generators are built next to the data folder, in the build's tools folder.
inline std::string generator_path(const std::string& name) { return std::string(VORQ_DATA_DIR) + "/../tools/" + name; }

// The fields of the extract file's lines that are neither blank nor comments.
inline std::vector<std::vector<std::string>> source_records(const std::string& name, char separator) {
  std::ifstream in(source_data_dir() + "/" + name);
  std::vector<std::vector<std::string>> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    std::string field;
    while (std::getline(split, field, separator)) fields.push_back(field);
    records.push_back(fields);
  }
  return records;
}

struct SkyPoint {
  double ra;   // degrees as the extract gives them (negative: 360 plus it)
  double dec;  // degrees
};

inline SkyPoint parse_point(const std::string& ra, const std::string& dec) { return {std::stod(ra), std::stod(dec)}; }

inline int16_t centi_dec(double dec) { return static_cast<int16_t>(std::lround(dec * 100.0)); }
inline uint16_t centi_ra(double ra) {
  long v = std::lround((ra < 0 ? ra + 360.0 : ra) * 100.0) % 36000;
  return static_cast<uint16_t>(v);
}

// One entry of "stell.dat".
struct CatalogueEntry {
  int16_t dec;
  uint16_t ra;
  uint8_t code;
};

constexpr int catalogue_size = 8173;

inline std::vector<CatalogueEntry> parse_catalogue(const std::string& bytes) {
  auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  std::vector<CatalogueEntry> entries;
  for (int i = 0; i < catalogue_size; ++i)
    entries.push_back({static_cast<int16_t>(word(2 * i)), word(2 * catalogue_size + 2 * i),
                       static_cast<uint8_t>(bytes[4 * catalogue_size + i])});
  return entries;
}

// Angle in degrees between two points given in degrees.
inline double separation(double ra1, double dec1, double ra2, double dec2) {
  const double r = M_PI / 180.0;
  double c =
      std::sin(dec1 * r) * std::sin(dec2 * r) + std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * r);
  return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / r;
}

// Runs a generator with its arguments; true when it exits with status 0.
inline bool run_generator(const std::string& command_line) {
  return std::system((command_line + " >/dev/null 2>&1").c_str()) == 0;
}
