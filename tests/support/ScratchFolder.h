// Scratch space for one test: a fresh folder under the test's working directory (CTest runs
// the tests in the build folder), removed again when the test ends. A run leaves nothing in
// /tmp, and two runs at once (two presets) never share a folder. A test that needs two names
// each with a label of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& label = "")
      : path_(std::filesystem::current_path() / uniqueName(label)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Permissions a test took away would stop the removal.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  // Suite, test and pid, one level below the working directory: a shared parent would be
  // removed by one test while another makes its folder in it. A parameterised test's
  // "Case/row" becomes "Case.row".
  static std::string uniqueName(const std::string& label) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        "scratch." +
        (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("test"));
    for (char& c : name)
      if (c == '/') c = '.';
    if (!label.empty()) name += "." + label;
    return name + "." + std::to_string(::getpid());
  }

  std::filesystem::path path_;
};

}  // namespace testing_support
