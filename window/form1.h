// SPDX-License-Identifier: MIT
// The main window: owns the board and its pictures, the menu, the two link labels and the timer.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <vector>

#include "accessibility/accessibility.h"
#include "drawing/board_pictures.h"
#include "link_label.h"
#include "model/board.h"
#include "picture_view.h"
#include "platform/uncovered_edge.h"
#include "ratio_move.h"

namespace galton {

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    // Runs FormCreate: the defaults, the pictures for 784 x 542 and the empty board.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's parts, in creation order (later ones paint over earlier ones).
    PictureView* Image1 = nullptr;
    LinkLabel* Label2 = nullptr;
    LinkLabel* Label3 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;       // "Файл"
    QAction* N6 = nullptr;     // "Читать данные", in N1
    QAction* N2 = nullptr;     // "Старт"
    QAction* N3 = nullptr;     // "Очистить"
    QAction* N4 = nullptr;     // "Справка"
    QAction* N5 = nullptr;     // "Выход"
    QTimer* Timer1 = nullptr;  // runs only during a run; its period comes from the board

    // Event handlers and commands.
    void FormCreate();
    void FormResize();
    void FormClose();
    void ClearBoard();
    void Timer1Timer();
    void N2Click();  // start a run
    void N3Click();  // clear the board
    void N4Click();  // the help message
    void N5Click();  // close the window
    void N6Click();  // read dann.txt
    void Label2Click();
    void Label3Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void CreateMenu();
    // Runs a menu or link command unless a modal box is open (then it is refused).
    void UnlessModalBoxOpen(void (TForm1::*command)());
    void TakeKeyboardFocus();
    // Gives the keyboard focus back to the picture once the current command is done.
    void FocusPicture();
    void PictureAreaResized(QSize size);
    // Another screen or another device pixel ratio, at the same logical size: the pictures are
    // made again at the new ratio and show what they showed, and a run goes on.
    void RatioMayHaveChanged();
    // Makes the pictures again at the picture area's ratio when it is new and the area still has
    // the board's size; whether it did.
    bool RedrawAtRatio();
    // Undoes a resize that only kept the window's device pixels through a ratio change; whether
    // it did.
    bool UndoRatioMove();
    // Brings Timer1 in line with board_.TimerPeriod: stopped at 0, otherwise running at that
    // period; a timer already running at it goes on undisturbed.
    void FollowTimerPeriod();
    // The same, but a running timer starts anew, so the next tick comes one full period later.
    void RestartTimer();
    void ShowBoard();

  protected:
    // Where N6Click looks for dann.txt, the first folder holding one winning: the user's
    // configuration folder, then the executable's (galton::DataFolders()), unless dataFolders_
    // names others.
    std::vector<std::filesystem::path> DataFolders() const;

    // Made first, so that everything below may read them. Protected, so that a test's subclass
    // can watch the board and its pictures and name the data folder.
    Board board_;
    BoardPictures pictures_;
    std::optional<std::vector<std::filesystem::path>> dataFolders_;

  private:
    BoardAnnouncer* announcer_ = nullptr;  // a child of Image1; reads board_
    UncoveredEdge* edge_ = nullptr;        // made at the first show, a child of this window
    // Told of each ratio change. Where the window system keeps the window's device size instead
    // of its logical size (X11), the resize that follows at once is undone.
    RatioMoveUndo ratioMove_;
    QSize boardWindow_;                 // the window's logical size the board was made for
    QPointer<QScreen> picturesScreen_;  // the screen the pictures were last made on
    bool placementWatched_ = false;     // the first placement is checked once
    bool frameShown_ = false;           // a frame was drawn over the board last shown
    bool itemKeyDown_ = false;          // a key that runs a menu item is being handled
};

}  // namespace galton
