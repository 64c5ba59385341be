/*
 * Deletes and imports custom map files, which are known by their number. Deleting removes one file
 * and shifts the higher ones down, rewriting the number stored in each map that decodes. Importing
 * clears a shared map's campaign and record data, limits its texts and writes it under a new
 * number. Both report failure through the return value and, when given, through `why`.
 */
#include "screens/level_select/custom_map_store.hpp"

#include "data/custom_map_numbers.hpp"
#include "data/map_format.hpp"
#include "data/text_limits.hpp"
#include "data/save_system.hpp"
#include "engine/app_services.hpp"

namespace gb {

bool DeleteCustomMap(AppServices& services, int number, std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  FileSystem& files = services.files();
  // Counted before the removal, so that the loop below still reaches the highest map.
  const int count = SaveSystem::CountCustomMaps(services);
  const std::string doomed = SaveSystem::MapReadPath(services, number, false);
  if (number < 1 || !files.Exists(doomed)) return fail("there is no custom map " + std::to_string(number));
  if (!files.Remove(doomed)) return fail("its file could not be removed");
  // Going upwards, each move frees the number the next one needs: deleting 2 of 4 moves 3 to 2,
  // then 4 to 3.
  for (int from = number + 1; from <= count; ++from) {
    const std::string source = SaveSystem::MapReadPath(services, from, false);
    const std::string target = SaveSystem::MapReadPath(services, from - 1, false);
    if (!files.Exists(source)) continue;
    auto bytes = files.ReadAll(source, MapFormat::kMaxFileBytes);
    auto map = bytes ? MapFormat::Decode(*bytes, nullptr) : std::nullopt;
    if (map) {
      map->mapID = from - 1;
      // The new file is written before the old one goes, so a failed write does not cost the
      // player the map.
      if (!files.WriteAtomic(target, map->Encode()) || !files.Remove(source))
        return fail("custom map " + std::to_string(from) + " could not be moved down");
    } else if (!files.Rename(source, target)) {
      // A file that does not read is moved as it is: it still shows as the
      // default map, and can still be mended by hand.
      return fail("custom map " + std::to_string(from) + " could not be moved down");
    }
  }
  return true;
}

int ImportSharedMap(AppServices& services, MapFormat map, std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return 0;
  };
  // Only sizes the editor makes: the board and the editor's layout count on them.
  auto editable = [](int32_t side) { return side >= 10 && side <= MapFormat::kMaxSize; };
  if (!editable(map.sizeX) || !editable(map.sizeY)) return fail("the map is not 10 to 24 cells on each side");
  SaveSystem::CountCustomMaps(services);  // makes the folder
  const int number = NewCustomMapNumber(services);
  map.mapID = number;
  map.campaignmap = false;
  map.completed = false;
  map.skipped = false;
  map.mapsolved = false;
  map.mapRecordMovement = 0;
  map.mapRecordShoots = 0;
  map.mapRecordPlayerName = std::string();
  // An absent author becomes an empty text before the limit is applied.
  map.mapauthor = LimitMapText(map.mapauthor.value_or(""), kMapAuthorLimit);
  for (auto* texts : {&map.MAP_NAME, &map.MAP_HINT})
    for (auto& t : texts->value())
      t = LimitMapText(t.value_or(""), texts == &map.MAP_NAME ? kMapNameLimit : kMapHintLimit);
  if (!services.files().WriteAtomic(SaveSystem::MapWritePath(services, number, false), map.Encode()))
    return fail("the map file could not be written");
  return number;
}

}  // namespace gb
