#pragma once

#include <QString>

namespace cli {

// A line on standard error that counts up while a document is read, shown
// only when standard error is a terminal: a script or a pipe sees nothing of
// it. The line is cleared again when the object goes.
class Progress {
public:
    explicit Progress(const QString& label);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` of `total` steps; the line changes only when its percentage does.
    void show(qint64 done, qint64 total);

private:
    QString m_label;
    bool m_onTerminal = false;
    int m_shown = -1;
};

}
