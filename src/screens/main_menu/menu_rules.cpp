#include "screens/main_menu/menu_rules.hpp"

#include <cmath>

namespace gb::menu {

int StatisticColourIndex(float ratio, bool reversed) {
  int level = 4;  // from the top of the scale
  if (ratio > 0.8f) level = 0;
  else if (ratio > 0.6f) level = 1;
  else if (ratio > 0.4f) level = 2;
  else if (ratio > 0.2f) level = 3;
  return reversed ? 4 - level : level;
}

std::string VolumePercent(float decibels) {
  return std::to_string(static_cast<int>(std::trunc(decibels)) + 80) + "%";
}

std::string ButtonSizePercent(float scale) {
  return std::to_string(static_cast<int>(std::trunc(scale * 100 + 1e-3f))) + "%";
}

float UsableButtonSize(float scale) { return scale < 0.5f ? 1.f : scale; }

std::string PageLabel(int page) {
  if (page <= 0) return "1 - 42";
  return std::to_string(page * 100) + " - " + std::to_string(page * 100 + 99);
}

int WrapPage(int page, int increment, int pageCount) {
  int p = page + increment;
  if (p == -1) p = pageCount - 1;
  if (p == pageCount) p = 0;
  // Only single steps come round; a longer jump stops at the end.
  return p < 0 ? 0 : (p >= pageCount ? pageCount - 1 : p);
}

}  // namespace gb::menu
