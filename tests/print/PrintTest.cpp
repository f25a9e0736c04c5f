// quillory-deck print: each layout read back as a person reads the page,
// through poppler's pdftotext (words and where they stand) and pdfimages.

#include "cli/DeckToolRun.h"
#include "storage/DeckFile.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One word as pdftotext -bbox reports it: the page it stands on, counted from 0, its text with the
// XML escapes undone, and its box in points from xMin,yMin to xMax,yMax.
struct Word {
    int page;
    QString text;
    QRectF box;
};

// pageSize is overwritten at every page tag, so it holds the size of the last page read; the card
// test mirrors x positions against it, so all pages are taken to share one size.
struct PdfText {
    QSizeF pageSize;
    QList<Word> words;

    // Matches whole words exactly, so "q001" never matches "q0010". It returns every occurrence,
    // which lets callers check that a text was printed exactly once and not merely somewhere.
    QList<Word> find(const QString& text) const
    {
        QList<Word> found;
        for (const Word& word : words) {
            if (word.text == text)
                found << word;
        }
        return found;
    }
    // Word texts of one page, in the order pdftotext wrote them.
    QStringList pageWords(int page) const
    {
        QStringList texts;
        for (const Word& word : words) {
            if (word.page == page)
                texts << word.text;
        }
        return texts;
    }
    // The number of page tags seen. It stays 0 when pdftotext printed nothing, so a missing or
    // broken PDF fails on the page counts rather than crashing.
    int pages = 0;
};

// Only stdout is kept and stderr is dropped; the wait is capped at 60 seconds. A tool that fails
// or cannot start leaves stdout empty, which the callers treat as a PDF with no pages, words or
// pictures.
QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// Every word of the PDF with its page (from 0) and box in points.
PdfText readPdf(const QString& pdf)
{
    // "-" as the output file makes pdftotext write its XHTML to stdout.
    const QString text
        = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // Static, so each pattern is compiled once for all calls.
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    PdfText read;
    // Starts at -1 so that the first page tag makes it 0.
    int page = -1;
    int at = 0;
    // Both patterns search on from the same position, and whichever match comes first is taken.
    // This way each word is credited to the last page tag before it; for page, word, word, page,
    // word the words get pages 0, 0, 1.
    while (true) {
        const QRegularExpressionMatch nextPage = pageTag.match(text, at);
        const QRegularExpressionMatch nextWord = wordTag.match(text, at);
        if (nextPage.hasMatch() && (!nextWord.hasMatch() || nextPage.capturedStart() < nextWord.capturedStart())) {
            ++page;
            read.pageSize = QSizeF(nextPage.captured(1).toDouble(), nextPage.captured(2).toDouble());
            at = nextPage.capturedEnd();
        } else if (nextWord.hasMatch()) {
            const QPointF topLeft(nextWord.captured(1).toDouble(), nextWord.captured(2).toDouble());
            const QPointF bottomRight(nextWord.captured(3).toDouble(), nextWord.captured(4).toDouble());
            QString word = nextWord.captured(5);
            // &amp; is undone last so that a written "&lt;", escaped as "&amp;lt;", comes back as
            // "&lt;" and not as "<".
            word.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            read.words << Word{page, word, QRectF(topLeft, bottomRight)};
            at = nextWord.capturedEnd();
        } else {
            break;
        }
    }
    // A text with three page tags leaves page at 2, giving 3 pages.
    read.pages = page + 1;
    return read;
}

// The pages that hold a picture, one entry per picture.
QList<int> picturePages(const QString& pdf)
{
    QList<int> pages;
    // pdfimages -list prints two header lines, the column names and a rule, before one row per
    // image; mid(2) skips them.
    const QList<QByteArray> lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
    for (const QByteArray& line : lines.mid(2)) {
        // simplified() collapses the column padding, so fields 0 and 2 are the 1-based page number
        // and the image type.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Counts only rows of type "image", leaving masks out, and turns the page number into the
        // 0-based one that readPdf uses. The trailing empty line has one field and is skipped.
        if (fields.size() > 2 && fields.at(2) == "image")
            pages << fields.at(0).toInt() - 1;
    }
    return pages;
}

