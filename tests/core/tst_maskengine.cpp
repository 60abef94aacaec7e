/*
 * Checks MaskEngine, the model behind a masked input field, without a window: tables of rows feed
 * it a mask, a starting text and a caret or selection, then compare the text, caret and return
 * values after an edit. Most tests build their engine through field() and apply one kind of
 * operation, so a row shares no state with the next. The later tests run sequences instead, where
 * undo history, the user's visit to the field and text set by the program act on one another.
 * Positions are counted in characters with their marks, literals included, not in UTF-16 units.
 */
#include "graphemes.h"
#include "maskengine.h"

#include <QLocale>
#include <QTest>

// The masks of the lesson's fields: the hexadecimal input, a tetrad and the
// sixteen-digit result.
const QString inDigitMask = QStringLiteral(">AAAA;1; ");
// '0' is a digit position that must be filled, '9' one that may stay blank, and the space after
// the second semicolon is the blank itself. Four spaces are therefore incomplete at position 0
// under the tetrad mask, while a result starting with three spaces is complete.
const QString tetradMask = QStringLiteral("0000;1; ");
const QString resultMask = QStringLiteral("9999999999999999;1; ");

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first,
// once, to fill its table. The two names must stay in step: a test that fetches columns fails if
// its _data slot is renamed alone.
class tst_MaskEngine : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void input_data();
    void input();
    void blanking_data();
    void blanking();
    void selectedText_data();
    void selectedText();
    void hostileInput_data();
    void hostileInput();
    void completeness_data();
    void completeness();
    void programText_data();
    void programText();
    void undoAndRedo();
    void undoGoesBackThroughManyEdits();
    void visit_data();
    void visit();
    void upperCaseFollowsSystemLocale();
};

namespace {

// The ways to blank positions that the blanking table can name. PasteNothing is among them because
// it must leave even a selection as it was.
enum class Edit { Backspace, Delete, DeleteToStart, DeleteToEnd, Cut, PasteNothing };
// One action within a visit of the field. A list of these is replayed in order by visit(), so a
// row can describe leaving and coming back.
enum class VisitStep { Enter, TypeOne, Delete, Undo, Leave, ProgramSetsBlanks };
using VisitSteps = QList<VisitStep>;

// Builds an engine holding the given text. The first setCursor() puts the caret at the anchor and
// the second, with its flag, extends a selection from there, so their order decides which end the
// caret is on: anchor 3 and cursor 1 over 1A2F select "A2" with the caret at 1. Equal values, as
// in the defaults, select nothing.
MaskEngine field(const QString &mask, const QString &text, int anchor = 0, int cursor = 0)
{
    MaskEngine engine(mask);
    engine.setText(text);
    engine.setCursor(anchor);
    engine.setCursor(cursor, true);
    return engine;
}

// Turns a table value into the engine call and passes on whether the engine accepted it. Only Cut
// writes to removed; for the other edits it stays as the caller made it.
bool apply(MaskEngine &engine, Edit edit, QString *removed)
{
    switch (edit) {
    case Edit::Backspace: return engine.backspace();
    case Edit::Delete: return engine.deleteForward();
    case Edit::DeleteToStart: return engine.deleteToStart();
    case Edit::DeleteToEnd: return engine.deleteToEnd();
    case Edit::Cut: return engine.cut(removed);
    case Edit::PasteNothing: return engine.paste(QString());
    }
    // Reached only by a value outside the enumerators. Without a default case the compiler can
    // still warn when a new enumerator isn't handled above.
    return false;
}

} // namespace

// Lets the two types serve as table columns and be fetched again. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(VisitSteps)

void tst_MaskEngine::layout_data()
{
    QTest::addColumn<bool>("viaSetters");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("positions");
    QTest::addColumn<QChar>("blank");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("text");

    // The two texts differ where literals aren't saved: 00/00;0;_ displays "__/__" but its text is
    // "____", although it still has five positions.
    struct Row { const char *tag; QString mask; int maxLength; int positions; QChar blank; QString display, text; };
    const Row rows[] = {
        {"input field", inDigitMask, 4, 4, u' ', "    ", "    "},
        {"tetrad field", tetradMask, 4, 4, u' ', "    ", "    "},
        {"result field", resultMask, 16, 16, u' ', QString(16, u' '), QString(16, u' ')},
        {"MaxLength shorter than the mask", "AAAAAA;1; ", 4, 4, u' ', "    ", "    "},
        {"MaxLength 0 leaves every position", "AAAAAA;1; ", 0, 6, u' ', "      ", "      "},
        {"no blank given: underscore", "AAAA", 0, 4, u'_', "____", "____"},
        {"literals saved", "00/00;1;_", 0, 5, u'_', "__/__", "__/__"},
        {"literals not saved", "00/00;0;_", 0, 5, u'_', "__/__", "____"},
        {"empty save field: literals saved", "00/00;;_", 0, 5, u'_', "__/__", "__/__"},
        {"no save field: literals saved", "00/00", 0, 5, u'_', "__/__", "__/__"},
        {"quoted mask character is a literal", "\\A00;1;_", 0, 3, u'_', "A__", "A__"},
        {"empty mask has no positions", "", 0, 0, u'_', "", ""},
    };
    // Every layout is built both ways, so the twelve rows become 24 tests, and a difference
    // between the constructor and the setters shows up as one half failing.
    for (const bool viaSetters : {false, true}) {
        for (const Row &row : rows) {
            // The tag goes in as an argument and not as the format, so a percent sign in a tag
            // would be harmless.
            QTest::addRow("%s, %s", viaSetters ? "setters" : "constructor", row.tag)
                << viaSetters << row.mask << row.maxLength << row.positions << row.blank
                << row.display << row.text;
        }
    }
}

