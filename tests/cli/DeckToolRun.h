#pragma once

// Runs the built quillory-deck in a scratch folder and keeps what it says.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QList<QByteArray> errLines() const
    {
        QList<QByteArray> lines = err.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

// Runs the tool with `arguments` in `folder`, which is its working directory
// and its home, so that anything it wrote there would show. Given
// `fileSizeLimit` (in bytes, a multiple of 512), no file the tool writes may
// grow past it, as under the shell's ulimit -f; a tool the limit's signal
// ends shows as a run with exit code -1.
inline ToolRun runDeckTool(const QStringList& arguments, const QString& folder, qint64 fileSizeLimit = -1)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    if (fileSizeLimit < 0)
        process.start(QStringLiteral(QUILLORY_DECK_TOOL), arguments);
    else
        process.start(QStringLiteral("/bin/sh"),
            QStringList{"-c", QStringLiteral("ulimit -f %1 && exec \"$0\" \"$@\"").arg(fileSizeLimit / 512),
                QStringLiteral(QUILLORY_DECK_TOOL)}
                + arguments);
    process.closeWriteChannel();
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
