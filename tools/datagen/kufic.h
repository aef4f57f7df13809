#pragma once
// The grid tool's stamp patterns: ten families of ten square-Kufic motifs, built by formula.
#include <array>
#include <string>
#include <vector>

namespace datagen {

using Grid10 = std::array<std::array<bool, 10>, 10>;  // [row][column], row 0 on top

std::vector<Grid10> kuficPatterns();
// A pattern as the file stores it: column by column, each column top to bottom.
std::string kuficRecord(const Grid10& g);
// The whole file: 100 records, each followed by one LF.
std::string kuficFile();

}  // namespace datagen