void tst_MaskEngine::layout()
{
    QFETCH(bool, viaSetters);
    QFETCH(QString, mask);
    QFETCH(int, maxLength);

    // Starts from a default-constructed engine in both cases; the setters must bring it to the
    // same state that the assignment below replaces it with.
    MaskEngine engine;
    if (viaSetters) {
        engine.setEditMask(mask);
        engine.setMaxLength(maxLength);
    } else {
        engine = MaskEngine(mask, maxLength);
    }

    // QTEST compares with the column of the given name in the current row, so these strings must
    // match the addColumn() names exactly.
    QTEST(engine.positionCount(), "positions");
    QTEST(engine.blank(), "blank");
    QTEST(engine.displayText(), "display");
    QTEST(engine.text(), "text");
}

// Every row is entered both ways: typed key by key, where a refused key
// changes nothing, and pasted, where a refused character becomes the blank.
void tst_MaskEngine::input_data()
{
    QTest::addColumn<bool>("typing");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");
    QTest::addColumn<int>("refusedKeys");

    // refused defaults to 0, so a result with two values expects no refused key. Pasted results
    // never give it, because pasting doesn't count refusals.
    struct Result { QString text; int cursor; int refused = 0; };
    // One input with an outcome for each way of entering it. For "a-b" over FFFF, typing refuses
    // the hyphen and goes on at the same position, giving "ABFF" with the caret at 2; pasting
    // spends a position on it, giving "A BF" with the caret at 3.
    struct Row { const char *tag; QString mask, text; int anchor, cursor; QString input; Result typed, pasted; };
    // Sixteen digits fill every position of the result mask, so a refused character shows as a
    // changed or unchanged first digit.
    const QString result = QStringLiteral("0101010101010101");
    const Row rows[] = {
        {"digits and lower-case letters", inDigitMask, "FFFF", 0, 0, "1a2f", {"1A2F", 4}, {"1A2F", 4}},
        {"Cyrillic letters are upper-cased", inDigitMask, "FFFF", 0, 0, "жёлт", {"ЖЁЛТ", 4}, {"ЖЁЛТ", 4}},
        {"Greek letter is upper-cased", inDigitMask, "FFFF", 0, 0, "λ", {"ΛFFF", 1}, {"ΛFFF", 1}},
        {"sharp s stays as typed", inDigitMask, "FFFF", 0, 0, "ß", {"ßFFF", 1}, {"ßFFF", 1}},
        {"punctuation", inDigitMask, "FFFF", 0, 0, "!", {"FFFF", 0, 1}, {" FFF", 1}},
        {"space in a required position", inDigitMask, "FFFF", 0, 0, " ", {"FFFF", 0, 1}, {" FFF", 1}},
        {"refused character between accepted ones", inDigitMask, "FFFF", 0, 0, "a-b", {"ABFF", 2, 1}, {"A BF", 3}},
        {"from the third position", inDigitMask, "FFFF", 2, 2, "12", {"FF12", 4}, {"FF12", 4}},
        {"more characters than positions", inDigitMask, "FFFF", 2, 2, "123", {"FF12", 4, 1}, {"FF12", 4}},
        {"after the last position", inDigitMask, "FFFF", 4, 4, "1", {"FFFF", 4, 1}, {"FFFF", 4}},
        {"over a selection the rest of it is blanked", inDigitMask, "1A2F", 0, 4, "9", {"9   ", 1}, {"9   ", 1}},
        {"emoji (surrogate pair)", inDigitMask, "FFFF", 0, 0, "😀", {"FFFF", 0, 1}, {" FFF", 1}},
        {"letter with a combining mark is its composed letter", inDigitMask, "FFFF", 0, 0, "e\u0301",
         {"ÉFFF", 1}, {"ÉFFF", 1}},
        {"Cyrillic short i written with its breve", inDigitMask, "FFFF", 0, 0, "\u0438\u0306\u0438\u0306",
         {"ЙЙFF", 2}, {"ЙЙFF", 2}},
        {"letter with a mark that has no composed form", inDigitMask, "FFFF", 0, 0, "q\u0301", {"Q\u0301FFF", 1},
         {"Q\u0301FFF", 1}},
        {"a composed letter takes one position, the rest stay", inDigitMask, "FFFF", 0, 0, "e\u0301" "1",
         {"É1FF", 2}, {"É1FF", 2}},
        {"Arabic letter with a fatha takes one position, the rest stay", inDigitMask, "FFFF", 0, 0,
         "\u0628\u064E1", {"\u0628\u064E1FF", 2}, {"\u0628\u064E1FF", 2}},
        {"pointed Hebrew letter takes one position, its marks in canonical order", inDigitMask, "FFFF", 0, 0,
         "\u05E9\u05C1\u05B8", {"\u05E9\u05B8\u05C1FFF", 1}, {"\u05E9\u05B8\u05C1FFF", 1}},
        {"q with a tilde between letters", "LLLL;1;_", "abcd", 1, 1, "q\u0303", {"aq\u0303cd", 2},
         {"aq\u0303cd", 2}},
        {"a letter with 30 marks, as many as stream-safe text has", inDigitMask, "FFFF", 0, 0,
         "a" + QString(30, u'\u0301'), {"Á" + QString(29, u'\u0301') + "FFF", 1},
         {"Á" + QString(29, u'\u0301') + "FFF", 1}},
        {"control character", inDigitMask, "FFFF", 0, 0, "\a", {"FFFF", 0, 1}, {" FFF", 1}},
        // What draws nothing is no character: alone it is refused, as an empty clipboard is.
        {"zero-width joiner alone", inDigitMask, "FFFF", 0, 0, "\u200D", {"FFFF", 0, 1}, {"FFFF", 0}},
        {"a variation selector or U+034F after a character is left out", inDigitMask, "FFFF", 0, 0,
         "1\uFE0FA\u034F2F", {"1A2F", 4}, {"1A2F", 4}},
        {"direction marks around the characters are left out", inDigitMask, "FFFF", 0, 0,
         "\u200F1\u200EA\u200F2F", {"1A2F", 4, 3}, {"1A2F", 4}},
        {"a tag, a zero-width space, a word joiner and a BOM are left out", tetradMask, "1111", 0, 0,
         "1\U000E0041\u200B2\u2060\uFEFF3", {"1231", 3, 3}, {"1231", 3}},
        {"a soft hyphen and a variation selector after digits are left out", tetradMask, "1111", 0, 0,
         "0\u00AD0\uFE0F", {"0011", 2, 1}, {"0011", 2}},
        {"a digit followed by 1,000 variation selectors is the digit", inDigitMask, "FFFF", 0, 0,
         "7" + QString(1000, u'\uFE0F') + "C9B", {"7C9B", 4}, {"7C9B", 4}},
        // Pasted, the zero-width space is as if it were not there; typed, each key is a character of its own.
        {"a mark after a zero-width space", inDigitMask, "FFFF", 0, 0, "e\u200B\u0301", {"EFFF", 1, 2},
         {"ÉFFF", 1}},
        // Qt draws a Latin mark apart from a Thai letter: no position may hold the two.
        {"a Thai letter and a Latin mark a zero-width space apart", inDigitMask, "FFFF", 0, 0,
         "\u0E01\u200B\u0301", {"\u0E01FFF", 1, 2}, {" FFF", 1}},
        {"a letter keeps its mark without the variation selector after it", inDigitMask, "FFFF", 0, 0,
         "\u0628\u064E\uFE0E1", {"\u0628\u064E1FF", 2}, {"\u0628\u064E1FF", 2}},
        {"tetrad takes any ASCII digit", tetradMask, "    ", 0, 0, "2", {"2   ", 1}, {"2   ", 1}},
        {"tetrad refuses a letter", tetradMask, "1111", 0, 0, "a", {"1111", 0, 1}, {" 111", 1}},
        {"tetrad leaves out direction marks around digits", tetradMask, "1111", 0, 0, "\u200F23\u200E",
         {"2311", 2, 2}, {"2311", 2}},
        // A digit position takes the digits 0-9 alone: a 7 with a mark is no digit the lesson can read.
        {"tetrad refuses a digit with a mark", tetradMask, "1111", 0, 0, "7\u0301", {"1111", 0, 1}, {" 111", 1}},
        {"tetrad refuses a digit with a mark that composes", tetradMask, "1111", 0, 0, "0\u0303101",
         {"1011", 3, 1}, {" 101", 4}},
        {"optional positions refuse a digit with a mark", resultMask, result, 0, 0, "1\u0301",
         {result, 0, 1}, {" 101010101010101", 1}},
        {"tetrad refuses a letter with a mark", tetradMask, "1111", 0, 0, "q\u0303", {"1111", 0, 1}, {" 111", 1}},
        {"tetrad refuses an Arabic-Indic digit", tetradMask, "1111", 0, 0, "٣", {"1111", 0, 1}, {" 111", 1}},
        {"tetrad refuses a Devanagari digit", tetradMask, "1111", 0, 0, "३", {"1111", 0, 1}, {" 111", 1}},
        {"tetrad refuses a fullwidth digit", tetradMask, "1111", 0, 0, "３", {"1111", 0, 1}, {" 111", 1}},
        {"tetrad refuses a superscript digit", tetradMask, "1111", 0, 0, "²", {"1111", 0, 1}, {" 111", 1}},
        // A letter-or-digit position takes the digits 0-9 only, as a digit position does.
        {"input field refuses an Arabic-Indic digit", inDigitMask, "FFFF", 0, 0, "٣", {"FFFF", 0, 1}, {" FFF", 1}},
        {"input field refuses a superscript digit", inDigitMask, "FFFF", 0, 0, "²", {"FFFF", 0, 1}, {" FFF", 1}},
        {"input field refuses a fraction", inDigitMask, "FFFF", 0, 0, "½", {"FFFF", 0, 1}, {" FFF", 1}},
        {"optional positions take ASCII digits", resultMask, result, 0, 0, "12",
         {"1201010101010101", 2}, {"1201010101010101", 2}},
        {"optional positions refuse a letter", resultMask, result, 0, 0, "x", {result, 0, 1}, {" 101010101010101", 1}},
        {"'<' lower-cases", "<AA;1; ", "  ", 0, 0, "AЖ", {"aж", 2}, {"aж", 2}},
        {"'<' after '>' lower-cases from there", ">A<A;1; ", "  ", 0, 0, "aB", {"Ab", 2}, {"Ab", 2}},
        {"'<>' stops upper-casing", ">A<>A;1; ", "  ", 0, 0, "ab", {"Ab", 2}, {"Ab", 2}},
        {"'<>' stops lower-casing", "<A<>A;1; ", "  ", 0, 0, "AB", {"aB", 2}, {"aB", 2}},
        {"'L' takes a letter", "LL;1; ", "  ", 0, 0, "x", {"x ", 1}, {"x ", 1}},
        {"'L' refuses a digit", "LL;1; ", "  ", 0, 0, "1", {"  ", 0, 1}, {"  ", 1}},
        {"'l' refuses a digit", "ll;1; ", "  ", 0, 0, "1", {"  ", 0, 1}, {"  ", 1}},
    };
    for (const bool typing : {true, false}) {
        for (const Row &row : rows) {
            // The same row serves both passes; only the expected outcome is switched.
            const Result &expected = typing ? row.typed : row.pasted;
            QTest::addRow("%s: %s", typing ? "typed" : "pasted", row.tag)
                << typing << row.mask << row.text << row.anchor << row.cursor << row.input
                << expected.text << expected.cursor << expected.refused;
        }
    }
}

