// A city file of one place, Rome, for the cases that need a file of their own.
#pragma once
#include "requests/places/city_file.h"

inline CityFile small_city_file() {
  CityFile f;
  f.zones = {"Europe/Rome"};
  City c{};
  c.population = 100;
  c.latitude = 4189;
  c.longitude = -1251;
  c.country[0] = 'I';
  c.country[1] = 'T';
  c.name = "Rome";
  c.italian_name = "Roma";
  c.keys = "rome|roma";
  f.cities.push_back(c);
  return f;
}
