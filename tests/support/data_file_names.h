// The data files every start reads.
#pragma once
#include <array>

#include "data_files.h"

inline constexpr std::array<const char*, sky_data_file_count> data_file_names = std::to_array(sky_data_files);
