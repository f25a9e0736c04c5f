// quillory-deck: decks from the command line, without a window.

#include "cli/CommandLine.h"
#include "core/FileSizeSignal.h"

#include <QCoreApplication>

namespace {

// Qt's own warnings would be lines on standard error beside the one line a
// failure gives; the command reports what matters itself.
void keepQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}

int main(int argc, char** argv)
{
    FileSizeSignal::failWritesInstead();
    qInstallMessageHandler(keepQuiet);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillory-deck"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLORY_VERSION));
    return cli::run(QCoreApplication::arguments());
}
