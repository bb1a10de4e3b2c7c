// The main window: start-up, resizing, the menu commands, the links and closing.
#include "form1.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

#include "drawing/fonts.h"
#include "executable_folder.h"
#include "help_text.h"
#include "initial_geometry.h"
#include "message_box.h"
#include "settings/data_file.h"
#include "web_pages.h"

namespace galton {

TForm1* Form1 = nullptr;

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
    Form1 = this;
    setWindowTitle(QStringLiteral("Доска Гальтона"));
    setFont(PointFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(colours);

    InstallAccessibleInterfaces();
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

    CreateMenu();

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Label2, &LinkLabel::Clicked, this, &TForm1::Label2Click);
    connect(Label3, &LinkLabel::Clicked, this, &TForm1::Label3Click);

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

    Image1->SetPictureSource([this]() -> const QImage& { return pictures_.Shown(); });
    FormCreate();
    // Connected after FormCreate: from here on every change of the area's size is a FormResize.
    connect(Image1, &PictureView::Resized, this, &TForm1::PictureAreaResized);
}

TForm1::~TForm1() {
    // It reads board_, which goes before the base class deletes the children.
    delete announcer_;
    if (Form1 == this) {
        Form1 = nullptr;
    }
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
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
}

std::filesystem::path TForm1::DataFolder() const {
    if (dataFolder_) {
        return *dataFolder_;
    }
    // Where the system cannot name the executable's folder, a path that is no file: the read
    // fails with its message instead of falling back on the current folder.
    return ExecutableFolder().value_or(std::filesystem::path("/nonexistent"));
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
    pictures_.Recreate(size.width(), size.height(), Image1->devicePixelRatioF());
    board_.Resize(size.width(), size.height());
    ApplyTimerPeriod(false);
    ShowBoard();
}

void TForm1::PictureAreaResized(QSize size) {
    // Showing the window delivers the area's first size; when it is the size the board was
    // made for, the board already stands as a resize would leave it.
    if (size.width() == board_.BoardWidth && size.height() == board_.BoardHeight) {
        return;
    }
    FormResize();
}

void TForm1::ClearBoard() {
    board_.ClearBoard();
    ApplyTimerPeriod(false);
    ShowBoard();
}

void TForm1::Timer1Timer() {
    board_.RunTick();
    ApplyTimerPeriod(false);
    DrawFrame(board_, pictures_);
    Image1->ShowChanged(pictures_.Changed());
    announcer_->Ticked();
}

void TForm1::N2Click() {
    board_.Start();
    ShowBoard();
    ApplyTimerPeriod(true);
}

void TForm1::N3Click() {
    ClearBoard();
}

void TForm1::N4Click() {
    ShowMessage(QString::fromUtf8(kHelpText));
}

void TForm1::N5Click() {
    close();
}

void TForm1::N6Click() {
    board_.TimerPeriod = 0;
    ApplyTimerPeriod(false);

    const DataFileRead read = ReadDataFile(DataFolder());
    // Each number read replaces its setting; a token that is no number leaves it as it was.
    int32_t* const settings[] = {&board_.BallsLeft, &board_.CupCount, &board_.Speed};
    for (int32_t i = 0; i < read.stored && i < 3; ++i) {
        *settings[i] = read.values[static_cast<size_t>(i)];
    }
    if (read.stored == 0) {
        // No ball count read: keep the run's count, not what happens to be left in the funnel.
        board_.BallsLeft = board_.BallsTotal;
    }
    if (read.failed) {
        ShowMessage(QString::fromUtf8(kDataFileMessage));
    }

    board_.ApplySettingLimits();
    ClearBoard();
    ShowBoard();
}

void TForm1::Label2Click() {
    OpenWebPage(SitePage());
}

void TForm1::Label3Click() {
    OpenWebPage(AboutPage());
}

void TForm1::FormClose() {
    OpenWebPage(CounterPage());
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        FormClose();
    }
}

void TForm1::ApplyTimerPeriod(bool restart) {
    const int32_t period = board_.TimerPeriod;
    if (period <= 0) {
        Timer1->stop();
    } else if (restart || !Timer1->isActive() || Timer1->interval() != period) {
        Timer1->start(period);
    }
}

void TForm1::ShowBoard() {
    DrawBoard(board_, pictures_);
    Image1->update();
    announcer_->BoardRedrawn();
}

}  // namespace galton
