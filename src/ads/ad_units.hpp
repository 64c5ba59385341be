#pragma once
// The two ad units the game asks its network for, one for interstitials and
// one for rewarded videos. They are settings, read at start from ads.txt in
// the packaged data folder, never written into the code:
//
//   # one "key = value" a line
//   interstitial = <the interstitial ad unit>
//   rewarded = <the rewarded ad unit>
//
// A missing file or a missing unit leaves that unit empty, and every load
// for an empty unit fails (the game then leaves without an ad and offers no
// video), with a warning in the log.

#include <string>
#include <vector>

namespace gb {

class AppServices;

struct AdUnits {
  std::string interstitial;
  std::string rewarded;

  static constexpr const char* kFileName = "ads.txt";
  // Longer values, and values holding control characters or spaces, are
  // refused: an ad unit is one short word.
  static constexpr std::size_t kMaxLength = 120;

  // The units in `text`; `problems` collects what was refused and why.
  static AdUnits Parse(const std::string& text, std::vector<std::string>* problems = nullptr);
  // From the packaged data folder, with the problems logged as warnings.
  static AdUnits Load(AppServices& services);
};

}  // namespace gb
