#pragma once

// The text of a SpreadsheetML string: a shared string (<si>) or a cell's
// inline string (<is>), plain or in formatted runs. The runs are joined; the
// phonetic guide some East Asian text carries (<rPh>) is no part of what the
// cell shows and is left out.

#include <QString>
#include <QStringList>

class QXmlStreamReader;

namespace docx {
class Package;
}

class XlsxText {
public:
    // Takes the token the reader stands on, one inside the string's element.
    void take(const QXmlStreamReader& xml);
    // The text so far, its _xHHHH_ escapes decoded; then starts anew.
    QString finish();

private:
    QString m_text;
    bool m_inText = false;
    int m_skipped = 0; // depth inside a phonetic guide
};

// The shared strings of a workbook, by index. Throws SheetError or DocxError.
QStringList readSharedStrings(docx::Package& package, const QString& partName);
