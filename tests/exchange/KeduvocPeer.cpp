// KDE's vocabulary library reading and writing KVTML, for the tests that
// check our files against it.
//
//   KeduvocPeer read FILE              prints the entries as JSON: the first
//                                      two translations' texts, the second's
//                                      practice and error counts, the first's
//                                      picture
//   KeduvocPeer write OUT [PICTURE]    writes two entries, the first graded
//                                      and showing PICTURE

#include <KEduVocDocument>
#include <KEduVocExpression>
#include <KEduVocIdentifier>
#include <KEduVocLesson>
#include <KEduVocTranslation>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstdio>
#include <utility>

namespace {

// Opens the file ignoring any lock. On failure it prints the library's error description to stderr
// and returns 1. Otherwise it prints one JSON array, with one object per entry, and returns 0.
int read(const QString& path)
{
    KEduVocDocument document;
    const auto status = document.open(QUrl::fromLocalFile(path), KEduVocDocument::FileIgnoreLock);
    if (status != KEduVocDocument::NoError) {
        std::fprintf(stderr, "%s\n", qPrintable(KEduVocDocument::errorDescription(status)));
        return 1;
    }
    QJsonArray entries;
    // Recursive also gathers entries from lessons nested under the root lesson, such as the
    // "Lesson 1" that write creates, so nested entries are printed too.
    for (KEduVocExpression* entry : document.lesson()->entries(KEduVocContainer::Recursive)) {
        // Translation 0 is the question and translation 1 the answer. The practice and error
        // counts come from the answer's side only, while the picture comes from the question's
        // side.
        KEduVocTranslation* question = entry->translation(0);
        KEduVocTranslation* answer = entry->translation(1);
        entries.append(
            QJsonObject{{"question", question->text()}, {"answer", answer->text()}, {"count", answer->practiceCount()},
                {"errors", answer->badCount()}, {"picture", question->imageUrl().toString()}});
    }
    // The JSON is written as raw bytes to stdout, which the test reads back whole and parses with
    // QJsonDocument::fromJson.
    std::fwrite(
        QJsonDocument(entries).toJson().constData(), 1, std::size_t(QJsonDocument(entries).toJson().size()), stdout);
    return 0;
}

// Writes two entries: "dog"/"Hund", with answer-side counts and grade, and a second entry whose
// texts hold characters that XML must escape. Returns 1 with the library's error on stderr when
// saving fails.
int write(const QString& path, const QString& picture)
{
    KEduVocDocument document;
    document.setTitle(QStringLiteral("Animals"));
    document.setGenerator(QStringLiteral("KeduvocPeer"));
    // The order of appending fixes the translation indexes: English becomes 0 and German 1, which
    // the reader takes as question and answer.
    for (const auto& language : {std::pair{"English", "en"}, std::pair{"German", "de"}}) {
        KEduVocIdentifier identifier;
        identifier.setName(QString::fromLatin1(language.first));
        identifier.setLocale(QString::fromLatin1(language.second));
        document.appendIdentifier(identifier);
    }
    // The lesson gets the root lesson as its parent and must also be appended to it. Only then
    // does it hold the entries that are saved.
    auto* lesson = new KEduVocLesson(QStringLiteral("Lesson 1"), document.lesson());
    document.lesson()->appendChildContainer(lesson);
    auto* dog = new KEduVocExpression(QStringList{QStringLiteral("dog"), QStringLiteral("Hund")});
    // Practice count 5 with 2 bad answers is read by our reader as 3 right and 2 errors, which
    // shows up as "dog|Hund|3|2|...".
    dog->translation(1)->setPracticeCount(5);
    dog->translation(1)->setBadCount(2);
    dog->translation(1)->setGrade(3);
    // An empty picture argument, meaning none was given on the command line, leaves the entry
    // without an image.
    if (!picture.isEmpty())
        dog->translation(0)->setImageUrl(QUrl::fromLocalFile(picture));
    lesson->appendEntry(dog);
    // The "&", "<" and ">" check that the library's escaping is undone by our reader.
    lesson->appendEntry(
        new KEduVocExpression(QStringList{QStringLiteral("cat & <mouse>"), QString::fromUtf8("Katze & Maus")}));
    // Saves explicitly as KVTML, whatever the extension of the output path.
    const auto status
        = document.saveAs(QUrl::fromLocalFile(path), KEduVocDocument::Kvtml, KEduVocDocument::FileIgnoreLock);
    if (status != KEduVocDocument::NoError) {
        std::fprintf(stderr, "%s\n", qPrintable(KEduVocDocument::errorDescription(status)));
        return 1;
    }
    return 0;
}

}

// Exits with 2 and a usage line when the arguments fit neither form. args.value(3) yields an empty
// string when no picture is given.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("read"))
        return read(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("write"))
        return write(args[2], args.value(3));
    std::fprintf(stderr, "usage: KeduvocPeer read FILE | write OUT [PICTURE]\n");
    return 2;
}
