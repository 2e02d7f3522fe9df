// A page's address: its options read from the query, and the query of the sky shown.
#include <cstdio>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "display/star_names.h"
#include "platform/screen.h"
#include "requests/sky_link/sky_link_parts.h"
#include "sky/planets.h"
#include "state/numbers.h"
#include "state/sky_state.h"

namespace {

// A query's text with its escapes undone; a '%' without two hex digits stays as it is.
std::string url_decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const int high = c == '%' && i + 2 < text.size() ? hex_digit_value(text[i + 1]) : -1;
    const int low = high >= 0 ? hex_digit_value(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c == '+' ? ' ' : c;
    }
  }
  return out;
}

bool is_flag(const std::string& name) {
  for (const SkyFlag& flag : sky_flags) {
    if (name == flag.option + 2) return true;
  }
  return false;
}

// Whether the address has a name of the page's options: those of one sky.
bool is_address_name(const std::string& name) {
  if (is_flag(name)) return true;
  for (const char* n : {"date", "time", "zone", "place", "view", "city", "citta"}) {
    if (name == n) return true;
  }
  return false;
}

// A control character (a NUL, a line break) has no place in any value, and
// would cut or bend the text it is shown or read in.
bool has_control_character(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::string shown_pair(const std::string& pair) {
  static const char digits[] = "0123456789ABCDEF";
  std::string shown;
  for (char c : pair) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += '%';
      shown += digits[byte >> 4];
      shown += digits[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

bool address_options(const std::string& query, std::vector<AddressOption>* options, std::string* bad,
                     std::vector<std::string>* ignored) {
  options->clear();
  ignored->clear();
  size_t from = 0;
  while (from <= query.size()) {
    size_t to = query.find('&', from);
    if (to == std::string::npos) to = query.size();
    const std::string pair = url_decoded(query.substr(from, to - from));
    from = to + 1;
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    const std::string name = pair.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : pair.substr(equals + 1);
    if (!is_address_name(name)) {
      ignored->push_back(pair);
      continue;
    }
    if (has_control_character(pair)) {
      *bad = pair;
      return false;
    }
    if (is_flag(name)) {
      if (value != "0" && value != "1") {
        *bad = pair;
        return false;
      }
      if (value == "1") options->push_back({pair, "--" + name});
    } else {
      options->push_back({pair, "--" + name + "=" + value});
    }
  }
  return true;
}

std::string sky_address_query() {
  // The local time of the zone row's whole hours, which the link's zone converts back to this instant.
  const long local =
      minutes_of(LocalDate.year, LocalDate.month, LocalDate.day, LocalDate.hour, LocalDate.minute) - zone_extra_minutes;
  int16_t year, month, day;
  date_of_day_count(static_cast<int32_t>(local / 1440), &year, &month, &day);
  char text[160];
  std::snprintf(text, sizeof text, "date=%04d-%02d-%02d&time=%02d:%02d&zone=%d&place=%.2f,%.2f&view=%.2f,%.2f", year,
                month, day, static_cast<int>(local % 1440 / 60), static_cast<int>(local % 60), time_zone,
                latitude / 100.0, -longitude / 100.0, view_azimuth / 100.0, view_altitude / 100.0);
  std::string query = text;
  if (constellations_on) query += "&constellations=1";
  if (bright_mode == 0) query += "&plain=1";
  if (planets_on) query += "&planets=1";
  if (star_names_on) query += "&names=1";
  if (night_mode) query += "&night=1";
  return query;
}
