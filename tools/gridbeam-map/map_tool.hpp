#pragma once
// The conversions behind gridbeam-map, kept apart from main so that tests
// can call them: a save file to JSON and back, a map file to text and back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gb::tool {

// A .gsv file as one JSON object ("class" first, then every member in
// member order), or none with the reason.
std::optional<std::string> ToJson(std::span<const uint8_t> gsv, std::string* error);
// Such a JSON object as a .gsv file. Every member of the class must be
// present with its type; a map must meet the read-back rules.
std::optional<std::vector<uint8_t>> FromJson(const std::string& json, std::string* error);
std::optional<std::vector<uint8_t>> BuildMap(const std::string& text, std::string* error);
// The same for a map of the campaign, which must also be 10 to 24 cells on
// each side (the sizes the editor allows), be marked as a campaign map and
// carry a map number.
std::optional<std::vector<uint8_t>> BuildCampaignMap(const std::string& text, std::string* error);
std::optional<std::string> MapToText(std::span<const uint8_t> gsv, std::string* error);

}  // namespace gb::tool
