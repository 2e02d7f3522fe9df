// The three data files that start-up opens and the loaders read and close.
#pragma once
#include <cstdio>

// ---- data streams ----
extern std::FILE* stell_file;  // "stell.dat", read and closed by load_catalogue
extern std::FILE* ori_file;    // "ori.dat", read and closed by load_horizon_and_labels
extern std::FILE* nom_file;    // "nom.dat", likewise
