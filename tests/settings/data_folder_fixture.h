// SPDX-License-Identifier: MIT
// A fresh temporary folder for each test, to hold dann.txt; removed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "settings/data_file.h"

namespace galton::testing {

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A name nobody holds yet: create_directory fails where one exists.
        std::random_device seed;
        for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
            const std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                                    ("galton-settings-" + std::to_string(seed()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                folder_ = candidate;
            }
        }
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);  // removes links, never what they point to
    }

    std::filesystem::path DataFile() const { return folder_ / kDataFileName; }

    std::filesystem::path folder_;
};

}  // namespace galton::testing
