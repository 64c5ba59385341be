#pragma once
// A map written as rows of cells, top row first, one base-36 digit a cell
// ('.' or any other character is 0): the short form tests and benchmarks
// use for small boards.

#include <string>
#include <vector>

#include "data/map_data.hpp"

namespace gb {

struct MapRows {
  std::vector<std::string> grounds{}, walls{}, blocks{}, tanks{};
};

// Every layer given has the same size; missing layers are all 0.
inline MapData MapFromRows(const MapRows& l) {
  const std::vector<std::string>& shape = !l.grounds.empty() ? l.grounds
                                          : !l.walls.empty() ? l.walls
                                          : !l.tanks.empty() ? l.tanks
                                                             : l.blocks;
  MapData m;
  m.sizeY = static_cast<int>(shape.size());
  m.sizeX = shape.empty() ? 0 : static_cast<int>(shape[0].size());
  const std::size_t n = static_cast<std::size_t>(m.sizeX * m.sizeY);
  m.grounds.assign(n, 0);
  m.walls.assign(n, 0);
  m.blocks.assign(n, 0);
  m.tanks.assign(n, 0);
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'z' ? c - 'a' + 10 : 0; };
  auto fill = [&](const std::vector<std::string>& rows, std::vector<int>& out) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t x = 0; x < rows[r].size(); ++x)
        out[x + static_cast<std::size_t>(m.sizeX) * (rows.size() - 1 - r)] = digit(rows[r][x]);
  };
  fill(l.grounds, m.grounds);
  fill(l.walls, m.walls);
  fill(l.blocks, m.blocks);
  fill(l.tanks, m.tanks);
  return m;
}

}  // namespace gb
