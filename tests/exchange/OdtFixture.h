#pragma once

// Small .odt packages for tests: a content part around the given body text
// (the prefixes office, text, table, draw and xlink declared), a mimetype
// entry, and three pictures Pictures/1.png ... Pictures/3.png holding the
// bytes "picture <n>". `parts` adds or replaces entries; an empty value
// leaves that entry out.

#include <QByteArray>
#include <QMap>
#include <QString>

QByteArray odtContent(const QString& textXml);
bool writeOdt(const QString& path, const QString& textXml, const QMap<QString, QByteArray>& parts = {});

namespace Odf {
QString table(const QString& rows);
QString row(const QString& cells);
// A cell of one paragraph per line of `text`, with `attributes` on the cell.
QString cell(const QString& text, const QString& attributes = QString());
QString covered();
// A frame around a picture that names `href`.
QString picture(const QString& href);
}
