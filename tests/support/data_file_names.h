// The six data files the program reads, in the order start-up needs them.
#pragma once
#include <array>

inline constexpr std::array<const char*, 6> data_file_names = {"stell.dat", "stav.dat", "astav.dat",
                                                               "ori.dat",   "nom.dat",  "cpgfx.dat"};
