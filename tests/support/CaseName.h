// Names parameterised cases after the `name` member of their row, and prints a row by that
// name in failure messages. A test file brings the printer in beside its rows with
//   using testing_support::PrintTo;
// in the rows' namespace, where GoogleTest looks for it.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace testing_support {

template <class Row>
std::string caseName(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

template <class Row>
requires requires(const Row& row) {
  { row.name } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << std::string_view(row.name);
}

}  // namespace testing_support
