/*
 * Fixed cases for MaskEngine and the character functions it is tested with, mostly about text in
 * which one shown character spans several code units. They check that each position keeps a
 * character of its own, that text set by the program is fitted only when an edit comes, that undo
 * stops at a change of mask, and that no surrogate pair is cut. Each test builds a fresh engine,
 * so the rows share no state and can run alone. A _data slot fills the table from which Qt Test
 * runs the slot of the same name, row by row.
 */
#include "characters.h"
#include "maskengine.h"

#include <QTest>

// Faults the mask engine's fuzzer found, each kept as a readable case.
class tst_FuzzFindings : public QObject
{
    Q_OBJECT

private slots:
    void charactersThatJoinANeighbourAreRefused_data();
    void charactersThatJoinANeighbourAreRefused();
    void maskCharactersThatJoinANeighbourAreReplaced_data();
    void maskCharactersThatJoinANeighbourAreReplaced();
    void programTextIsFittedToThePositionsOnTheFirstEdit_data();
    void programTextIsFittedToThePositionsOnTheFirstEdit();
    void undoDoesNotCrossAMaskChange_data();
    void undoDoesNotCrossAMaskChange();
    void noCharacterIsCutInsideASurrogatePair_data();
    void noCharacterIsCutInsideASurrogatePair();
};

void tst_FuzzFindings::charactersThatJoinANeighbourAreRefused_data()
{
    QTest::addColumn<QString>("neighbour");
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("accepted");

    // The accepted flag tells whether the character may stand beside its neighbour; the last three
    // rows show that ordinary letters and syllables of the same scripts still pass.
    struct Row { const char *tag; QString neighbour; QString character; bool accepted; };
    const Row rows[] = {
        {"Hangul leading jamo", QStringLiteral("F"), QStringLiteral("\u1100"), false},
        {"Hangul vowel jamo after a syllable", QStringLiteral("\uAC00"), QStringLiteral("\u1161"), false},
        {"Hangul trailing jamo", QStringLiteral("\uAC00"), QStringLiteral("\u11A8"), false},
        {"Thai vowel AM after a Thai consonant", QStringLiteral("\u0E01"), QStringLiteral("\u0E33"), false},
        {"Lao vowel AM", QStringLiteral("F"), QStringLiteral("\u0EB3"), false},
        {"halfwidth voiced sound mark", QStringLiteral("\uFF76"), QStringLiteral("\uFF9E"), false},
        {"Hangul syllable", QStringLiteral("\uAC00"), QStringLiteral("\uAC01"), true},
        {"Thai consonant", QStringLiteral("\u0E01"), QStringLiteral("\u0E02"), true},
        {"Cyrillic letter", QStringLiteral("F"), QStringLiteral("Ж"), true},
    };
    for (const Row &row : rows) {
        // Each character goes both ways, as typing and pasting answer a refusal differently; nine
        // rows give eighteen cases.
        for (const bool pasted : {false, true}) {
            QTest::addRow("%s, %s", row.tag, pasted ? "pasted" : "typed")
                << row.neighbour << row.character << pasted << row.accepted;
        }
    }
}

// The neighbour sits in position 0 and the character goes to position 1:
// a refused one must not fuse with it on screen.
void tst_FuzzFindings::charactersThatJoinANeighbourAreRefused()
{
    QFETCH(QString, neighbour);
    QFETCH(QString, character);
    QFETCH(bool, pasted);
    QFETCH(bool, accepted);

    MaskEngine engine(QStringLiteral("AAAA;1; "));
    // Three spaces fill the remaining positions, so that the text already has one character for
    // each of the four.
    engine.setText(neighbour + QStringLiteral("   "));
    engine.setCursor(1);
    const bool taken = pasted ? engine.paste(character) : engine.type(character);

    // With F and a refused jamo the field shows F and three spaces; with an accepted Ж it shows F,
    // Ж and two spaces.
    QCOMPARE(engine.displayText(), neighbour + (accepted ? character : QStringLiteral(" ")) + QStringLiteral("  "));
    // A paste counts as taken even when its character is refused, because it blanks the position.
    // Typing a refused character returns false.
    QCOMPARE(taken, accepted || pasted);
}

void tst_FuzzFindings::maskCharactersThatJoinANeighbourAreReplaced_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");

    // The replacement character stands in for the literal, so the mask keeps three positions and
    // the blanks on both sides stay apart.
    QTest::addRow("literal Thai vowel AM") << QStringLiteral("A\\\u0E33A;1; ") << QStringLiteral(" \uFFFD ");
    QTest::addRow("literal combining mark") << QStringLiteral("A\u0301A;1; ") << QStringLiteral(" \uFFFD ");
    // A blank that would join its neighbours gives way to the underscore.
    QTest::addRow("Hangul jamo as the blank") << QStringLiteral("AA;1;\u1100") << QStringLiteral("__");
    QTest::addRow("combining mark as the blank") << QStringLiteral("AA;1;\u0301") << QStringLiteral("__");
}

void tst_FuzzFindings::maskCharactersThatJoinANeighbourAreReplaced()
{
    QFETCH(QString, mask);
    QFETCH(QString, shown);

    const MaskEngine engine(mask);

    QCOMPARE(engine.displayText(), shown);
}

