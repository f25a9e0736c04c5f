#include "app/EmbeddedImages.h"
#include "app/MainWindow.h"
#include "core/FileSizeSignal.h"
#include "core/Platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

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

    // The command line is not interpreted: the toolkit gets only the
    // program's name, so none of its own options apply either.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    (void)argc;
    QApplication app(qtArgc, qtArgv);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow window(available.width(), available.height());
    return app.exec();
}