void tst_MaskEngine::input()
{
    QFETCH(bool, typing);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QString, input);

    MaskEngine engine = field(mask, text, anchor, cursor);
    int refused = 0;
    if (typing) {
        // A keyboard sends one key per user-perceived character.
        for (const QString &key : graphemes(input)) {
            // Taken before each key, since a key refused in the middle of the input must be
            // compared with the state the earlier keys left, not with the starting text.
            const QString before = engine.displayText();
            const int cursorBefore = engine.cursor();
            // An accepted key isn't examined here; its effect is covered by the comparison of the
            // final text and caret.
            if (engine.type(key))
                continue;
            ++refused;
            QCOMPARE(engine.displayText(), before);
            QCOMPARE(engine.cursor(), cursorBefore);
        }
    } else {
        // The return value isn't checked. The rows state only the resulting text and caret, which
        // for a lone zero-width joiner are the unchanged ones.
        engine.paste(input);
    }

    QTEST(engine.text(), "expected");
    QTEST(engine.cursor(), "expectedCursor");
    // Stays 0 after a paste, which matches the default in the pasted results.
    QTEST(refused, "refusedKeys");
}

void tst_MaskEngine::blanking_data()
{
    // "accepted" is the return value of the edit and also decides whether blanking() goes on to
    // test undo. "removed" is filled by cuts alone.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");
    QTest::addColumn<QString>("removed");

    QTest::addRow("Delete blanks the caret's position")
        << inDigitMask << "1A2F" << 1 << 1 << Edit::Delete << true << "1 2F" << 1 << "";
    QTest::addRow("Backspace blanks the position before the caret")
        << inDigitMask << "1A2F" << 2 << 2 << Edit::Backspace << true << "1 2F" << 1 << "";
    // At either end there is no position to blank. The edit must report that by returning false,
    // and the caret stays where it is.
    QTest::addRow("Backspace at the first position is refused")
        << inDigitMask << "1A2F" << 0 << 0 << Edit::Backspace << false << "1A2F" << 0 << "";
    QTest::addRow("Delete after the last position is refused")
        << inDigitMask << "1A2F" << 4 << 4 << Edit::Delete << false << "1A2F" << 4 << "";
    // The selection's end is exclusive: 1 to 3 covers "A2" and leaves the F. The caret ends at the
    // lower end, whichever way the selection was made, as the next row shows.
    QTest::addRow("Delete on two selected positions")
        << inDigitMask << "1A2F" << 1 << 3 << Edit::Delete << true << "1  F" << 1 << "";
    QTest::addRow("Backspace on a selection made leftwards")
        << inDigitMask << "1A2F" << 3 << 1 << Edit::Backspace << true << "1  F" << 1 << "";
    // With nothing selected, a cut takes the character the caret stands on, here the "2" at
    // position 2.
    QTest::addRow("cut of the caret's position")
        << inDigitMask << "1A2F" << 2 << 2 << Edit::Cut << true << "1A F" << 2 << "2";
    QTest::addRow("cut of a selection")
        << inDigitMask << "1A2F" << 0 << 2 << Edit::Cut << true << "  2F" << 0 << "1A";
    QTest::addRow("cut after the last position is refused")
        << inDigitMask << "1A2F" << 4 << 4 << Edit::Cut << false << "1A2F" << 4 << "";
    QTest::addRow("Ctrl+Backspace blanks up to the caret")
        << inDigitMask << "1A2F" << 3 << 3 << Edit::DeleteToStart << true << "   F" << 0 << "";
    QTest::addRow("Ctrl+Delete blanks from the caret")
        << inDigitMask << "1A2F" << 1 << 1 << Edit::DeleteToEnd << true << "1   " << 1 << "";
    QTest::addRow("the mask's blank character fills")
        << "0000;1;_" << "1234" << 0 << 2 << Edit::Delete << true << "__34" << 0 << "";
    // Positions 1 to 4 cover "2/3". The digits become underscores and the slash between them
    // remains, so the text keeps its length.
    QTest::addRow("a literal in a selection stays")
        << "00/00;1;_" << "12/34" << 1 << 4 << Edit::Delete << true << "1_/_4" << 1 << "";
    // The caret at 3 stands just after the slash at position 2. Backspace passes over it, blanks
    // the 2 at position 1 and leaves the caret there.
    QTest::addRow("Backspace skips a literal")
        << "00/00;1;_" << "12/34" << 3 << 3 << Edit::Backspace << true << "1_/34" << 1 << "";
    // Five UTF-16 units but four positions: the letter and its mark share position 1. An edit that
    // counted units would leave the mark behind or shift what follows.
    const QString arabic = QStringLiteral("1\u0628\u064E2F");
    QTest::addRow("Delete blanks a letter with all its marks")
        << inDigitMask << arabic << 1 << 1 << Edit::Delete << true << "1 2F" << 1 << "";
    QTest::addRow("Backspace blanks a letter with all its marks")
        << inDigitMask << arabic << 2 << 2 << Edit::Backspace << true << "1 2F" << 1 << "";
    QTest::addRow("cut of a letter with its marks hands over all of it")
        << inDigitMask << arabic << 1 << 1 << Edit::Cut << true << "1 2F" << 1 << "\u0628\u064E";
    // The end of the selection is a position too. From 0 to 2 it covers three UTF-16 units, the 1
    // and the q with its tilde, and the cut must hand over all three.
    QTest::addRow("cut of a selection ending in a letter with its marks")
        << inDigitMask << "1q\u03032F" << 0 << 2 << Edit::Cut << true << "  2F" << 0 << "1q\u0303";
    // An empty clipboard has nothing to put in the selection's place.
    QTest::addRow("pasting nothing over a selection is refused")
        << inDigitMask << "1A2F" << 1 << 3 << Edit::PasteNothing << false << "1A2F" << 3 << "";
}

