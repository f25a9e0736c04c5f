#include "exchange/SourceText.h"

#include "core/FileRead.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace SourceText {

namespace {

// The 1-based line of the first bytes that are not UTF-8.
int firstBadLine(const QByteArray& bytes)
{
    int line = 1;
    int start = 0;
    QString ignored;
    while (start <= bytes.size()) {
        int end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!Utf8::decodeUtf8(bytes.constData() + start, std::size_t(end - start), ignored))
            return line;
        start = end + 1;
        ++line;
    }
    return line;
}

}

Result<QString> read(const QString& path, const QString& encoding)
{
    Result<QByteArray> bytes = readFileWhole(path);
    if (!bytes)
        return Failure{bytes.reason()};
    QByteArray& data = bytes.value();
    if (!encoding.isEmpty()) {
        QTextCodec* const codec = QTextCodec::codecForName(encoding.toLatin1());
        if (!codec)
            return Failure{QStringLiteral("unknown encoding \"%1\"").arg(encoding)};
        QString text = codec->toUnicode(data);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QString text;
    if (!Utf8::decodeUtf8(data.constData(), std::size_t(data.size()), text))
        return Failure{QStringLiteral("line %1: the text is not UTF-8; name its encoding with --encoding")
                           .arg(firstBadLine(data))};
    return text;
}

QStringList lines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList result = text.split(lineEnd);
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

}
