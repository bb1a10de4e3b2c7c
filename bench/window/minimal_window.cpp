// SPDX-License-Identifier: MIT
// The yardstick for start-up time, memory and animation cost: a main window with a menu bar of
// five items and a picture painted from an image, as small as a Qt 6 widgets program gets.
//
//   minimal_window                  784 x 542 picture, still
//   minimal_window W H --animate    W x H picture; a 60 ms timer moves six 18 x 18 circles on
//                                   the picture and repaints only their old and new boxes
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

class Picture : public QWidget {
  public:
    // The image is made at the screen's device pixel ratio, as a sharp picture would be.
    Picture(int width, int height, bool animate)
        : image_(QSize(width, height) * qApp->devicePixelRatio(), QImage::Format_RGB32) {
        image_.setDevicePixelRatio(qApp->devicePixelRatio());
        image_.fill(QColor(255, 255, 0));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(width, height);
        if (animate) {
            for (size_t i = 0; i < balls_.size(); ++i) {
                balls_[i] = QPoint(40 + static_cast<int>(i) * 60, 40);
            }
            connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
            timer_.start(60);
        }
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawImage(QPoint(0, 0), image_);
    }

  private:
    // Each ball falls 9 pixels a tick and starts again at the top; the old box is painted over
    // with the background, the new one gets the circle.
    void Step() {
        QPainter painter(&image_);
        QRegion changed;
        for (QPoint& ball : balls_) {
            const QRect old(ball, QSize(18, 18));
            painter.fillRect(old, QColor(255, 255, 0));
            ball.ry() += 9;
            if (ball.y() + 18 > height()) {
                ball.ry() = 40;
            }
            const QRect now(ball, QSize(18, 18));
            painter.setPen(Qt::red);
            painter.setBrush(Qt::red);
            painter.drawEllipse(now.adjusted(0, 0, -1, -1));
            changed += old;
            changed += now;
        }
        update(changed);
    }

    QImage image_;
    QTimer timer_;
    std::array<QPoint, 6> balls_{};
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int width = 784;
    int height = 542;
    bool animate = false;
    if (argc >= 3) {
        width = std::max(QString::fromLocal8Bit(argv[1]).toInt(), 100);
        height = std::max(QString::fromLocal8Bit(argv[2]).toInt(), 100);
    }
    for (int i = 1; i < argc; ++i) {
        animate = animate || std::strcmp(argv[i], "--animate") == 0;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    for (const char* item : {"File", "Start", "Clear", "Help", "Exit"}) {
        window.menuBar()->addAction(QString::fromLatin1(item));
    }
    window.setCentralWidget(new Picture(width, height, animate));
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
