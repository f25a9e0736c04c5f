// Says whether an X window shows the DRILL tab: the drill panel frames its
// NEXT button in pure red, which nothing else in the window shows.
// Usage: shows-drill WINDOW-ID SECONDS: status 0 as soon as the frame is seen,
// 1 when it is not seen within SECONDS (0: one look), 2 on a bad call.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

// A line of at least this many red pixels: the top or bottom edge of the frame.
constexpr int frameWidth = 40;

bool showsRedFrame(const QImage& image)
{
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = (image.pixel(x, y) & RGB_MASK) == (red & RGB_MASK) ? run + 1 : 0;
            if (run >= frameWidth)
                return true;
        }
    }
    return false;
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    bool windowOk = false;
    bool secondsOk = false;
    const WId window = argc == 3 ? QString::fromLocal8Bit(argv[1]).toULongLong(&windowOk, 0) : 0;
    const int seconds = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt(&secondsOk) : 0;
    if (!windowOk || !secondsOk) {
        std::fprintf(stderr, "usage: shows-drill WINDOW-ID SECONDS\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    do {
        if (showsRedFrame(QGuiApplication::primaryScreen()->grabWindow(window).toImage()))
            return 0;
        QThread::msleep(100);
    } while (clock.elapsed() < seconds * 1000);
    return 1;
}
