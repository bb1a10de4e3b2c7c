// SPDX-License-Identifier: MIT
// The main window: start-up, resizing, the menu commands, the links and closing.
#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "drawing/colours.h"
#include "drawing/fonts.h"
#include "focus_frame.h"
#include "help_text.h"
#include "initial_geometry.h"
#include "key_presses.h"
#include "keyboard_menu.h"
#include "message_box.h"
#include "platform/data_folders.h"
#include "settings/data_file.h"
#include "submenu_commands.h"
#include "usable_ratio.h"
#include "web_pages.h"

namespace galton {

namespace {

// The picture area's size at start-up.
constexpr int32_t kDesignedWidth = 784;
constexpr int32_t kDesignedHeight = 542;

// The menu bar's height in a window of that width, as the window's layout gives it: the layout
// asks heightForWidth whatever hasHeightForWidth says (with the Windows styles it is a pixel more
// than sizeHint), and keeps it within the bar's smallest and largest height.
int32_t MenuBarHeightAt(const QMenuBar& bar, int32_t width) {
    int32_t height = bar.heightForWidth(std::max(width, bar.minimumWidth()));
    if (height < 0) {
        height = bar.sizeHint().height();
    }
    int32_t least = bar.minimumHeight();
    if (least == 0) {
        least = (bar.sizePolicy().verticalPolicy() & QSizePolicy::ShrinkFlag) != 0
                    ? bar.minimumSizeHint().height()
                    : bar.sizeHint().height();
    }
    return std::clamp(height, least, std::max(least, bar.maximumHeight()));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Доска Гальтона"));
    setFont(DefaultFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(colours);

    InstallAccessibleInterfaces(
        {&PictureView::staticMetaObject, &LinkLabel::staticMetaObject,
         [](QWidget* link) { emit static_cast<LinkLabel*>(link)->Clicked(); }});
    ActOncePerPress();
    Image1 = new PictureView(this);
    Image1->setMinimumSize(kMinBoardWidth, kMinBoardHeight);
    Image1->resize(kDesignedWidth, kDesignedHeight);
    setCentralWidget(Image1);

    // The labels lie over the picture, so they get the mouse there.
    Label2 = new LinkLabel(SiteAddress(), Image1);
    Label2->move(64, 8);
    Label3 = new LinkLabel(QStringLiteral("Еще возможности..."), Image1);
    Label3->move(576, 8);
    RenewAccessibleInterfaces({Image1, Label2, Label3});
    announcer_ = new BoardAnnouncer(Image1, board_);
    TakeKeyboardFocus();

    CreateMenu();

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Label2, &LinkLabel::Clicked, this,
            [this] { UnlessModalBoxOpen(&TForm1::Label2Click); });
    connect(Label3, &LinkLabel::Clicked, this,
            [this] { UnlessModalBoxOpen(&TForm1::Label3Click); });

    // The outer size is whatever leaves the picture area its designed size below the menu bar;
    // where that does not fit the screen (a small one, or a large scale factor), the picture area
    // shrinks towards its minimum and the window moves onto the screen.
    const int32_t menuHeight = MenuBarHeightAt(*MainMenu1, kDesignedWidth);
    const QPoint designedPosition(196, 118);
    const InitialGeometry fit =
        FitInitialGeometry(QSize(kDesignedWidth, kDesignedHeight),
                           QSize(kMinBoardWidth, kMinBoardHeight), designedPosition, menuHeight,
                           ExpectedFrameMargins(*this), AvailableGeometryAt(designedPosition));
    Image1->resize(fit.picture);
    resize(fit.picture.width(),
           fit.picture.height() + MenuBarHeightAt(*MainMenu1, fit.picture.width()));
    move(fit.position);

    Image1->SetPictureSource(
        [this]() -> const QImage& { return pictures_.FramePicture().Image(); });
    FormCreate();
    // Connected after FormCreate: from here on every change of the area's size is a FormResize.
    connect(Image1, &PictureView::Resized, this, &TForm1::PictureAreaResized);
}

TForm1::~TForm1() {
    // It reads board_, which goes before the base class deletes the children.
    delete announcer_;
}

void TForm1::TakeKeyboardFocus() {
    // The picture first, so that a screen reader reads the board when the window opens; Tab
    // goes on to the two links and back.
    Image1->setFocusPolicy(Qt::TabFocus);
    setTabOrder(Image1, Label2);
    setTabOrder(Label2, Label3);
    new FocusFrame(Image1, {Image1, Label2, Label3});
    Image1->setFocus(Qt::OtherFocusReason);
}

void TForm1::FocusPicture() {
    // After the menu has given the focus back to where it was. A message box that closed may
    // leave no window active where no window manager hands the activation back.
    QMetaObject::invokeMethod(
        Image1,
        [this] {
            if (!isActiveWindow()) {
                activateWindow();
            }
            Image1->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void TForm1::CreateMenu() {
    MainMenu1 = menuBar();
    N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
    N6 = N1->addAction(QStringLiteral("Читать данные"));
    // Commands on the bar itself, not submenus.
    N2 = MainMenu1->addAction(QStringLiteral("Старт"));
    N3 = MainMenu1->addAction(QStringLiteral("Очистить"));
    N4 = MainMenu1->addAction(QStringLiteral("Справка"));
    N5 = MainMenu1->addAction(QStringLiteral("Выход"));
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {{N6, &TForm1::N6Click},
                                                                {N2, &TForm1::N2Click},
                                                                {N3, &TForm1::N3Click},
                                                                {N4, &TForm1::N4Click},
                                                                {N5, &TForm1::N5Click}};
    // A click or a screen reader's press runs its command once it has been handled: the press
    // then returns at once, not only when the box the command opened has been answered. A key
    // runs it at once, before the menu gives the focus back to the picture, so that what the
    // command says is heard before the picture is read.
    for (const auto& entry : commands) {
        const auto command = entry.second;
        connect(entry.first, &QAction::triggered, this, [this, command] {
            if (itemKeyDown_) {
                UnlessModalBoxOpen(command);
            } else {
                QMetaObject::invokeMethod(
                    this, [this, command] { UnlessModalBoxOpen(command); }, Qt::QueuedConnection);
            }
        });
    }
    ReachMenuBarByKeyboard(*this, *MainMenu1);
    RunSubmenuItemsFirst(*N1, *MainMenu1);
    // Installed last, so that they see a key before the filters above act on it.
    WatchItemKeys(*MainMenu1, itemKeyDown_);
    WatchItemKeys(*N1, itemKeyDown_);
}

void TForm1::UnlessModalBoxOpen(void (TForm1::*command)()) {
    // The mouse and the keys cannot reach the window past a modal box, but assistive technology
    // can trigger a menu action or press a link directly: refused in the same way.
    if (QApplication::activeModalWidget() == nullptr && !MessageShowing()) {
        (this->*command)();
    }
}

std::vector<std::filesystem::path> TForm1::DataFolders() const {
    return dataFolders_ ? *dataFolders_ : galton::DataFolders();
}

void TForm1::FormCreate() {
    board_.BallsLeft = kDefaultBalls;
    board_.CupCount = kDefaultCupCount;
    board_.Speed = kDefaultSpeed;
    board_.BallsTotal = board_.BallsLeft;
    // Qt composes every repaint off screen already: nothing to switch on.
    FormResize();
    board_.random().Reseed();
}

void TForm1::FormResize() {
    const QSize size = Image1->size();
    boardWindow_ = this->size();
    picturesScreen_ = screen();
    pictures_.Recreate(size.width(), size.height(), Image1->devicePixelRatioF());
    board_.Resize(size.width(), size.height());
    FollowTimerPeriod();
    ShowBoard();
    announcer_->Resized();
}

bool TForm1::UndoRatioMove() {
    const qreal had = pictures_.FramePicture().Ratio();
    const RatioResize seen{this->size(), boardWindow_, had,
                           RatioMoveUndo::NextRatio(*this, had, picturesScreen_),
                           devicePixelRatioF()};
    if (const std::optional<QSize> size = ratioMove_.SizeToRestore(seen)) {
        resize(*size);
        return true;
    }
    return false;
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A resize of the window that left the picture area as it was (a pending layout) reaches
    // no PictureAreaResized.
    UndoRatioMove();
}

void TForm1::PictureAreaResized(QSize size) {
    if (UndoRatioMove()) {
        return;
    }
    // Showing the window delivers the area's first size; when it is the size the board was
    // made for, the board already stands as a resize would leave it. So does a resize back
    // after a move, save perhaps for the pictures' ratio.
    if (size.width() == board_.BoardWidth && size.height() == board_.BoardHeight) {
        boardWindow_ = this->size();
        RedrawAtRatio();
        return;
    }
    FormResize();
}

void TForm1::RatioMayHaveChanged() {
    const qreal had = pictures_.FramePicture().Ratio();
    const qreal ratio = Image1->devicePixelRatioF();
    if (ratio == had || !UsableRatio(ratio)) {
        return;
    }
    // The picture area may not have its size back yet after a move; then its resize makes the
    // pictures again.
    ratioMove_.RatioChanged(boardWindow_, had);
    RedrawAtRatio();
}

bool TForm1::RedrawAtRatio() {
    const QSize size = Image1->size();
    const qreal ratio = Image1->devicePixelRatioF();
    // A screen added later with an absurd scale keeps the pictures it has, scaled by Qt.
    if (ratio == pictures_.FramePicture().Ratio() || !UsableRatio(ratio) ||
        size.width() != board_.BoardWidth || size.height() != board_.BoardHeight) {
        return false;  // nothing new, or a resize that FormResize answers
    }
    picturesScreen_ = screen();
    pictures_.Recreate(size.width(), size.height(), ratio);
    DrawBoard(board_, pictures_);
    if (frameShown_) {
        DrawFrame(board_, pictures_);
    }
    Image1->update();
    return true;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window's handle exists from the first show on and stays with the widget.
    if (QWindow* handle = windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, &TForm1::RatioMayHaveChanged,
                Qt::UniqueConnection);
        if (!placementWatched_) {
            placementWatched_ = true;
            CorrectFirstPlacement(*this);
        }
        if (edge_ == nullptr) {
            // The picture's edge is background; the strip beside the menu bar is the menu's.
            edge_ = new UncoveredEdge(this, Image1, kYellow.ToColor(),
                                      palette().color(QPalette::Window));
        }
    }
}

bool TForm1::event(QEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // A screen's own ratio changed (its scale setting), the window staying where it is.
    if (event->type() == QEvent::DevicePixelRatioChange) {
        RatioMayHaveChanged();
    }
#endif
    return QMainWindow::event(event);
}

void TForm1::ClearBoard() {
    board_.ClearBoard();
    FollowTimerPeriod();
    ShowBoard();
}

void TForm1::Timer1Timer() {
    board_.RunTick();
    FollowTimerPeriod();
    DrawFrame(board_, pictures_);
    frameShown_ = true;
    Image1->ShowChanged(pictures_.Changed());
    announcer_->Ticked();
}

void TForm1::N2Click() {
    board_.Start();
    ShowBoard();
    RestartTimer();
    FocusPicture();
    announcer_->Started();
}

void TForm1::N3Click() {
    ClearBoard();
    FocusPicture();
    announcer_->Cleared();
}

void TForm1::N4Click() {
    announcer_->MessageAsked();
    ShowMessage(QString::fromUtf8(kHelpText));
    FocusPicture();
}

void TForm1::N5Click() {
    close();
}

void TForm1::N6Click() {
    board_.TimerPeriod = 0;
    FollowTimerPeriod();

    const DataFileRead read = ReadDataFileFrom(DataFolders());
    if (read.failed) {
        // The window resizes and repaints behind the modal box: until it is answered the board
        // stays as it was, and the numbers read take effect together afterwards, within limits.
        ShowMessage(QString::fromUtf8(kDataFileMessage));
    }
    // Each number read replaces its setting; a token that is no number leaves it as it was.
    int32_t* const settings[] = {&board_.BallsLeft, &board_.CupCount, &board_.Speed};
    for (int32_t i = 0; i < read.stored && i < 3; ++i) {
        *settings[i] = read.values[static_cast<size_t>(i)];
    }
    if (read.stored == 0) {
        // No ball count read: keep the run's count, not what happens to be left in the funnel.
        board_.BallsLeft = board_.BallsTotal;
    }
    board_.ApplySettingLimits();
    ClearBoard();
    ShowBoard();
    FocusPicture();
    announcer_->Read(read.failed);
}

void TForm1::Label2Click() {
    OpenWebPage(SitePage());
}

void TForm1::Label3Click() {
    OpenWebPage(AboutPage());
}

void TForm1::FormClose() {
    if (const std::optional<QUrl> counter = CounterPage()) {
        OpenWebPage(*counter);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        FormClose();
    }
}

void TForm1::FollowTimerPeriod() {
    const int32_t period = board_.TimerPeriod;
    if (period <= 0) {
        Timer1->stop();
    } else if (!Timer1->isActive() || Timer1->interval() != period) {
        Timer1->start(period);
    }
}

void TForm1::RestartTimer() {
    if (board_.TimerPeriod <= 0) {
        Timer1->stop();
    } else {
        Timer1->start(board_.TimerPeriod);
    }
}

void TForm1::ShowBoard() {
    DrawBoard(board_, pictures_);
    frameShown_ = false;
    Image1->update();
    announcer_->BoardRedrawn();
}

}  // namespace galton
