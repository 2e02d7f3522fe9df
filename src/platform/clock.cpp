#include <ctime>

#include "platform/host.h"

void system_local_date(int* year, int* month, int* day) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  *year = local.tm_year + 1900;
  *month = local.tm_mon + 1;
  *day = local.tm_mday;
}
