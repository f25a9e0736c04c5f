#pragma once

// What the program's own file dialog (not the desktop's) lists for a folder
// and a filter, as a user sees it: the names of the rows in its list.

#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

// Waits for the dialog's folder to be read, then for its rows to settle
// on `expected` rows (the rows come in as the folder is read).
inline QStringList dialogListing(const QString& directory, const QString& filter, int expected)
{
    QFileDialog dialog(nullptr, QString(), directory, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!model || !view)
        return {QStringLiteral("<no list in the dialog>")};
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    if (loaded.isEmpty())
        loaded.wait(10000);
    const auto rows = [&] { return view->model()->rowCount(view->rootIndex()); };
    // Short of them after the wait, the rows shown are what the test sees.
    (void)QTest::qWaitFor([&] { return rows() >= expected; }, 5000);
    QStringList names;
    for (int row = 0; row < rows(); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}
