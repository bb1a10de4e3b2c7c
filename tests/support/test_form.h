// SPDX-License-Identifier: MIT
// The main window as the tests use it: the board and its pictures to watch, and a data folder of
// the test's own instead of the user's.
#pragma once

#include <filesystem>
#include <vector>

#include "window/form1.h"

namespace galton::testing {

class TestForm : public TForm1 {
  public:
    using TForm1::TForm1;

    Board& board() { return board_; }
    const BoardPictures& pictures() const { return pictures_; }

    // N6Click then looks in this folder alone.
    void SetDataFolder(const std::filesystem::path& folder) { dataFolders_ = {folder}; }
    using TForm1::DataFolders;
};

}  // namespace galton::testing
