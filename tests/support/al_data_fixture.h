#pragma once

// A private temporary folder for tests that read an Al-data file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "support/temporary_folder.h"

namespace yelt::test {

class AlDataFileTest : public ::testing::Test {
 protected:
  // A test may take every permission from the file; the folder is removed all the same.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }

  // Writes the Al-data file with exactly these bytes.
  void writeFile(std::string_view bytes) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  TemporaryFolder folder_;
  std::filesystem::path file_ = folder_.path() / "yeltal1.txt";
};

}  // namespace yelt::test