void tst_MaskEngine::blanking()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(Edit, edit);

    MaskEngine engine = field(mask, text, anchor, cursor);
    // Stays a null string unless the edit is a cut. A null QString compares equal to the empty one
    // in the rows.
    QString removed;

    // The edit itself happens inside this check, so it has to come before the comparisons that
    // follow.
    QTEST(apply(engine, edit, &removed), "accepted");
    QTEST(engine.text(), "expected");
    QTEST(engine.cursor(), "expectedCursor");
    QTEST(removed, "removed");
    // Only an accepted edit is a change, and only a change can be undone.
    QFETCH(bool, accepted);
    // This also requires that the setText() and setCursor() calls in field() don't count as
    // changes by the user; otherwise the refused rows would fail here.
    QCOMPARE(engine.isChangedByUser(), accepted);
    QCOMPARE(engine.isUndoAvailable(), accepted);
    // One undo must bring back the whole text, however many positions the edit blanked: after
    // cutting "1A" a single step gives 1A2F again.
    if (accepted) {
        QVERIFY(engine.undo());
        QCOMPARE(engine.text(), text);
    }
}

// What copying takes: the selection, or else the character the caret
// stands on, which it selects; nothing after the last position.
void tst_MaskEngine::selectedText_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");

    // The caret's position is the index of the character taken, so 2 gives the "2" in 1A2F and 4,
    // one past the end, gives nothing.
    QTest::addRow("the caret on the first position") << 0 << 0 << "1";
    QTest::addRow("the caret on the third position") << 2 << 2 << "2";
    QTest::addRow("the caret after the last position") << 4 << 4 << "";
    QTest::addRow("a selection") << 1 << 3 << "A2";
    QTest::addRow("a selection made leftwards") << 3 << 1 << "A2";
}

