#pragma once

// The columns of every listing and table file, in card order: the header line
// of csv and tsv and the field names of json.

#include <QString>
#include <QStringList>

#include <array>

namespace cli {

constexpr std::array<const char*, 5> columnNames{"question", "answer", "right", "wrong", "picture"};

// One line of a table file: its fields and the line it starts on, from 1.
struct TableLine {
    int number = 0;
    QStringList fields;
};

// A table file that cannot be read, and the line where that shows.
struct TableError {
    int line = 0;
    QString reason;
};

}
