// The three data files that start-up opens and the loaders read and close.
#pragma once
#include <cstdio>

// ---- data streams ----
extern std::FILE* stell_file;  // "stell.dat", read and closed by load_catalogue
extern std::FILE* ori_file;    // "ori.dat", read and closed by load_horizon_and_labels
extern std::FILE* nom_file;    // "nom.dat", likewise

// ---- the data files' faults ----
extern const char* faulty_data_file;  // the first data file found missing or short at start-up, else nullptr

// Notes name as the faulty data file, unless one was noted before.
void note_faulty_data_file(const char* name);
