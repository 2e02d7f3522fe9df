// Loading the trigonometry tables for the sky tests: load_trig_tables reads
// "stav.dat" and "astav.dat" from the current folder.
#pragma once
#include <filesystem>
#include <string>

#include "sky/trig.h"

// Runs load_trig_tables with dir as the current folder.
inline void load_tables_from(const std::string& dir) {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  load_trig_tables();
  std::filesystem::current_path(previous);
}

// The tables as the build generates them.
inline void load_generated_tables() { load_tables_from(VORQ_DATA_DIR); }
