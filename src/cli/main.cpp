// quillory-deck: decks from the command line, without a window.

#include "cli/CommandLine.h"
#include "core/FileSizeSignal.h"
#include "core/Platform.h"

#include <QGuiApplication>

#include <memory>

namespace {

// Qt's own warnings would be lines on standard error beside the one line a
// failure gives; the command reports what matters itself.
void keepQuiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

}

int main(int argc, char** argv)
{
    FileSizeSignal::failWritesInstead();
    qInstallMessageHandler(keepQuiet);
    // Printing draws text and pictures with Qt Gui, on a platform that needs
    // no display; every other command stays on Qt Core.
    std::unique_ptr<QCoreApplication> app;
    if (cli::needsGui(argc, argv)) {
        const QByteArray platform = Platform::headlessGuiPlatform(Platform::current());
        if (!platform.isEmpty())
            qputenv("QT_QPA_PLATFORM", platform);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("quillory-deck"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLORY_VERSION));
    return cli::run(QCoreApplication::arguments());
}
