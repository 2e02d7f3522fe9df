// City names compared the way people type them: without regard to case or
// accents, hyphens and apostrophes, with single spaces.
#pragma once
#include <string>

// The name folded: Latin letters to plain lower-case ones ("München" to
// "munchen", "Straße" to "strasse"), a hyphen or a run of blanks to one
// space, apostrophes and dots dropped, no space at either end. Letters of
// other scripts stay as they are.
std::string fold_name(const std::string& name);
