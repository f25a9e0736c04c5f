#include "core/FileSizeSignal.h"
#include "core/Platform.h"
#include "shell/EmbeddedImages.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    FileSizeSignal::failWritesInstead();
    registerEmbeddedImages();

    // Without a display Qt would print a page about platform plugins and
    // abort; one line tells the user what to do instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifndef Q_OS_WIN
        const QString command = Platform::commandWithoutDisplay(QString::fromLocal8Bit(argv[0]));
        std::fprintf(stderr, "quillory: no display found; run it on a desktop, or without one as: %s\n",
            command.toLocal8Bit().constData());
        return 1;
#endif
    }

    // The toolkit gets only the program's name, so none of its own options
    // apply; the program reads one argument, a deck to open.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow window(available.width(), available.height());
    // Opened once the event loop runs, so the window is up beneath any box.
    if (argc > 1) {
        const QString deck = QFile::decodeName(argv[1]);
        QTimer::singleShot(0, &window, [&window, deck] { window.OpenFlashcardsFromCommandLine(deck); });
    }
    return app.exec();
}
