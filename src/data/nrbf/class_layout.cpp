/*
 * Builds the fixed part of a class record once, by appending its pieces in stream order, so that
 * later it can be copied or compared as one block.
 */
#include "data/nrbf/class_layout.hpp"

#include "data/nrbf/wire.hpp"

namespace gb::nrbf {

ClassLayout::ClassLayout(std::string_view className, std::vector<MemberShape> members)
    : members_(std::move(members)) {
  auto text = [this](std::string_view s) {
    uint8_t length[8];
    std::size_t n = wire::PutTextLength(length, s.size());
    head_.insert(head_.end(), length, length + n);
    head_.insert(head_.end(), s.begin(), s.end());
  };
  text(className);
  uint8_t count[4];
  wire::StoreU32(count, static_cast<uint32_t>(members_.size()));
  head_.insert(head_.end(), count, count + 4);
  for (const MemberShape& m : members_) text(m.name);
  for (const MemberShape& m : members_) head_.push_back(static_cast<uint8_t>(wire::BinaryTypeOf(m.type)));
  // A type without a primitive code gives 0 and adds no byte.
  for (const MemberShape& m : members_)
    if (uint8_t p = wire::PrimitiveOf(m.type)) head_.push_back(p);
}

}  // namespace gb::nrbf
