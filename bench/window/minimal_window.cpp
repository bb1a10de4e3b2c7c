// The yardstick for start-up time and memory: a main window with a menu bar and a 784 x 542
// picture painted from an image, as small as a Qt 6 widgets program gets.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class Picture : public QWidget {
  public:
    Picture() : image_(784, 542, QImage::Format_RGB32) {
        image_.fill(QColor(255, 255, 0));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), image_);
    }

  private:
    QImage image_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    for (const char* item : {"File", "Start", "Clear", "Help", "Exit"}) {
        window.menuBar()->addAction(QString::fromLatin1(item));
    }
    window.setCentralWidget(new Picture);
    window.resize(784, 542 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
