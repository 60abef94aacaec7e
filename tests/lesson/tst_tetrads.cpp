/*
 * Checks two conversions: one character into its four bits, and a string of sixteen bits into a
 * number whose leading zeros are blanked. Each check reads its rows from the slot of the same name
 * ending in _data, which Qt Test runs first. Rows stand alone and share no state.
 */
#include "tetrads.h"

#include <QTest>

class tst_Tetrads : public QObject
{
    Q_OBJECT

private slots:
    void tetradOf_data();
    void tetradOf();
    void binaryNumber_data();
    void binaryNumber();
};

void tst_Tetrads::tetradOf_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("tetrad");

    const QString hexDigits = QStringLiteral("0123456789ABCDEF");
    // The value is both the place in hexDigits and the number to spell: 10 picks A and gives 1010,
    // while 1 gives "1", padded to 0001.
    for (int value = 0; value < 16; ++value) {
        const QString bits = QString::number(value, 2).rightJustified(4, QLatin1Char('0'));
        QTest::addRow("%c", hexDigits[value].toLatin1()) << hexDigits[value] << bits;
    }

    const QString fourSpaces = QStringLiteral("    ");
    QTest::addRow("lower-case a") << QChar(u'a') << fourSpaces;
    QTest::addRow("lower-case f") << QChar(u'f') << fourSpaces;
    QTest::addRow("G, just past F") << QChar(u'G') << fourSpaces;
    QTest::addRow("Z") << QChar(u'Z') << fourSpaces;
    QTest::addRow("colon, just past 9") << QChar(u':') << fourSpaces;
    QTest::addRow("at sign, just before A") << QChar(u'@') << fourSpaces;
    QTest::addRow("slash, just before 0") << QChar(u'/') << fourSpaces;
    QTest::addRow("space") << QChar(u' ') << fourSpaces;
    // U+0410 looks like the Latin A but is another character, so it has no tetrad.
    QTest::addRow("Cyrillic capital A") << QChar(u'А') << fourSpaces;
    QTest::addRow("fullwidth digit one") << QChar(u'１') << fourSpaces;
}

void tst_Tetrads::tetradOf()
{
    QFETCH(QChar, character);
    QFETCH(QString, tetrad);
    // Without the leading :: the name would mean this slot, not the function under test.
    QCOMPARE(::tetradOf(character), tetrad);
}

void tst_Tetrads::binaryNumber_data()
{
    QTest::addColumn<QString>("tetrads");
    QTest::addColumn<QString>("number");

    QTest::addRow("sixteen ones") << "1111111111111111" << "1111111111111111";
    // Blanking stops before the last position, so zero still shows one digit.
    QTest::addRow("all zeros keep the last one") << "0000000000000000" << "               0";
    QTest::addRow("twelve zeros then ones") << "0000000000001111" << "            1111";
    QTest::addRow("one in the fifth place from the right") << "0000000000010000" << "           10000";
    QTest::addRow("one first: nothing blanked") << "1000000000000000" << "1000000000000000";
    QTest::addRow("fifteen zeros then a one") << "0000000000000001" << "               1";
    QTest::addRow("leading space stops the blanking") << "    000000000001" << "    000000000001";
    QTest::addRow("zeros after the first one stay") << "0001010000101111" << "   1010000101111";
    // Only 0 and 1 are bits: anything else is a blank, which stops the blanking.
    QTest::addRow("a digit that is no bit is a blank") << "0003101000101111" << "    101000101111";
    QTest::addRow("digits that are no bits at the end") << "0001101000102222" << "   110100010    ";
    // Seventeen code units make sixteen characters, and the result has one position for each
    // character.
    QTest::addRow("a zero with a mark is one blank") << "0001" "0\u0303101" "00101111" << "   1 10100101111";
    QTest::addRow("a one with 100 marks is one blank")
        << "0001" + QString(100, u'\u0301') + "101000101111" << "    101000101111";
    QTest::addRow("a bit followed by what draws nothing is the bit")
        << "0001\uFE0F101000101111" << "   1101000101111";
}

void tst_Tetrads::binaryNumber()
{
    QFETCH(QString, tetrads);
    QTEST(::binaryNumber(tetrads), "number");
}

// Builds a main without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_Tetrads)
#include "tst_tetrads.moc"
