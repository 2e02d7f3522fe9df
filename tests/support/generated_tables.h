// Loading the trigonometry tables for the sky tests: load_trig_tables reads
// "stav.dat" and "astav.dat" from the current folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sky/trig.h"

// Runs load_trig_tables with dir as the current folder; returns what it returns.
[[nodiscard]] inline int load_tables_from(const std::string& dir) {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  int whole = load_trig_tables();
  std::filesystem::current_path(previous);
  return whole;
}

// The tables as the build generates them, which must be whole.
inline void load_generated_tables() {
  EXPECT_EQ(load_tables_from(VORQ_DATA_DIR), 1) << "the generated tables in " << VORQ_DATA_DIR << " are not whole";
}
