#include "sky/catalogue.h"

#include <cstdio>

#include "shell/shell.h"

CatalogueTable Catalogue;
int16_t catalogue_count = 0;

void load_catalogue() { std::fclose(stell_file); }
