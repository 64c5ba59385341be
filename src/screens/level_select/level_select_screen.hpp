#pragma once
// The level select's widgets on screen 0: the campaign pages with their
// page switcher, the custom list, the level button templates, and the
// previewed map's information with its buttons.

#include <vector>

namespace gb {

class Button;
class GameObject;
class Label;
class MainMenu;
class Scene;
class ScrollView;
struct MenuLook;

struct LevelSelectWidgets {
  std::vector<GameObject*> campaignPages;  // each page's scroll view
  std::vector<GameObject*> pageContents;
  GameObject* customPage = nullptr;
  GameObject* customContent = nullptr;
  Label* campaignPageText = nullptr;
  Button *previousPage = nullptr, *nextPage = nullptr;

  GameObject* display3 = nullptr;
  Label *display3Title = nullptr, *display3Text1 = nullptr, *display3Text2 = nullptr, *display3Text3 = nullptr,
        *display3Text4 = nullptr, *display3Text5 = nullptr;
  GameObject* mapPicture = nullptr;
  GameObject *playCampaignField = nullptr, *playCustomField = nullptr;
  Button *playCampaign = nullptr, *backCampaign = nullptr, *skipCampaign = nullptr;
  Button *playCustom = nullptr, *editCustom = nullptr, *deleteCustom = nullptr, *backCustom = nullptr;

  GameObject *campaignButton = nullptr, *customButton = nullptr, *newMapButton = nullptr;
  GameObject *titleRow = nullptr, *noteRow = nullptr;

  // Where each list's view starts below the top of its group.
  static constexpr float kCampaignListTop = 160, kCustomListTop = 118;
  // The right column's parts while a map is previewed.
  static constexpr float kInformationHeight = 286, kCampaignFieldHeight = 140, kCustomFieldHeight = 210;
};

// The campaign pages and the custom list, into their groups of the middle column.
void BuildLevelLists(Scene& s, const MenuLook& look, GameObject* campaignGroup, GameObject* customGroup,
                     LevelSelectWidgets& out);
// The previewed map's panel and its buttons, into the right column.
void BuildMapInformation(Scene& s, const MenuLook& look, GameObject* rightPanel, LevelSelectWidgets& out);
// Once the menu controller exists: the buttons call it, and the fitters
// (which start after it) make the level buttons.
void ConnectLevelSelect(MainMenu& menu, const LevelSelectWidgets& w);

}  // namespace gb