// Cards q001/a001, q002/a002 and so on, zero-padded to three digits so that every question is a
// four-character word; questionSheets relies on that length. Both counts are "0" and there is no
// picture.
Deck numberedDeck(int cards)
{
    Deck deck;
    for (int i = 1; i <= cards; ++i) {
        // arg with width 3, base 10 and fill '0' turns 7 into "007".
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        deck.push_back({QStringLiteral("q") + number, QStringLiteral("a") + number, QStringLiteral("0"),
            QStringLiteral("0"), QString()});
    }
    return deck;
}

}

// All tests share one temporary folder, and the tool runs with that folder as its working
// directory, so relative names in the arguments resolve there.
class PrintTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Path of a 60 by 40 yellow PNG that initTestCase writes into the folder.
    QString picture;

    QString writeDeck(const QString& name, const Deck& deck)
    {
        const QString path = folder.filePath(name);
        const Result<void> written = DeckFile::write(path, deck);
        // qFatal stops the whole run, since a test without its deck could check nothing.
        if (!written)
            qFatal("cannot write the test deck");
        return path;
    }

    // Prefixes the print subcommand and runs the tool inside the test folder.
    ToolRun print(const QStringList& arguments)
    {
        return runDeckTool(QStringList{QStringLiteral("print")} + arguments, folder.path());
    }

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test of the class, since each one reads its PDF back
        // with these tools.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfimages) is not installed");
        // The failure tests name "sun.png" relative to the folder as a file that is not a deck.
        picture = folder.filePath(QStringLiteral("sun.png"));
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QVERIFY(image.save(picture));
    }

    // Fronts and backs alternate; each answer stands exactly behind its
    // question once the sheet is turned over its long edge; pictures go
    // with the questions only.
    void cardsPutAnswersBehindQuestions_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("perPage");
        // The 4, 12 and 3 here are the values passed to --per-page.
        QTest::newRow("a4, 2 by 2") << "a4" << 4;
        QTest::newRow("letter, 3 by 4") << "letter" << 12;
        QTest::newRow("a4, one column") << "a4" << 3;
    }
    void cardsPutAnswersBehindQuestions()
    {
        QFETCH(QString, page);
        QFETCH(int, perPage);
        // Ten cards: at 4 per page they fill sheets of 4, 4 and 2; at 12, one sheet; at 3, four
        // sheets.
        Deck deck = numberedDeck(10);
        // Only card 5 (q006) carries the picture.
        deck[5][CardField::PicturePath] = picture;
        const QString deckFile = writeDeck(QStringLiteral("cards.flashcards"), deck);
        const QString pdf = folder.filePath(QStringLiteral("cards.pdf"));
        const ToolRun run = print(
            {QStringLiteral("--page"), page, QStringLiteral("--per-page"), QString::number(perPage), deckFile, pdf});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());

        const PdfText text = readPdf(pdf);
        // Rounds the division up: (10 + 4 - 1) / 4 = 3 sheets, each of which is a front page and a
        // back page.
        const int sheets = (10 + perPage - 1) / perPage;
        QCOMPARE(text.pages, 2 * sheets);
        for (int i = 0; i < 10; ++i) {
            const QList<Word> question = text.find(deck[std::size_t(i)][CardField::Question]);
            const QList<Word> answer = text.find(deck[std::size_t(i)][CardField::Answer]);
            QCOMPARE(question.size(), 1);
            QCOMPARE(answer.size(), 1);
            // Card i sits on sheet i / perPage. Fronts are the even pages, with each back right
            // after its front; for i = 5 at 4 per page the question is on page 2 and the answer on
            // page 3.
            const int front = 2 * (i / perPage);
            QCOMPARE(question.first().page, front);
            QCOMPARE(answer.first().page, front + 1);
            // Turning the sheet over its long edge mirrors x and keeps y: on a page W points wide,
            // a question centred at x = 100 needs its answer centred at W - 100.
            const qreal mirroredX = text.pageSize.width() - question.first().box.center().x();
            // The tolerance is one point; on failure the message names the card's question.
            QVERIFY2(qAbs(answer.first().box.center().x() - mirroredX) < 1.0, qPrintable(deck[std::size_t(i)][0]));
            // Card 5 carries the picture, so the height of its question is not compared with its
            // answer.
            if (i != 5)
                QVERIFY(qAbs(answer.first().box.center().y() - question.first().box.center().y()) < 1.0);
        }
        // Exactly one picture, on card 5's front: page 2 at 4 or 3 per page, page 0 at 12.
        QCOMPARE(picturePages(pdf), QList<int>{2 * (5 / perPage)});
    }

    // Every card in a row of its own with its counts, the header on every
    // page, the pictures small.
    void listShowsEveryCardWithItsCounts()
    {
        // 120 cards, enough to run past one page, as the next check requires.
        Deck deck = numberedDeck(120);
        // Card 0's counts, 17 right and 4 wrong, must show up on q001's row.
        deck[0][CardField::RightCount] = QStringLiteral("17");
        deck[0][CardField::WrongCount] = QStringLiteral("4");
        // Card 80 is q081.
        deck[80][CardField::PicturePath] = picture;
        const QString deckFile = writeDeck(QStringLiteral("list.flashcards"), deck);
        const QString pdf = folder.filePath(QStringLiteral("list.pdf"));
        QCOMPARE(print({QStringLiteral("--layout"), QStringLiteral("list"), deckFile, pdf}).exitCode, 0);

        const PdfText text = readPdf(pdf);
        QVERIFY(text.pages > 1);
        // The header words must appear on every page, not only on the first.
        for (int page = 0; page < text.pages; ++page) {
            const QStringList words = text.pageWords(page);
            QVERIFY(words.contains(QStringLiteral("Question")) && words.contains(QStringLiteral("Wrong")));
        }
        for (const Card& card : deck) {
            const QList<Word> question = text.find(card[CardField::Question]);
            const QList<Word> answer = text.find(card[CardField::Answer]);
            QCOMPARE(question.size(), 1);
            QCOMPARE(answer.size(), 1);
            QCOMPARE(answer.first().page, question.first().page);
            // Tops within a point of each other put the question and answer on the same row.
            QVERIFY(qAbs(answer.first().box.top() - question.first().box.top()) < 1.0);
        }
        const Word first = text.find(QStringLiteral("q001")).first();
        // Checks every occurrence of the word, since short numbers such as "4" can also be printed
        // on other rows; one match on q001's page and at its top is enough.
        const auto onFirstRow = [&](const QString& word) {
            for (const Word& found : text.find(word)) {
                if (found.page == first.page && qAbs(found.box.top() - first.box.top()) < 1.0)
                    return true;
            }
            return false;
        };
        QVERIFY(onFirstRow(QStringLiteral("17")) && onFirstRow(QStringLiteral("4")));
        // Exactly one picture, on the page that holds q081.
        QCOMPARE(picturePages(pdf), QList<int>{text.find(QStringLiteral("q081")).first().page});
    }

    // An exam holds every question and no answer; a worksheet the worst
    // known cards and no other, by the share of right answers (a card
    // never answered counts as 0), ties in deck order.
    void questionSheets_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("questions");
        const QStringList all{"q001", "q002", "q003", "q004", "q005", "q006"};
        QTest::newRow("exam") << QStringList{"--layout", "exam"} << all;
        // The two cards with a share of 0, q002 (0 of 2) and q005 (never answered), keep deck
        // order. Then q003 and q006 tie at 0.5 and only the earlier one, q003, fits in three.
        QTest::newRow("worksheet of 3") << QStringList{"--layout", "worksheet", "--worst", "3"}
                                        << QStringList{"q002", "q005", "q003"};
        // Asking for more cards than the deck holds prints all six, still worst first: 0, 0, 0.5,
        // 0.5, 0.75, 1.
        QTest::newRow("worksheet of more than the deck") << QStringList{"--layout", "worksheet", "--worst", "50"}
                                                         << QStringList{"q002", "q005", "q003", "q006", "q001", "q004"};
    }
    void questionSheets()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, questions);
        Deck deck = numberedDeck(6);
        // Right shares: 0.75, 0, 0.5, 1, 0 (never answered), 0.5.
        const QList<QPair<QString, QString>> counts{
            {"3", "1"}, {"0", "2"}, {"1", "1"}, {"5", "0"}, {"0", "0"}, {"2", "2"}};
        for (int i = 0; i < 6; ++i) {
            deck[std::size_t(i)][CardField::RightCount] = counts[i].first;
            deck[std::size_t(i)][CardField::WrongCount] = counts[i].second;
        }
        // Only q002 carries the picture, so a picture is expected only where q002 is printed.
        deck[1][CardField::PicturePath] = picture;
        const QString deckFile = writeDeck(QStringLiteral("sheet.flashcards"), deck);
        const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
        QCOMPARE(print(arguments + QStringList{deckFile, pdf}).exitCode, 0);

        const PdfText text = readPdf(pdf);
        QStringList printed;
        // Answers print as "a" followed by digits; any such word fails the test and names itself.
        for (const Word& word : text.words) {
            QVERIFY2(!word.text.startsWith(QLatin1Char('a')) || !word.text.at(1).isDigit(), qPrintable(word.text));
            // Question words are exactly "q" plus three digits; they are gathered in reading
            // order, so the comparison checks the order as well as the set.
            if (word.text.startsWith(QLatin1Char('q')) && word.text.size() == 4)
                printed << word.text;
        }
        QCOMPARE(printed, questions);
        QCOMPARE(picturePages(pdf).size(), questions.contains(QStringLiteral("q002")) ? 1 : 0);
    }

    // Texts print as written, in their own scripts, as text; a long text
    // wraps and keeps every word; one too long for a card says so.
    void textsStayWholeAndReadable()
    {
        // Sixty words, w0 to w59, force the answer to wrap over several lines.
        QString longAnswer;
        for (int i = 0; i < 60; ++i)
            longAnswer += QStringLiteral("w%1 ").arg(i);
        // Three thousand words, too many for one card; the tool must report this for card 4's
        // answer.
        QString endless;
        for (int i = 0; i < 3000; ++i)
            endless += QStringLiteral("x%1 ").arg(i);
        // Greek, Cyrillic and Arabic scripts, plus characters that are markup in XML and HTML.
        const Deck deck{
            {QStringLiteral("Καλημέρα"), QStringLiteral("Доброе утро"), "0", "0", ""},
            {QStringLiteral("مرحبا"), QStringLiteral("2<3 & <b>x</b>"), "0", "0", ""},
            {QStringLiteral("long"), longAnswer.trimmed(), "0", "0", ""},
            {QStringLiteral("endless"), endless, "0", "0", ""},
        };
        const QString deckFile = writeDeck(QStringLiteral("texts.flashcards"), deck);
        const QString pdf = folder.filePath(QStringLiteral("texts.pdf"));
        const ToolRun run = print({deckFile, pdf});
        QCOMPARE(run.exitCode, 0);
        // The run still succeeds and writes its PDF; the text that does not fit is reported in a
        // single line.
        QCOMPARE(run.errLines().size(), 1);
        // Cards are numbered from 1 in messages, so the fourth card, endless, is "card 4".
        QVERIFY2(run.err.contains("card 4") && run.err.contains("answer"), run.err.constData());

        const PdfText text = readPdf(pdf);
        QStringList all;
        for (const Word& word : text.words)
            all << word.text;
        // The markup answer must come back as three literal words, so "<b>" is printed as typed
        // rather than read as bold.
        for (const char* expected : {"Καλημέρα", "Доброе", "утро", "2<3", "&", "<b>x</b>"})
            QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
        // Arabic comes back as its joined letter forms, one word each, from
        // right to left: read in that order and unjoined, it is the word.
        QList<Word> arabic;
        // Keeps only one-character words in Arabic script, which is how the Arabic letters come
        // back.
        for (const Word& word : text.words) {
            if (word.text.size() == 1 && word.text.at(0).script() == QChar::Script_Arabic)
                arabic << word;
        }
        // Sorting by left edge, largest first, puts the letters in right-to-left reading order.
        std::sort(
            arabic.begin(), arabic.end(), [](const Word& a, const Word& b) { return a.box.left() > b.box.left(); });
        QString arabicWord;
        for (const Word& word : arabic)
            arabicWord += word.text;
        // NFKC maps the joined presentation forms back to the plain letters, so the result
        // compares equal to the word as typed.
        QCOMPARE(arabicWord.normalized(QString::NormalizationForm_KC), QStringLiteral("مرحبا"));
        // No word of the wrapped answer may be lost.
        for (int i = 0; i < 60; ++i)
            QVERIFY(all.contains(QStringLiteral("w%1").arg(i)));
    }

    // A picture that cannot be found prints without, and says so; the
    // PDF is still written.
    void missingPicturePrintsWithout()
    {
        Deck deck = numberedDeck(2);
        // Card 2's picture path names a file that does not exist.
        deck[1][CardField::PicturePath] = folder.filePath(QStringLiteral("gone.png"));
        const QString deckFile = writeDeck(QStringLiteral("gone.flashcards"), deck);
        const QString pdf = folder.filePath(QStringLiteral("gone.pdf"));
        const ToolRun run = print({deckFile, pdf});
        QCOMPARE(run.exitCode, 0);
        // A single warning line, naming the card (counted from 1) and the missing file.
        QCOMPARE(run.errLines().size(), 1);
        QVERIFY2(run.err.contains("card 2") && run.err.contains("gone.png"), run.err.constData());
        // The card itself is still printed; only its picture is left out.
        QCOMPARE(readPdf(pdf).find(QStringLiteral("q002")).size(), 1);
        QVERIFY(picturePages(pdf).isEmpty());
    }

    // What cannot be printed fails in one line with nothing written, and an
    // OUT already there stays as it was.
    void failuresWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named");
        // Exit code 1 is expected when the run cannot read or write a file, 2 for a bad command
        // line. The third column is text the one error line must contain.
        QTest::newRow("no such deck") << QStringList{"missing.flashcards", "old.pdf"} << 1 << "missing.flashcards";
        QTest::newRow("not a deck") << QStringList{"sun.png", "old.pdf"} << 1 << "sun.png";
        // The tool must not create the missing folders; the test checks afterwards that "no" is
        // absent.
        QTest::newRow("folder missing") << QStringList{"good.flashcards", "no/such/folder/out.pdf"} << 1 << "out.pdf";
        QTest::newRow("unknown layout") << QStringList{"--layout", "poster", "good.flashcards", "old.pdf"} << 2
                                        << "poster";
        QTest::newRow("no cards per page")
            << QStringList{"--per-page", "0", "good.flashcards", "old.pdf"} << 2 << "--per-page";
        // With only one name given, the output file is missing.
        QTest::newRow("OUT missing") << QStringList{"good.flashcards"} << 2 << "too few";
    }
    void failuresWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        // Each row starts from a good three-card deck and an old.pdf holding "old".
        writeDeck(QStringLiteral("good.flashcards"), numberedDeck(3));
        QVERIFY(writeBytes(folder.filePath(QStringLiteral("old.pdf")), "old"));
        // The file list taken before the run, so that any file the failed run leaves behind, such
        // as a partial PDF, shows up as a difference.
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        const ToolRun run = print(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.errLines().size(), 1);
        QVERIFY2(run.err.contains(named.toUtf8()), run.err.constData());
        // The existing output keeps its bytes; a failed run must not truncate it.
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("old.pdf"))), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("no"))));
        // No file has been added or removed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    }
};

QTEST_GUILESS_MAIN(PrintTest)
#include "PrintTest.moc"