void tst_MaskEngine::selectedText()
{
    QFETCH(int, anchor);
    QFETCH(int, cursor);

    QTEST(field(inDigitMask, QStringLiteral("1A2F"), anchor, cursor).selectedText(), "expected");
}

// Input nobody types but a clipboard or an input method can deliver. Pasted,
// each refused character blanks one position, a character with more than 30
// marks is one refused character however long its run, and nothing beyond
// the positions is looked at; committed as one input-method string, it is
// refused whole.
void tst_MaskEngine::hostileInput_data()
{
    QTest::addColumn<bool>("typing");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // A length in UTF-16 units, 1,048,576 of them.
    const qsizetype megabyte = 1 << 20;
    // Divides by the unit's own length so that the inputs come out about equally long. An emoji
    // has two units and is repeated 524,288 times; the thumb with its joiner has three, and the
    // division rounds down to 349,525 copies.
    auto repeated = [megabyte](const QString &unit) { return unit.repeated(megabyte / unit.size()); };
    // Holds only the pasted outcome, since a committed string is refused whole and the starting
    // text is then the expected one.
    struct Row { const char *tag; QString mask, text, input, pasted; };
    const Row rows[] = {
        {"1 MB of digits", tetradMask, "    ", repeated("7"), "7777"},
        {"1 MB of Cyrillic letters", inDigitMask, "FFFF", repeated("ж"), "ЖЖЖЖ"},
        {"1 MB of emoji", inDigitMask, "FFFF", repeated("😀"), "    "},
        {"1 MB of NUL characters", tetradMask, "1111", QString(megabyte, QChar(0)), "    "},
        {"a letter with 31 combining marks is one character", inDigitMask, "FFFF",
         "a" + QString(31, u'\u0301') + "1", " 1FF"},
        {"a letter carrying 1 MB of combining marks", inDigitMask, "FFFF", "a" + repeated("\u0301"), " FFF"},
        {"1 MB of combining marks before a digit", inDigitMask, "FFFF", repeated("\u0301") + "1", " 1FF"},
        {"a digit with 100 marks moves nothing after it", inDigitMask, "FFFF",
         "7" + QString(100, u'\u0301') + "C9B", " C9B"},
        {"a digit with 1,000 marks moves nothing after it", inDigitMask, "FFFF",
         "7" + QString(1000, u'\u0301') + "C9B", " C9B"},
        {"a halfwidth sound mark after 100 marks belongs to their character", inDigitMask, "FFFF",
         QString(100, u'\u0301') + "\uFF9E1", " 1FF"},
        {"marks with no letter before a complex script's character are one run", inDigitMask, "FFFF",
         QString(29, u'\u0301') + "\u0D4EZ", "  FF"},
        {"a digit parted from its 100 marks by a complex script after them, as from 30", inDigitMask, "FFFF",
         "7" + QString(100, u'\u0301') + "\u0E330B", "7  0"},
        {"a digit parted from its 30 marks by a complex script after them", inDigitMask, "FFFF",
         "7" + QString(30, u'\u0301') + "\u0E330B", "7  0"},
        {"a digit parted from its 100 marks by a complex script two characters on, as from 30", inDigitMask,
         "FFFF", "7" + QString(100, u'\u0301') + "0\u0E33B", "7 0 "},
        {"a digit parted from its 30 marks by a complex script two characters on", inDigitMask, "FFFF",
         "7" + QString(30, u'\u0301') + "0\u0E33B", "7 0 "},
        {"a letter with 100 marks among what draws nothing moves nothing after it", inDigitMask, "FFFF",
         "q" + QString("\u0301\u200B\u0303\uFE0F").repeated(50) + "C9B", " C9B"},
        {"1 MB of emoji joined by zero-width joiners", inDigitMask, "FFFF", repeated("👍\u200D"), "    "},
        {"two flags", inDigitMask, "FFFF", "🇷🇺🇷🇺", "  FF"},
        {"control characters between digits", tetradMask, "1111", "\t2\r\n3", " 2 3"},
        {"lone halves of surrogate pairs", tetradMask, "1111",
         QChar(0xD800) + QString("2") + QChar(0xDC00) + "3", " 2 3"},
        {"Arabic-Indic digits", tetradMask, "1111", "١٢٣٤", "    "},
        {"Devanagari digits", tetradMask, "1111", "१२३४", "    "},
        {"fullwidth digits", tetradMask, "1111", "１２３４", "    "},
        {"private-use characters", inDigitMask, "FFFF", "\uE000\uE001", "  FF"},
    };
    // The second pass hands the entire input to type() in one call, unlike input(), which splits
    // it into keys.
    for (const bool typing : {false, true}) {
        for (const Row &row : rows) {
            QTest::addRow("%s: %s", typing ? "committed" : "pasted", row.tag)
                << typing << row.mask << row.text << row.input << (typing ? row.text : row.pasted);
        }
    }
}

