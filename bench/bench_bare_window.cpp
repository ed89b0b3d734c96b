// The yardstick of the start-up benchmark: a bare Qt Widgets program that shows
// one 850 x 631 window with the splash picture, and nothing else.
// bench_bare_window PICTURE

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window;
    window.setFixedSize(850, 631);
    window.setScaledContents(true);
    if (argc > 1)
        window.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    window.show();
    return app.exec();
}
