#pragma once

// What the window benchmarks share: a realistic deck, a scratch working
// directory for the window's settings, and timing.

#include "core/Card.h"
#include "shell/Seam.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

// Distinct questions and answers, one in five with a second paragraph and one
// in seven long enough to wrap in its column; counts of a deck in use; a
// picture on every tenth card, stored the Windows way.
inline Deck studyDeck(int cards)
{
    Deck deck;
    deck.reserve(size_t(cards));
    for (int i = 0; i < cards; ++i) {
        QString question = QStringLiteral("¿Cómo se dice \"%1\" en español? (%2)").arg(i % 997).arg(i);
        if (i % 5 == 0)
            question += QStringLiteral("\nPiensa en el verbo.");
        QString answer = QStringLiteral("Respuesta %1").arg(i);
        if (i % 7 == 0)
            answer += QStringLiteral(": una frase bastante larga que no cabe en una sola línea de la columna");
        const QString picture = i % 10 == 0
            ? QStringLiteral("C:\\decks\\Quillory_images\\verbs.flashcards_images\\image%1.jpeg").arg(i / 10 + 1)
            : QString();
        deck.push_back({question, answer, QString::number(i % 13), QString::number(i % 7), picture});
    }
    return deck;
}

// A scratch working directory and home, with every dialog answered by the
// seam: construct before the window.
class Workspace {
public:
    Workspace()
    {
        qputenv("HOME", m_dir.path().toUtf8());
        QDir::setCurrent(m_dir.path());
        Seam::Testing::intercept();
    }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

inline double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Processor time of the whole process (every thread), in milliseconds: the
// steadier figure on a shared machine.
inline double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Notes when the watched widget has been painted: the moment the event loop
// next turns after that paint, when the window's whole paint pass is over
// and on its way to the screen, but before any work the loop has waiting. An
// event filter installed last sees the paint first, so its note comes
// before the work of a filter installed earlier.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, const QElapsedTimer& clock)
        : m_clock(clock)
    {
        widget->installEventFilter(this);
    }
    bool painted = false;
    // The clock's milliseconds and the processor's at that moment.
    double paintedMs = 0;
    double paintedCpuMs = 0;
    // Run at that moment.
    std::function<void()> then;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                paintedMs = double(m_clock.nsecsElapsed()) / 1e6;
                paintedCpuMs = cpuMs();
                painted = true;
                if (then)
                    then();
            });
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    bool m_seen = false;
};

// Milliseconds from the start of `work` until `widget` (given by `watched`
// once the work has run: the work may replace it) has been painted.
inline double msToPaint(const std::function<void()>& work, const std::function<QWidget*()>& watched)
{
    QElapsedTimer timer;
    timer.start();
    work();
    PaintWatch watch(watched(), timer);
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return watch.paintedMs;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(elapsedMs(work));
    return median(times);
}

}