void tst_MaskEngine::hostileInput()
{
    QFETCH(bool, typing);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, input);

    MaskEngine engine = field(mask, text);
    // The refusal is checked by the return value, and the comparison at the end then shows that
    // nothing was entered before the engine refused.
    if (typing)
        QVERIFY(!engine.type(input));
    else
        engine.paste(input);

    QTEST(engine.text(), "expected");
}

void tst_MaskEngine::completeness_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    // The index of the first position that still needs a character, or -1 when there is none.
    QTest::addColumn<int>("firstIncomplete");

    QTest::addRow("every position filled") << inDigitMask << "1A2F" << -1;
    QTest::addRow("one blank") << inDigitMask << "1 2F" << 1;
    QTest::addRow("several blanks: the first") << inDigitMask << "1A  " << 2;
    QTest::addRow("all blank") << tetradMask << "    " << 0;
    // Positions beyond the end of a short text count as unfilled, so "1A" is incomplete at 2.
    QTest::addRow("program text shorter than the positions") << inDigitMask << "1A" << 2;
    QTest::addRow("optional positions may stay blank") << resultMask << "   1010001011111" << -1;
    // A space doesn't fill a digit position even when the mask's blank is another character.
    QTest::addRow("a space where the blank is an underscore") << "0000;1;_" << "1 34" << 1;
    QTest::addRow("the blank where it is an underscore") << "0000;1;_" << "12_4" << 2;
    // The answer counts the slash: the last digit position is 4, not 3.
    QTest::addRow("literals are not required") << "00/00;1;_" << "12/3_" << 4;
}

