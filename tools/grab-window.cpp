// Saves what an X window shows as a PNG: grab-window WINDOW-ID FILE.
// Built and run by tools/make-screenshots.sh under Xvfb.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab-window WINDOW-ID FILE\n");
        return 2;
    }
    bool ok = false;
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0);
    const QPixmap shot = ok ? QGuiApplication::primaryScreen()->grabWindow(window) : QPixmap();
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "grab-window: cannot save window %s as %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
