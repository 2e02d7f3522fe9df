/*
 * Turns typed text into a SkyObject and a SkyObject back into a name. Typed text and stored names
 * are first reduced to one plain form, so they can be compared byte for byte. find_object then
 * tries one reading after another until one gives an object, and near_names ranks the stored names
 * by edit distance. The other way, object_name looks in the names table first and builds a
 * designation for a star that has no name there. Nothing here loads the names or star tables; they
 * are searched as they stand in memory.
 */
#include "display/object_lookup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sky/designations.h"
#include "sky/names.h"
#include "sky/planets.h"

namespace {

constexpr int plain_bytes = 64;  // a plain form: room for any name typed or stored, cut beyond

// Indexed by the same body number as body_names, so the two lists must keep the same order.
constexpr const char* english_body_names[body_count] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"};

// Other spellings of the Greek letters, besides the abbreviations and the Italian names.
struct LetterSpelling {
  const char* text;
  uint8_t letter;  // 1..24
};
// Spelled in lower case because greek_letter compares them directly with part of a plain form.
constexpr LetterSpelling other_letter_spellings[] = {
    {"alpha", 1}, {"the", 8}, {"teta", 8},     {"mu", 12},      {"my", 12}, {"nu", 13},     {"ny", 13},
    {"xi", 14},   {"ro", 17}, {"ypsilon", 20}, {"ipsilon", 20}, {"fi", 21}, {"omikron", 15}};

// A name as the lookups compare it: lower case, one space between words, no
// apostrophes or dots, no space at either end; cut to plain_bytes - 1.
void plain_form(const char* text, char out[plain_bytes]) {
  int n = 0;
  for (const char* c = text; *c && n < plain_bytes - 1; ++c) {
    if (*c == '\'' || *c == '.') continue;
    if (*c == ' ' || *c == '-' || *c == '\t') {
      // A run of blanks and hyphens leaves one space, and none at the start, where n is still 0: "
      // Rigil - Kent" becomes "rigil kent".
      if (n > 0 && out[n - 1] != ' ') out[n++] = ' ';
      continue;
    }
    // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    out[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  while (n > 0 && out[n - 1] == ' ') --n;
  out[n] = '\0';
}

// Only stored is reduced here; plain must already have been through plain_form, or capitals and
// hyphens in it would never match.
bool same_name(const char* plain, const char* stored) {
  char other[plain_bytes];
  plain_form(stored, other);
  return std::strcmp(plain, other) == 0;
}

// The -1 of a failed table search passes through as the index, whatever the kind; record_named
// tests for it.
SkyObject object(uint8_t kind, int index) { return {kind, static_cast<int16_t>(index)}; }

int constellation_of_anchor(int entry) {
  for (int c = 0; c < constellation_total; ++c)
    if (Constellations.anchor[c] == entry) return c;
  return -1;
}

int messier_of_entry(int entry) {
  for (int m = 0; m < messier_total; ++m)
    if (MessierObjects.entry[m] == entry) return m;
  return -1;
}

// The object a record of the names table stands for.
SkyObject object_of_record(int record) {
  const int entry = Names.entry[record];
  switch (Names.kind[record]) {
    case name_drawn_star:
    case name_other_star: return object(object_star, star_of_entry(entry));
    case name_constellation:
    case name_constellation_other: return object(object_constellation, constellation_of_anchor(entry));
    default: return object(object_messier, messier_of_entry(entry));
  }
}

SkyObject body_named(const char* plain) {
  for (int b = 0; b < body_count; ++b)
    if (same_name(plain, body_names[b]) || same_name(plain, english_body_names[b])) return object(object_body, b);
  return object(object_none, 0);
}

SkyObject record_named(const char* plain) {
  for (int i = 0; i < name_count; ++i) {
    if (!same_name(plain, Names.text[i])) continue;
    const SkyObject o = object_of_record(i);
    // A record whose entry is not found in its table is passed over, so a later record with the
    // same name can still answer.
    if (o.index >= 0) return o;
  }
  return object(object_none, 0);
}

int constellation_named(const char* plain) {
  for (int c = 0; c < constellation_total; ++c)
    if (same_name(plain, Constellations.abbreviation[c]) || same_name(plain, Constellations.genitive[c])) return c;
  return -1;
}

// A whole number that makes up all of text; -1 otherwise.
long whole_number(const char* text) {
  // strtol would accept leading blanks and a sign; asking for a digit first refuses them, and
  // empty text too.
  if (!std::isdigit(static_cast<unsigned char>(*text))) return -1;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // The limit also refuses numbers too long for strtol, which come back as the largest long.
  return *end == '\0' && n < 1000000 ? n : -1;
}

// "hip 27989", "hip27989".
SkyObject hipparcos_named(const char* plain) {
  if (std::strncmp(plain, "hip", 3) != 0) return object(object_none, 0);
  const char* digits = plain + 3;
  if (*digits == ' ') ++digits;
  const long hip = whole_number(digits);
  for (int s = 0; hip > 0 && s < star_count; ++s)
    if (Stars.hip[s] == static_cast<uint32_t>(hip)) return object(object_star, s);
  return object(object_none, 0);
}

// "m 31", "messier 31" (the table holds "M31").
SkyObject messier_numbered(const char* plain) {
  // The longer prefix is tested first, since "messier 31" also starts with m. For "m 31" the
  // digits start at the space, which is skipped, and 31 gives index 30. A word such as "mars"
  // leaves "ars", which is no number, so nothing is found.
  const char* digits = std::strncmp(plain, "messier ", 8) == 0 ? plain + 8 : plain[0] == 'm' ? plain + 1 : nullptr;
  if (!digits) return object(object_none, 0);
  if (*digits == ' ') ++digits;
  const long m = whole_number(digits);
  return m >= 1 && m <= messier_total ? object(object_messier, static_cast<int>(m - 1)) : object(object_none, 0);
}

// The Greek letter a word names, with any index written after it ("alf1"); 0 for none.
int greek_letter(const char* word, int length, int* index) {
  // Digits are cut from the end of the word: "alf1" has length 4, leaving letter_length 3 and
  // index 1. The word is not terminated at length, but atoi stops at the space after it. In "61"
  // no letters remain, so no spelling fits and the caller reads the word as a number.
  int letter_length = length;
  while (letter_length > 0 && std::isdigit(static_cast<unsigned char>(word[letter_length - 1]))) --letter_length;
  *index = letter_length < length ? std::atoi(word + letter_length) : 0;
  auto is = [&](const char* spelling) {
    return static_cast<int>(std::strlen(spelling)) == letter_length && std::strncmp(word, spelling, letter_length) == 0;
  };
  for (int l = 0; l < greek_letter_total; ++l)
    if (is(greek_abbreviations[l]) || is(greek_italian_names[l])) return l + 1;
  for (const LetterSpelling& s : other_letter_spellings)
    if (is(s.text)) return s.letter;
  return 0;
}

// The brightest star that the test picks in a constellation; -1 for none.
template <typename Test>
int brightest_star(int constellation, Test picks) {
  for (int s = 0; s < star_count; ++s)  // the stars come brightest first
    if (Stars.constellation[s] == constellation && picks(s)) return s;
  return -1;
}

// "alfa Orionis", "alf Ori", "alf1 Cen", "alfa 1 Centauri", "61 Cyg".
SkyObject designation_named(const char* plain) {
  const char* first_space = std::strchr(plain, ' ');
  if (!first_space) return object(object_none, 0);
  const int first_length = static_cast<int>(first_space - plain);
  const char* rest = first_space + 1;
  int index = 0;
  const int letter = greek_letter(plain, first_length, &index);
  // An index written apart: "alfa 1 Centauri".
  if (letter && index == 0 && std::isdigit(static_cast<unsigned char>(rest[0])) && rest[1] == ' ') {
    // Only a single digit followed by a space counts, so "alfa 1 centauri" gives index 1 and
    // leaves "centauri" as the constellation.
    index = rest[0] - '0';
    rest += 2;
  }
  const int constellation = constellation_named(rest);
  if (constellation < 0) return object(object_none, 0);
  int star = -1;
  if (letter) {
    // Without a typed index any star with the letter fits and the brightest is taken; with one,
    // the star's own index must agree.
    star = brightest_star(constellation, [&](int s) {
      return Stars.greek[s] == letter && (index == 0 || Stars.greek_index[s] == index);
    });
  } else {
    char number[plain_bytes];
    std::snprintf(number, sizeof number, "%.*s", first_length, plain);
    const long flamsteed = whole_number(number);
    // The test for a positive number keeps a word that is no number, or a typed 0, from matching
    // stars without a Flamsteed number, which hold 0.
    star = brightest_star(constellation, [&](int s) { return flamsteed > 0 && Stars.flamsteed[s] == flamsteed; });
  }
  return star >= 0 ? object(object_star, star) : object(object_none, 0);
}

// The edit distance between two plain forms, for the near names.
int edit_distance(const char* a, const char* b) {
  const int la = static_cast<int>(std::strlen(a)), lb = static_cast<int>(std::strlen(b));
  // One row of the usual table is enough: row[j] is the distance from the first i characters of a
  // to the first j of b, and diagonal saves the value of row[j - 1] before it was overwritten.
  // "rigl" and "rigel" come out at 1. Both texts must be plain forms, as their length limit is
  // what keeps the row large enough.
  int row[plain_bytes + 1];
  for (int j = 0; j <= lb; ++j) row[j] = j;
  for (int i = 1; i <= la; ++i) {
    int diagonal = row[0];
    row[0] = i;
    for (int j = 1; j <= lb; ++j) {
      const int above = row[j];
      const int substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min(std::min(above + 1, row[j - 1] + 1), substitution);
      diagonal = above;
    }
  }
  return row[lb];
}

}  // namespace

// The order decides which reading wins: bodies, names table, constellation abbreviations and
// genitives, then Hipparcos, Messier and star designations. Text that is empty once reduced, such
// as a lone dot, gives object_none.
SkyObject find_object(const char* text) {
  char plain[plain_bytes];
  plain_form(text, plain);
  if (plain[0] == '\0') return object(object_none, 0);
  SkyObject found = body_named(plain);
  if (found.kind == object_none) found = record_named(plain);
  if (found.kind == object_none) {
    const int c = constellation_named(plain);
    if (c >= 0) found = object(object_constellation, c);
  }
  if (found.kind == object_none) found = hipparcos_named(plain);
  if (found.kind == object_none) found = messier_numbered(plain);
  if (found.kind == object_none) found = designation_named(plain);
  return found;
}

// Fills names from the nearest on and returns how many were filled; the rest of the array is left
// untouched.
int near_names(const char* text, char names[near_name_total][object_name_bytes]) {
  char plain[plain_bytes];
  plain_form(text, plain);
  const int len = static_cast<int>(std::strlen(plain));
  // A third of the typed length, but at least 2: up to 8 characters allow 2 edits, 12 allow 4.
  const int farthest = len / 3 > 2 ? len / 3 : 2;
  int distance[near_name_total];
  int found = 0;
  auto consider = [&](const char* name) {
    char other[plain_bytes];
    plain_form(name, other);
    const int d = edit_distance(plain, other);
    if (d > farthest) return;
    // The same name can come from several lists, as when a body's Italian and English names agree,
    // and is kept once.
    for (int k = 0; k < found; ++k)
      if (same_name(other, names[k])) return;
    int at = found;
    if (found < near_name_total) {
      ++found;
    } else if (d < distance[near_name_total - 1]) {
      // The list is full, so the farthest name gives up its place; the shift below overwrites it.
      at = near_name_total - 1;
    } else {
      return;
    }
    // Nearer names first; of two as near, the one listed first.
    for (; at > 0 && distance[at - 1] > d; --at) {
      distance[at] = distance[at - 1];
      std::memcpy(names[at], names[at - 1], object_name_bytes);
    }
    distance[at] = d;
    std::snprintf(names[at], object_name_bytes, "%s", name);
  };
  for (int b = 0; b < body_count; ++b) {
    consider(body_names[b]);
    consider(english_body_names[b]);
  }
  for (int i = 0; i < name_count; ++i) consider(Names.text[i]);
  return found;
}

// The index must be valid for its kind, as it is used unchecked. A Messier object's common name
// goes before its name_messier record.
void object_name(const SkyObject& o, char name[object_name_bytes]) {
  name[0] = '\0';
  if (o.kind == object_body) {
    std::snprintf(name, object_name_bytes, "%s", body_names[o.index]);
    return;
  }
  if (o.kind == object_messier && messier_common_name(o.index)[0]) {
    std::snprintf(name, object_name_bytes, "%s", messier_common_name(o.index));
    return;
  }
  const int entry = object_entry(o);
  // Other kinds of record are not used here: a star recorded only as name_other_star is found by
  // that name but shown by its designation.
  const uint8_t wanted = o.kind == object_star            ? name_drawn_star
                         : o.kind == object_constellation ? name_constellation
                                                          : name_messier;
  for (int i = 0; i < name_count; ++i) {
    if (Names.entry[i] == entry && Names.kind[i] == wanted) {
      std::snprintf(name, object_name_bytes, "%s", Names.text[i]);
      return;
    }
  }
  if (o.kind == object_star) star_designation(o.index, name);
}

// Writes the forms that designation_named and hipparcos_named read, such as "alfa 1 Centauri".
// Letters count from 1, hence the - 1. A star outside any constellation has no genitive to look up
// and falls through to its HIP number.
void star_designation(int s, char name[object_name_bytes]) {
  const int c = Stars.constellation[s];
  const char* letter = Stars.greek[s] ? greek_italian_names[Stars.greek[s] - 1] : "";
  if (Stars.greek[s] && c != no_constellation && Stars.greek_index[s]) {
    std::snprintf(name, object_name_bytes, "%s %d %s", letter, Stars.greek_index[s], Constellations.genitive[c]);
  } else if (Stars.greek[s] && c != no_constellation) {
    std::snprintf(name, object_name_bytes, "%s %s", letter, Constellations.genitive[c]);
  } else if (Stars.flamsteed[s] && c != no_constellation) {
    std::snprintf(name, object_name_bytes, "%d %s", Stars.flamsteed[s], Constellations.genitive[c]);
  } else {
    std::snprintf(name, object_name_bytes, "HIP %u", static_cast<unsigned>(Stars.hip[s]));
  }
}

// Gives -1 for bodies, which have no catalogue entry, and for object_none.
int object_entry(const SkyObject& o) {
  switch (o.kind) {
    case object_star: return first_star_entry + o.index;
    case object_messier: return MessierObjects.entry[o.index];
    case object_constellation: return Constellations.anchor[o.index];
    default: return -1;
  }
}

// Undoes object_entry for stars and Messier objects only; a constellation's anchor never comes
// back as the constellation.
SkyObject object_of_entry(int entry) {
  const int star = star_of_entry(entry);
  if (star >= 0) return object(object_star, star);
  const int m = messier_of_entry(entry);
  return m >= 0 ? object(object_messier, m) : object(object_none, 0);
}

const char* messier_common_name(int messier) {
  for (int i = 0; i < name_count; ++i)
    if (Names.kind[i] == name_messier_common && Names.entry[i] == MessierObjects.entry[messier]) return Names.text[i];
  // Empty rather than null, so object_name can test the first character directly.
  return "";
}