void tst_MaskEngine::completeness()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);

    QTEST(field(mask, text).firstIncompletePosition(), "firstIncomplete");
}

// Text set by the program is kept as passed; the user's next edit first fits
// it to the positions, blanking what they would refuse.
void tst_MaskEngine::programText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("afterTypingOne");

    // The caret is at 0, so the typed 1 always replaces the first character; the rest of each
    // expected text shows how the program's text was fitted. Here two of the six characters are
    // dropped.
    QTest::addRow("longer than the positions") << "FFFFFF" << "1FFF";
    QTest::addRow("shorter than the positions") << "AB" << "1B  ";
    // Fitting blanks the punctuation but doesn't apply the mask's upper-casing: the b stays lower
    // case although typing it would give B.
    QTest::addRow("characters the positions refuse") << "ab!?" << "1b  ";
    QTest::addRow("empty") << "" << "1   ";
    // In program text the two halves of the emoji take a position each. The 1 replaces the first
    // half, the second is blanked, and A and B stay at 2 and 3. Pasted, the same emoji blanks a
    // single position.
    QTest::addRow("half characters") << "😀AB" << "1 AB";
    QTest::addRow("a letter with a mark that composes") << "Ae\u0301BC" << "1éBC";
    QTest::addRow("Arabic letter with a fatha") << "A\u0628\u064EBC" << "1\u0628\u064EBC";
    QTest::addRow("pointed Hebrew letter") << "A\u05E9\u05B8\u05C1BC" << "1\u05E9\u05B8\u05C1BC";
    QTest::addRow("q with a tilde") << "Aq\u0303BC" << "1q\u0303BC";
}

void tst_MaskEngine::programText()
{
    QFETCH(QString, text);

    MaskEngine engine = field(inDigitMask, text);
    // field() has already moved the caret by now, so this also shows that placing the caret
    // doesn't fit the text to the positions.
    QCOMPARE(engine.text(), text);

    QVERIFY(engine.type(QStringLiteral("1")));
    QTEST(engine.text(), "afterTypingOne");
}

void tst_MaskEngine::undoAndRedo()
{
    // Text set by the program is the bottom of the history: after both edits are undone, a third
    // undo is refused.
    MaskEngine engine = field(inDigitMask, QStringLiteral("FFFF"));
    QVERIFY(engine.type(QStringLiteral("1")));
    QVERIFY(engine.deleteForward());
    QCOMPARE(engine.text(), QStringLiteral("1 FF"));

    QVERIFY(engine.undo());
    QCOMPARE(engine.text(), QStringLiteral("1FFF"));
    // Undo restores the caret along with the text: to 1, where the deletion was made, and then to
    // 0, where the 1 was typed.
    QCOMPARE(engine.cursor(), 1);
    QVERIFY(engine.undo());
    QCOMPARE(engine.text(), QStringLiteral("FFFF"));
    QCOMPARE(engine.cursor(), 0);
    QVERIFY(!engine.undo());

    QVERIFY(engine.redo());
    QVERIFY(engine.redo());
    QCOMPARE(engine.text(), QStringLiteral("1 FF"));
    QVERIFY(!engine.redo());

    // Back at 1FFF with the caret at 1, the new digit lands there and gives 12FF. A new edit after
    // an undo discards the undone one, so the deletion can no longer be redone.
    QVERIFY(engine.undo());
    QVERIFY(engine.type(QStringLiteral("2")));
    QVERIFY(!engine.isRedoAvailable());
    QCOMPARE(engine.text(), QStringLiteral("12FF"));
}

// A learner who tries digit after digit can go back through all of them.
void tst_MaskEngine::undoGoesBackThroughManyEdits()
{
    MaskEngine engine = field(tetradMask, QStringLiteral("0000"));
    constexpr int edits = 256;
    for (int i = 0; i < edits; ++i) {
        // Moving the caret must not add steps to the history, or the 256 undos below would not
        // reach the start.
        engine.setCursor(i % 4);
        // The first round types 0 over a 0. It leaves the text as it was but still has to count as
        // an edit, because all 256 undos are expected to succeed.
        QVERIFY(engine.type(QString::number(i % 10)));
    }
    // The last four rounds, 252 to 255, write 2, 3, 4 and 5 at positions 0 to 3.
    QCOMPARE(engine.text(), QStringLiteral("2345"));

    for (int i = 0; i < edits; ++i)
        QVERIFY2(engine.undo(), qPrintable(QStringLiteral("undo %1 of %2 refused").arg(i + 1).arg(edits)));
    QCOMPARE(engine.text(), QStringLiteral("0000"));
    // The history holds exactly one step for each edit, so nothing is left to undo.
    QVERIFY(!engine.undo());
    for (int i = 0; i < edits; ++i)
        QVERIFY(engine.redo());
    QCOMPARE(engine.text(), QStringLiteral("2345"));
}

