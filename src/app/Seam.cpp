/*
 * Routes the open-file dialog and message boxes through one place so that tests can stand in for
 * the user. After Testing::intercept, both calls record their requests in a function-local static
 * state instead of opening a window. getOpenFileName then hands back queued answers in order.
 * Tests queue answers, run the code, then take the recorded requests, which empties the lists;
 * interception stays on once set.
 */
#include "app/Seam.h"

#include <QFileDialog>
#include <QIcon>
#include <QQueue>

namespace Seam {

namespace {
struct TestState {
    bool intercepting = false;
    QQueue<QString> openFileAnswers;
    QList<OpenFileRequest> openFileRequests;
    QList<MessageBoxSpec> messageBoxes;
};

TestState& testState()
{
    // Built on first use and shared by every call in the process.
    static TestState state;
    return state;
}
}

QString getOpenFileName(const QString& caption, const QString& directory, const QString& filter)
{
    TestState& state = testState();
    if (!state.intercepting)
        return QFileDialog::getOpenFileName(nullptr, caption, directory, filter);
    state.openFileRequests.append({caption, directory, filter});
    // With no answer queued, the empty string is returned, as when a dialog is cancelled.
    return state.openFileAnswers.isEmpty() ? QString() : state.openFileAnswers.dequeue();
}

std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxSpec& spec)
{
    auto box = std::make_unique<QMessageBox>();
    if (!spec.windowIcon.isEmpty())
        box->setWindowIcon(QIcon(spec.windowIcon));
    box->setIcon(spec.icon);
    box->setWindowTitle(spec.windowTitle);
    box->setText(spec.text);
    box->setInformativeText(spec.informativeText);
    box->setDetailedText(spec.detailedText);
    return box;
}

void showMessageBox(const MessageBoxSpec& spec)
{
    TestState& state = testState();
    if (state.intercepting) {
        state.messageBoxes.append(spec);
        return;
    }
    buildMessageBox(spec)->exec();
}

namespace Testing {

void intercept()
{
    testState().intercepting = true;
}

void queueOpenFileName(const QString& answer)
{
    testState().openFileAnswers.enqueue(answer);
}

QList<OpenFileRequest> takeOpenFileRequests()
{
    // Leaves an empty list behind, so each take sees only the requests made since the previous
    // take.
    return std::exchange(testState().openFileRequests, {});
}

QList<MessageBoxSpec> takeMessageBoxes()
{
    return std::exchange(testState().messageBoxes, {});
}

}

}