void tst_FuzzFindings::programTextIsFittedToThePositionsOnTheFirstEdit_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("programText");
    QTest::addColumn<QString>("afterTypingNine");

    // The 9 replaces the first character, while ! and ? do not fit a digit position and turn into
    // blanks.
    QTest::addRow("punctuation in digit positions") << QStringLiteral("0000;1; ") << QStringLiteral("1!3?")
                                                    << QStringLiteral("9 3 ");
    QTest::addRow("letters in digit positions") << QStringLiteral("0000;1; ") << QStringLiteral("1AЖ4")
                                                << QStringLiteral("9  4");
    // The mark belongs to the 1, so both share position 0 and the 9 replaces them together. 3 and
    // 4 follow at once, and the fourth position is blank.
    QTest::addRow("a combining mark after a digit") << QStringLiteral("0000;1; ") << QStringLiteral("1\u030134")
                                                    << QStringLiteral("934 ");
    // Here the mark takes a position of its own: the space, the mark and the 4 fill positions 1 to
    // 3, and the mark is blanked.
    QTest::addRow("a combining mark after a space") << QStringLiteral("0000;1; ") << QStringLiteral("1 \u03014")
                                                    << QStringLiteral("9  4");
    // The literal is written in two parts because the hexadecimal escape would otherwise take in
    // the c and d after it.
    QTest::addRow("half of a surrogate pair") << QStringLiteral("AAAA;1;_") << QStringLiteral("a\xD83D" "cd")
                                              << QStringLiteral("9_cd");
    // The tab uses up position 1 as a blank, and everything after the fourth character is dropped.
    QTest::addRow("too long, with a control code") << QStringLiteral("0000;1; ") << QStringLiteral("1\t345678")
                                                   << QStringLiteral("9 34");
    QTest::addRow("too short") << QStringLiteral("0000;1; ") << QStringLiteral("1") << QStringLiteral("9   ");
}

void tst_FuzzFindings::programTextIsFittedToThePositionsOnTheFirstEdit()
{
    QFETCH(QString, mask);
    QFETCH(QString, programText);
    QFETCH(QString, afterTypingNine);

    MaskEngine engine(mask);
    engine.setText(programText);
    // Until the edit the text comes back exactly as it was set, even where it does not fit the
    // mask.
    QCOMPARE(engine.text(), programText);

    QVERIFY(engine.type(QStringLiteral("9")));
    QCOMPARE(engine.displayText(), afterTypingNine);
}

void tst_FuzzFindings::undoDoesNotCrossAMaskChange_data()
{
    QTest::addColumn<bool>("changeMaxLength");

    QTest::addRow("new mask") << false;
    QTest::addRow("new maximum length") << true;
}

void tst_FuzzFindings::undoDoesNotCrossAMaskChange()
{
    QFETCH(bool, changeMaxLength);

    MaskEngine engine(QStringLiteral(">AAAA;1; "));
    // Gives the engine an undo step, without which the refusals below would prove nothing.
    QVERIFY(engine.type(QStringLiteral("xy")));
    if (changeMaxLength)
        engine.setMaxLength(1);
    else
        engine.setEditMask(QStringLiteral("00;1; "));
    // Taken after the change, so the comparison below shows that the refused undo left the newly
    // fitted content alone.
    const QString fitted = engine.displayText();

    QVERIFY(!engine.isUndoAvailable());
    QVERIFY(!engine.undo());
    QCOMPARE(engine.displayText(), fitted);
    // Code units can be compared with positions here because every character in this field is a
    // single unit.
    QCOMPARE(fitted.size(), engine.positionCount());
}

void tst_FuzzFindings::noCharacterIsCutInsideASurrogatePair_data()
{
    QTest::addColumn<QString>("text");

    // Qt's grapheme boundaries can split the pairs of a flag in a text that
    // holds a complex script.
    QTest::addRow("a flag before a Myanmar letter") << QStringLiteral("🇷🇺1\u1005");
    QTest::addRow("a flag between Myanmar letters") << QStringLiteral("\u103F🇷🇺00000_23-42'11\u10050Ж7_;");
    QTest::addRow("a flag among Latin letters") << QStringLiteral("F🇷🇺1F");
}

void tst_FuzzFindings::noCharacterIsCutInsideASurrogatePair()
{
    QFETCH(QString, text);

    for (qsizetype i = 0; i < text.size();) {
        i += Characters::clusterLength(text, i);
        // The texts hold only whole pairs, so a low surrogate at the start of a cluster means that
        // a pair was cut. The message gives the offset.
        QVERIFY2(i == text.size() || !text[i].isLowSurrogate(), qPrintable(QString::number(i)));
    }
    MaskEngine engine(QStringLiteral("AAAA;1; "));
    engine.paste(text);
    const QString shown = engine.displayText();
    // A flag does not fit a letter position and must be blanked as a whole; half of a pair left
    // behind would show up as a surrogate.
    QVERIFY(std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isSurrogate(); }));
}

QTEST_GUILESS_MAIN(tst_FuzzFindings)
#include "tst_fuzzfindings.moc"
