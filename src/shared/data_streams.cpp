/*
 * Holds the shared stream pointers and the first fault noted.
 */
#include "shared/data_streams.h"

std::FILE* stell_file = nullptr;
std::FILE* ori_file = nullptr;
std::FILE* nom_file = nullptr;

const char* faulty_data_file = nullptr;

void note_faulty_data_file(const char* name) {
  // Keeps the pointer, not a copy, so name must outlive it.
  if (!faulty_data_file) faulty_data_file = name;
}
