#pragma once

// Every modal step of the program goes through here: in production the real
// dialog or box runs; a test queues answers and records what was asked, so no
// test ever waits on a modal loop.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

namespace Seam {

// --- the open-file dialog -------------------------------------------------

struct OpenFileRequest {
    QString caption;
    QString directory;
    QString filter;
};

// QFileDialog::getOpenFileName with no parent, or the next queued answer.
QString getOpenFileName(const QString& caption, const QString& directory, const QString& filter);

// --- message boxes --------------------------------------------------------

struct MessageBoxSpec {
    QString windowIcon; // resource path; empty: no window icon is set
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString windowTitle;
    QString text;
    QString informativeText;
    QString detailedText;
};

// Builds the box exactly as specified: no parent, filled in the order window
// icon, icon, title, text, informative text, detailed text; no buttons added.
std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxSpec& spec);
// Builds the box and runs it modally, or records it while a test listens.
void showMessageBox(const MessageBoxSpec& spec);

// --- questions --------------------------------------------------------------

// A box that asks before something is done: the box of `spec` with two
// buttons, `accept` and `reject`; Escape and the title bar's close answer
// `reject`, which is also the default.
struct QuestionSpec {
    MessageBoxSpec box;
    QString accept;
    QString reject;
};

std::unique_ptr<QMessageBox> buildQuestionBox(const QuestionSpec& spec);
// True when the user chose `accept`; while a test listens, the next queued
// answer (reject when none is queued) and the question is recorded.
bool ask(const QuestionSpec& spec);

// --- test hooks -----------------------------------------------------------

namespace Testing {
// From now on dialogs take queued answers and boxes are recorded. An empty
// queue answers the open-file dialog with "" (cancel).
void intercept();
void queueOpenFileName(const QString& answer);
QList<OpenFileRequest> takeOpenFileRequests();
QList<MessageBoxSpec> takeMessageBoxes();
void queueAnswer(bool accept);
QList<QuestionSpec> takeQuestions();
}

}
