// Loading data files for the tests: each loader reads its file from the
// current folder, so these run it with a given folder as the current one.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sky/catalogue.h"
#include "sky/trig.h"

// Runs load with dir as the current folder; returns what it returns.
template <typename Load>
[[nodiscard]] int load_in_folder(const std::string& dir, Load load) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const int whole = load();
  std::filesystem::current_path(previous);
  return whole;
}

// Runs load_trig_tables with dir as the current folder; returns what it returns.
[[nodiscard]] inline int load_tables_from(const std::string& dir) { return load_in_folder(dir, load_trig_tables); }

// The tables as the build generates them, which must be whole.
inline void load_generated_tables() {
  EXPECT_EQ(load_tables_from(VORQ_DATA_DIR), 1) << "the generated tables in " << VORQ_DATA_DIR << " are not whole";
}

// The catalogue as the build generates it, which must be whole.
inline void load_generated_catalogue() {
  EXPECT_EQ(load_in_folder(VORQ_DATA_DIR, load_catalogue), 1) << "the generated catalogue is not whole";
}
