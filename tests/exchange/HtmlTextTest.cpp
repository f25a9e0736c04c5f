// The text a person sees in an HTML field, and texts written as HTML that
// come back the same.

#include "exchange/HtmlText.h"

#include <QtTest>

// Tests how HtmlText turns HTML into the text a person sees and the pictures it shows, and how
// text escaped into HTML reads back.
class HtmlTextTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatABrowserShows_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pictures");

        const QStringList none;
        QTest::newRow("br forms") << "a<br>b<br/>c<BR >d"
                                  << "a\nb\nc\nd" << none;
        QTest::newRow("blocks") << "<div>a</div><div>b</div><p>c</p>"
                                << "a\nb\nc" << none;
        QTest::newRow("text then block") << "a<div>b</div>c"
                                         << "a\nb\nc" << none;
        // An empty div holding a <br> gives one empty line, not two.
        QTest::newRow("empty line as editors write it") << "a<div><br></div><div>b</div>"
                                                        << "a\n\nb" << none;
        QTest::newRow("list") << "<ul><li>x</li><li>y</li></ul>"
                              << "x\ny" << none;
        QTest::newRow("inline tags") << "<b>bold</b> and <span style=\"c\">it</span>"
                                     << "bold and it" << none;
        QTest::newRow("entities") << "&lt;&gt;&amp;&quot;&apos;&#39;&#x41;&#65;"
                                  << "<>&\"''AA" << none;
        QTest::newRow("cjk references") << "&#20013;&#X4E2D;" << QString::fromUtf8("中中") << none;
        QTest::newRow("no-break space is a space") << "a&nbsp;b"
                                                   << "a b" << none;
        // An unknown entity, a bare ampersand and a malformed numeric reference are all kept as
        // written.
        QTest::newRow("unknown and bare ampersand") << "&bogus; & &#xZZ;"
                                                    << "&bogus; & &#xZZ;" << none;
        // Code point zero, a lone surrogate and a value above the last code point each become
        // U+FFFD.
        QTest::newRow("reference to nothing") << "&#0;&#xD800;&#x110000;" << QString(3, QChar(0xFFFD)) << none;
        QTest::newRow("less-than that starts no tag") << "1 < 2 > 0, a<3"
                                                      << "1 < 2 > 0, a<3" << none;
        QTest::newRow("tag never closed") << "a<b"
                                          << "a<b" << none;
        // The unclosed quote does not hide the '>', which still ends the tag, so "b" is shown.
        QTest::newRow("quote never closed") << "a<span title=\"x>b"
                                            << "ab" << none;
        // Everything after an unclosed <style> is dropped.
        QTest::newRow("style never closed") << "x<style>p {}"
                                            << "x" << none;
        QTest::newRow("comment") << "<!-- note -->x"
                                 << "x" << none;
        QTest::newRow("style is code") << "x<style>p { color: red }</style>y"
                                       << "xy" << none;
        // LF and CRLF in the source each read as a single space.
        QTest::newRow("source line break is a space") << "line\nbreak\r\nhere"
                                                      << "line break here" << none;
        QTest::newRow("runs of spaces kept") << "two  spaces"
                                             << "two  spaces" << none;
        // A final <br> adds no trailing newline.
        QTest::newRow("trailing break") << "a<br>"
                                        << "a" << none;
        QTest::newRow("picture") << "<img src=\"p.png\">q"
                                 << "q" << QStringList{"p.png"};
        // Tag and attribute names ignore case, values may be single-quoted or unquoted, a '>'
        // inside quotes does not end the tag, and entities in src are decoded.
        QTest::newRow("picture attributes") << "<IMG alt='x>y' SRC='a&amp;b.png'><img src=c.png />"
                                            << "" << QStringList{"a&b.png", "c.png"};
        // A picture in a block before the text adds no empty line.
        QTest::newRow("picture above text") << "<div><img src=\"p.png\"></div>q"
                                            << "q" << QStringList{"p.png"};
    }
    void showsWhatABrowserShows()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QStringList, pictures);
        const HtmlText::Seen seen = HtmlText::seen(html);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.pictures, pictures);
    }

    void escapedTextShowsItself_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("markup characters") << "a<b>&c"
                                           << "a&lt;b&gt;&amp;c";
        QTest::newRow("line breaks") << "a\nb\r\nc\rd"
                                     << "a<br>b<br>c<br>d";
        QTest::newRow("reference-like text") << "&#65; &amp;"
                                             << "&amp;#65; &amp;amp;";
        QTest::newRow("spaces and quotes") << " x  \"y\" "
                                           << " x  \"y\" ";
    }
    void escapedTextShowsItself()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(HtmlText::escaped(text), html);
        QString shown = text;
        // seen() turns CR and CRLF into LF, so the expected text is normalised first; CRLF is
        // replaced before lone CR, or each CRLF would give two newlines.
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QCOMPARE(HtmlText::seen(html).text, shown);
    }

    void pictureReferenceIsEscaped()
    {
        const QString html = HtmlText::picture(QStringLiteral("a \"b\" & c.png"));
        // The reference is wrapped in a div, with quotes and ampersands escaped inside src, and
        // seen() reads the original name back.
        QCOMPARE(html, QStringLiteral("<div><img src=\"a &quot;b&quot; &amp; c.png\"></div>"));
        QCOMPARE(HtmlText::seen(html).pictures, QStringList{"a \"b\" & c.png"});
    }
};

QTEST_GUILESS_MAIN(HtmlTextTest)
#include "HtmlTextTest.moc"
