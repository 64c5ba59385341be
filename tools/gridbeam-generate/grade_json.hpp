#pragma once
// A grade as JSON, both ways: the report lines of a batch, and the messages
// a batch's worker processes send back.

#include <nlohmann/json.hpp>

#include "generator/grading.hpp"

namespace gb::gen {

nlohmann::ordered_json GradeToJson(const Grade& g);
// The grade a GradeToJson object holds (fields it lacks keep their defaults).
Grade GradeFromJson(const nlohmann::json& j);

}  // namespace gb::gen
