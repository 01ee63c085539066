// Names parameterised cases after the `name` member of their row.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

template <class Row>
std::string caseName(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

}  // namespace testing_support
