#pragma once

// Which character separates the fields of a CSV file: spreadsheets write a
// comma, a semicolon where the comma is the decimal mark (German, French),
// or a tab.

#include <QChar>
#include <QStringView>

namespace Formats {

// The separator of the CSV text that starts with `sample` (its first lines;
// a last line cut short is left out): the candidate that splits every line,
// quotes respected, into the same number of fields, two or more. Where
// several do, the one least likely inside a text wins: tab, then semicolon,
// then comma. A comma when none does.
QChar detectedDelimiter(QStringView sample, bool wholeFile);

}
