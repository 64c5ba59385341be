#pragma once
// A class as our writer lays out its class record: the member names and
// types, and the bytes the record holds for them. Built once per record
// class, it lets the writer copy that part in one go and the exact-layout
// reader compare it in one go.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/nrbf/class_object.hpp"

namespace gb::nrbf {

class ClassLayout {
 public:
  // `members` may name texts the layout does not own (a record's table of
  // fields, or the object being written).
  ClassLayout(std::string_view className, std::vector<MemberShape> members);

  const std::vector<MemberShape>& members() const { return members_; }
  // Class name, member count, names, binary types and additional type
  // information, as the class record holds them.
  std::span<const uint8_t> head() const { return head_; }

 private:
  std::vector<MemberShape> members_;
  std::vector<uint8_t> head_;
};

}  // namespace gb::nrbf
