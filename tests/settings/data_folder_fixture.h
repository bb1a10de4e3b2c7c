// SPDX-License-Identifier: MIT
// A fresh temporary folder for each test, to hold dann.txt; removed again afterwards.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/data_file.h"

namespace galton::testing {

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "galton-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);  // removes links, never what they point to
    }

    std::filesystem::path DataFile() const { return folder_ / kDataFileName; }

    std::filesystem::path folder_;
};

}  // namespace galton::testing
