#pragma once

// A scratch working directory and home for one test executable: the window
// writes data/config.dat below the working directory and falls back to the
// home directory, and neither may be the developer's own.

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

class TestWorkspace {
public:
    TestWorkspace()
    {
        qputenv("HOME", m_dir.path().toUtf8());
        QDir::setCurrent(m_dir.path());
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
