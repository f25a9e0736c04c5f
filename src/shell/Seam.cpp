/*
 * Puts the program's file dialog, message boxes and yes-or-no questions behind functions that a
 * test can switch to recording. All of them share one static state. Once intercept() is called,
 * each call stores what it would have shown and returns the next queued answer, and each take
 * function hands its records over and empties them. Message boxes are widened to their longest
 * line, so a path is not broken mid-name.
 */
#include "shell/Seam.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QScreen>

namespace Seam {

namespace {
// The records and the queued answers, each kept in the order of the calls.
struct TestState {
    bool intercepting = false;
    QQueue<QString> openFileAnswers;
    QList<OpenFileRequest> openFileRequests;
    QList<MessageBoxSpec> messageBoxes;
    QQueue<bool> answers;
    QList<QuestionSpec> questions;
};

TestState& testState()
{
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
    // With no queued answer the call returns an empty string, as a cancelled dialog does.
    return state.openFileAnswers.isEmpty() ? QString() : state.openFileAnswers.dequeue();
}

namespace {

// A message box breaks its lines wherever they are wider than its text,
// so a path would come apart mid-name ("bad-" above "utf-8.flashcards").
// The box is made wide enough for its longest line instead, as far as half
// the screen (past that, and past 960 pixels, Qt itself breaks anywhere).
void fitLongestLine(QMessageBox& box, const MessageBoxSpec& spec)
{
    const QStringList lines
        = (spec.text + QLatin1Char('\n') + spec.informativeText + QLatin1Char('\n') + spec.detailedText)
              .split(QLatin1Char('\n'));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // This is half the available screen width, capped at 960: a 1280-pixel screen gives 640, and a
    // 2560-pixel one gives 960. It is 480 when no screen is known.
    const int widest = qMin(screen ? screen->availableGeometry().width() / 2 : 480, 960);
    for (QLabel* label : box.findChildren<QLabel*>()) {
        // Only the labels holding the main or the informative text are widened, and each takes the
        // longest line of all three texts.
        if (label->text().isEmpty() || (label->text() != spec.text && label->text() != spec.informativeText))
            continue;
        int longest = 0;
        for (const QString& line : lines)
            longest = qMax(longest, label->fontMetrics().horizontalAdvance(line));
        // A few pixels of slack: a line that only just fits is still wrapped.
        label->setMinimumWidth(qMin(longest + 4, widest));
    }
}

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
    fitLongestLine(*box, spec);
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

std::unique_ptr<QMessageBox> buildQuestionBox(const QuestionSpec& spec)
{
    std::unique_ptr<QMessageBox> box = buildMessageBox(spec.box);
    box->addButton(spec.accept, QMessageBox::AcceptRole);
    QPushButton* reject = box->addButton(spec.reject, QMessageBox::RejectRole);
    // Enter and Escape both choose the reject button, so a question is declined unless it is
    // accepted on purpose.
    box->setDefaultButton(reject);
    box->setEscapeButton(reject);
    return box;
}

bool ask(const QuestionSpec& spec)
{
    TestState& state = testState();
    if (state.intercepting) {
        state.questions.append(spec);
        // An empty answer queue counts as a refusal.
        return !state.answers.isEmpty() && state.answers.dequeue();
    }
    const std::unique_ptr<QMessageBox> box = buildQuestionBox(spec);
    box->exec();
    // Closed by Escape, the box reports its reject button, so this gives false.
    return box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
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
    // Returns the records so far and leaves the list empty, so each take sees only the calls since
    // the last one.
    return std::exchange(testState().openFileRequests, {});
}

QList<MessageBoxSpec> takeMessageBoxes()
{
    return std::exchange(testState().messageBoxes, {});
}

void queueAnswer(bool accept)
{
    testState().answers.enqueue(accept);
}

QList<QuestionSpec> takeQuestions()
{
    return std::exchange(testState().questions, {});
}

}

}
