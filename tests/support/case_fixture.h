// A fixture for tests that run a table of cases on shared program state:
// every case starts from start_case(), the first one through SetUp and each
// later one by calling it at the top of the loop.
#pragma once
#include <gtest/gtest.h>

class CaseFixture : public ::testing::Test {
 protected:
  void SetUp() override { start_case(); }
  // Puts back the screen and the state every case of the suite starts from.
  virtual void start_case() = 0;
};
