// Names compared the way people type them: without regard to case or
// accents, hyphens and apostrophes, with single spaces. The cities of --city
// and the names of the sky are looked up through it.
#pragma once
#include <string>

// The name folded: Latin letters to plain lower-case ones ("München" to
// "munchen", "Straße" to "strasse"), a hyphen or a run of blanks to one
// space, apostrophes and dots dropped, no space at either end. Every other
// code point is decomposed (NFD) and loses its nonspacing marks, the format
// characters (direction marks, zero-width spaces, the soft hyphen) are
// dropped, and letters of other scripts are put in lower case ("Ἀθῆναι" to
// "αθηναι"). A byte that is not UTF-8 stays as it is.
std::string fold_name(const std::string& name);
