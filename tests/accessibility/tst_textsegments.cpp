/*
 * Asks TextSegments for the segment at, before or after an offset and checks its text, start and
 * end. Each row of segments_data() is one query, and segments() picks the method by the row's
 * kind, with the caret fixed at 1. Offsets count UTF-16 units, and a query that finds nothing is
 * expected to give an empty text with start and end at -1.
 */
#include "textsegments.h"

#include <QTest>

// The segments a screen reader's text queries get, in the texts the lesson
// shows: a field's blanks, a result with leading blanks, letters written
// with marks or outside the basic plane. The real-program test asks every
// query of every control on the bus; these rows pin the boundaries.
class tst_TextSegments : public QObject
{
    Q_OBJECT

private slots:
    void segments_data();
    void segments();
};

void tst_TextSegments::segments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedStart");

    const auto character = QAccessible::CharBoundary;
    const auto word = QAccessible::WordBoundary;
    const auto sentence = QAccessible::SentenceBoundary;
    // Blanks at 0 to 2, "1101" at 3 to 6, a blank at 7, "0010" at 8 to 11; the length is 12.
    const QString result = QStringLiteral("   1101 0010");
    const QString marked = QStringLiteral("e\u0301x");
    const QString outsideBasicPlane = QStringLiteral("a\U0001D7D8b");

    QTest::addRow("a character") << "FFFF" << character << "at" << 2 << "F" << 2;
    QTest::addRow("no character at the end") << "FFFF" << character << "at" << 4 << "" << -1;
    QTest::addRow("the character before the end") << "FFFF" << character << "before" << 4 << "F" << 3;
    QTest::addRow("nothing before the first character") << "FFFF" << character << "before" << 0 << "" << -1;
    // Offset 1 is the combining mark, yet the segment starts at its letter, 0, and "x" follows at
    // 2.
    QTest::addRow("a letter with its mark") << marked << character << "at" << 1 << QStringLiteral("e\u0301") << 0;
    QTest::addRow("after a letter with its mark") << marked << character << "after" << 0 << "x" << 2;
    // The digit takes units 1 and 2. Asking at its second half must give both, starting at 1.
    QTest::addRow("a character of two halves") << outsideBasicPlane << character << "at" << 2
                                                << QStringLiteral("\U0001D7D8") << 1;
    // At the end offset a word query gives the last word, while the character query above gives
    // nothing there.
    QTest::addRow("the word at the end is the last") << "FFFF" << word << "at" << 4 << "FFFF" << 0;
    QTest::addRow("leading blanks are a segment") << result << word << "at" << 1 << "   " << 0;
    QTest::addRow("a word keeps its trailing blank") << result << word << "at" << 5 << "1101 " << 3;
    QTest::addRow("the word after") << result << word << "after" << 3 << "0010" << 8;
    QTest::addRow("nothing after the last word") << result << word << "after" << 10 << "" << -1;
    // The end counts as within "0010", so the word before it is "1101 ", not the last one.
    QTest::addRow("the word before the end") << result << word << "before" << 12 << "1101 " << 3;
    QTest::addRow("a blank field is one segment") << "    " << word << "at" << 4 << "    " << 0;
    QTest::addRow("the sentence is the text") << result << sentence << "at" << 12 << result << 0;
    QTest::addRow("nothing after the sentence") << result << sentence << "after" << 0 << "" << -1;
    QTest::addRow("-1 is the end") << "FFFF" << word << "at" << -1 << "FFFF" << 0;
    // All four letters are alike, so only the start of 1 shows that the caret was used.
    QTest::addRow("-2 is the caret") << "FFFF" << character << "at" << -2 << "F" << 1;
    // One past the length finds nothing, though the length itself, 4, still finds the word.
    QTest::addRow("past the end") << "FFFF" << word << "at" << 5 << "" << -1;
    QTest::addRow("an empty text") << "" << word << "at" << 0 << "" << -1;
}

void tst_TextSegments::segments()
{
    QFETCH(QString, text);
    QFETCH(QAccessible::TextBoundaryType, type);
    QFETCH(QString, kind);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QFETCH(int, expectedStart);

    const TextSegments segments(text, type);
    // The row for offset -2 expects this value as its start; change both together.
    const int caret = 1;
    // Both begin at 0, so a query that finds nothing has to write the -1 itself.
    int start = 0;
    int end = 0;
    const QString found = kind == u"at" ? segments.at(offset, caret, &start, &end)
                        : kind == u"before" ? segments.before(offset, caret, &start, &end)
                                            : segments.after(offset, caret, &start, &end);
    QCOMPARE(found, expected);
    QCOMPARE(start, expectedStart);
    // The end is one past the segment: "1101 " from 3 with 5 units ends at 8.
    QCOMPARE(end, expectedStart < 0 ? -1 : expectedStart + int(expected.size()));
}

// Only strings and offsets are tested, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(tst_TextSegments)
#include "tst_textsegments.moc"
