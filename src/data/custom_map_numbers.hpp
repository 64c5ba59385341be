#pragma once
// Which number a new custom map takes. Maps are numbered 1 to N without a
// gap as long as the game alone moves them, and the new one is then N + 1;
// but a file removed by hand leaves a gap (files 1, 2 and 4), and N + 1
// would then name map 4, which a new map must never overwrite. So a new map
// takes the lowest number that has no file: the gap, or N + 1 without one.

namespace gb {

class AppServices;

// The lowest custom map number (1 or more) without a map file.
int NewCustomMapNumber(AppServices& services);
// The highest number among the custom map files (MapN.gsv), 0 without any.
int HighestCustomMapNumber(AppServices& services);

}  // namespace gb
