/*
 * Defines the shared stream handles, null until a file is opened.
 */
#include "shared/data_streams.h"

std::FILE* stell_file = nullptr;
std::FILE* ori_file = nullptr;
std::FILE* nom_file = nullptr;
