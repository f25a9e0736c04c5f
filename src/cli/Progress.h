#pragma once

#include <QByteArray>

namespace cli {

// A line on standard error that counts up while a document's tables are
// read, shown only when standard error is a terminal: a script or a pipe
// sees nothing of it. The line is blanked again when the object goes.
class Progress {
public:
    Progress();
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    bool onTerminal() const { return m_onTerminal; }

    // `done` of the `total` rows of table `table` (from 0); the line changes
    // only when the table or the percentage does.
    void show(int table, qint64 done, qint64 total);

private:
    bool m_onTerminal = false;
    int m_table = -1;
    int m_percent = -1;
    int m_width = 0;
};

}