// One visit of the input field, which the program filled with FFFF: after
// the steps, what Enter answers and what Escape then leaves in the field.
void tst_MaskEngine::visit_data()
{
    QTest::addColumn<VisitSteps>("steps");
    // What check() returns: -1 lets the user go on, any other value is the position that holds
    // them in the field.
    QTest::addColumn<int>("refusedAt");
    QTest::addColumn<QString>("afterEscape");

    using enum VisitStep;
    // A field the user hasn't changed passes, whatever it contains.
    QTest::addRow("untouched") << VisitSteps{Enter} << -1 << "FFFF";
    QTest::addRow("changed, complete") << VisitSteps{Enter, TypeOne} << -1 << "FFFF";
    QTest::addRow("changed, incomplete") << VisitSteps{Enter, Delete} << 0 << "FFFF";
    // The field is all blank here, yet it passes: setting the text ends the user's change, and
    // Escape has nothing older to return to.
    QTest::addRow("program text after the change ends it")
        << VisitSteps{Enter, Delete, ProgramSetsBlanks} << -1 << "    ";
    // Typing gives "1   ", so the first gap is at 1. Escape restores the blanks and not FFFF,
    // because the program's text is the new starting point.
    QTest::addRow("typing after program text, Escape goes back to the program text")
        << VisitSteps{Enter, ProgramSetsBlanks, TypeOne} << 1 << "    ";
    // Leaving with an incomplete " FFF" doesn't close the visit, so entering again keeps FFFF as
    // the text to return to.
    QTest::addRow("back in a refused field, Escape goes to where the visit began")
        << VisitSteps{Enter, Delete, Leave, Enter, TypeOne, Delete} << 1 << "FFFF";
    // The contrast to the row above: the field was left complete as 1FFF, so the second Enter
    // begins a new visit from that text. The undo reaches back into the first visit and gives "
    // FFF", which is refused at 0.
    QTest::addRow("undo in a later visit is a change")
        << VisitSteps{Enter, Delete, TypeOne, Leave, Enter, Undo} << 0 << "1FFF";
}

void tst_MaskEngine::visit()
{
    QFETCH(VisitSteps, steps);
    MaskEngine engine = field(inDigitMask, QStringLiteral("FFFF"));

    // A failing QVERIFY returns from the whole test function, so no later step runs on a state the
    // row didn't intend.
    for (const VisitStep step : steps) {
        switch (step) {
        case VisitStep::Enter: engine.enter(); break;
        case VisitStep::TypeOne: QVERIFY(engine.type(QStringLiteral("1"))); break;
        case VisitStep::Delete: QVERIFY(engine.deleteForward()); break;
        case VisitStep::Undo: QVERIFY(engine.undo()); break;
        case VisitStep::Leave: engine.leave(); break;
        case VisitStep::ProgramSetsBlanks: engine.setText(QStringLiteral("    ")); break;
        }
    }

    QFETCH(int, refusedAt);
    // check() does more than answer: on a refusal it also moves the caret to the position it
    // names, which is compared next. It must run before abandonChanges(), which removes the reason
    // for the refusal.
    QCOMPARE(engine.check(), refusedAt);
    if (refusedAt >= 0)
        QCOMPARE(engine.cursor(), refusedAt);
    engine.abandonChanges();
    QTEST(engine.text(), "afterEscape");
    // Once the changes are abandoned the field passes again, even in the rows where the restored
    // text is all blanks.
    QCOMPARE(engine.check(), -1);
}

// ctest also runs this under a Turkish locale, where 'i' has a dotted capital.
void tst_MaskEngine::upperCaseFollowsSystemLocale()
{
    // The expected text is chosen from the locale of the process, so one test suits every
    // environment it is started in.
    const bool turkish = QLocale::system().language() == QLocale::Turkish;
    MaskEngine engine = field(inDigitMask, QStringLiteral("FFFF"));

    // The dotted and the dotless letter are both typed, since Turkish keeps them apart as İ and I,
    // while elsewhere both become I.
    QVERIFY(engine.type(QStringLiteral("i")));
    QVERIFY(engine.type(QStringLiteral("ı")));
    QCOMPARE(engine.text(), turkish ? QStringLiteral("İIFF") : QStringLiteral("IIFF"));
}

// Runs with a core application only, so no display is needed. The .moc include after it supplies
// the meta-object code, which a Q_OBJECT class declared in a .cpp file needs in the same
// translation unit.
QTEST_GUILESS_MAIN(tst_MaskEngine)

#include "tst_maskengine.moc"
