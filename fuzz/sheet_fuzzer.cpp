// The .xlsx and .ods readers on any input, each given the same package.
// Besides not crashing, the rows they give must be what a grid of cells can
// be: numbered upwards within the sheet, each holding text, all as wide.
// The input is a package or a list of its parts (PackageInput.h).

#include "PackageInput.h"
#include "exchange/SheetGrid.h"
#include "exchange/SheetRows.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

void checkRows(const Result<SheetRows>& rows)
{
    if (!rows)
        return;
    int previous = 0;
    for (const Formats::TableLine& row : rows.value()) {
        check(row.number > previous && row.number <= SheetGrid::maxRows, "a row number out of order or range");
        check(row.fields.size() == rows.value().front().fields.size(), "rows of different widths");
        check(!row.fields.join(QString()).isEmpty(), "an empty row");
        previous = row.number;
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t(1) << 20))
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet"));
    if (!writePackage(path, input))
        return 0;
    checkRows(xlsxRows(path, QString()));
    checkRows(odsRows(path, QString()));
    return 0;
}
