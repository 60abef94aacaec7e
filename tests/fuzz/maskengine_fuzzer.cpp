/*
 * Drives a MaskEngine with operations decoded from raw bytes and aborts at the first invariant
 * that does not hold. EditProgram turns the bytes into numbers and texts. FieldUnderTest picks one
 * operation per step, applies it to the engine and keeps its own model of the undo and redo
 * history to compare the engine with. Decoding depends only on the bytes and the engine's position
 * count, and the order of the reads gives each byte its meaning, so changing that order changes
 * what stored inputs do.
 */
#include "characters.h"
#include "maskengine.h"

#include <QTextBoundaryFinder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reads the fuzzer's bytes as a mask followed by a run of edits and of the
// steps of a visit (entering, Escape, Enter, leaving), and checks the engine
// after every step. The masked field calls the same engine for each of them.

namespace {

// Characters that have broken editors before: digits and letters of several
// scripts, case changes that grow, marks and joiners, lone surrogates, pairs,
// Hangul jamo and Thai vowels that join their neighbours, controls.
const char16_t *const awkwardPieces[] = {
    u"0", u"7", u"9", u"A", u"F", u"f", u"z", u">", u"<", u";", u"\\", u" ", u"_", u"1", u"a", u"L",
    u"Ж", u"ё", u"ß", u"ǅ", u"ﬀ", u"İ", u"ı", u"ŉ", u"ΐ", u"ǰ", u"\u0301", u"\u200D", u"\uFE0F",
    u"\xD83D", u"\xDE00", u"\U0001F600", u"\U0001F1F7\U0001F1FA", u"\U0001F44D\U0001F3FD",
    u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u"e\u0301", u"\r\n", u"\r", u"\n", u"\t", u"\u0000",
    u"\U0001D400", u"\U00010400", u"\u1100", u"\u1161", u"\u11A8", u"\uAC00", u"\u0E01", u"\u0E33",
    u"\u0D4E", u"\uFF9E", u"\u0663", u"\uFF10", u"\uFF21", u"\u00A0", u"\u3000", u"\uFFFD", u"\uFEFF",
    u"\u202E", u"\uE000", u"\uFFFF", u"\u05D0", u"\u0627",
};
// Bytes below this count, 63 here, pick a piece, and those from it up to 199 pick printable ASCII.
// Adding a piece therefore shifts what stored inputs decode to, and the count must stay below 200
// for the ASCII range to exist.
constexpr int awkwardPieceCount = int(sizeof(awkwardPieces) / sizeof(awkwardPieces[0]));

// Reads the input front to back, each call using up bytes. It borrows the buffer, which must
// outlive it.
class EditProgram
{
public:
    EditProgram(const uint8_t *data, size_t size) : m_data(data), m_size(size) { }

    bool finished() const { return m_next >= m_size; }

    // Past the end it yields 0 instead of failing, so a step begun on the last byte still gets all
    // its arguments, such as an empty text.
    uint8_t byte() { return m_next < m_size ? m_data[m_next++] : 0; }

    // Both bounds are included, and high must not be below low, or the divisor could be zero. For
    // number(-2, 40) the divisor is 43, so byte 45 gives -2 + 2 = 0.
    int number(int low, int high) { return low + byte() % (high - low + 1); }

    // A short text; a paste or a program's text may repeat it into a long
    // one, or write each of its marks as a long run.
    QString text(bool mayRepeat)
    {
        // Counts pieces, at most 23, not code units: one piece may be a whole emoji sequence.
        const int length = byte() % 24;
        QString piece;
        for (int i = 0; i < length; ++i)
            piece += character();
        // Returns before the growth byte is read, so texts that may not repeat leave that byte to
        // the next read.
        if (!mayRepeat)
            return piece;
        // Most values leave the text as it is: 248 lengthens its marks, and 249 to 255 repeat the
        // whole text 700 times.
        const uint8_t growth = byte();
        if (growth == 248)
            return withMarksRepeated(piece, 100);
        return growth > 248 ? piece.repeated(700) : piece;
    }

private:
    static QString withMarksRepeated(const QString &piece, int times)
    {
        QString grown;
        // Goes by single code units, so a mark stored as a surrogate pair is copied once and its
        // pair stays whole.
        for (const QChar unit : piece)
            grown += QChar::isMark(unit.unicode()) ? QString(times, unit) : QString(unit);
        return grown;
    }

    QString character()
    {
        const uint8_t choice = byte();
        if (choice < awkwardPieceCount)
            return QString::fromUtf16(awkwardPieces[choice]);
        // With 63 pieces, byte 63 gives a space and byte 96 gives 0x20 + 33, the letter A. After
        // 95 values the range starts again at the space.
        if (choice < 200)
            return QString(QLatin1Char(char(0x20 + (choice - awkwardPieceCount) % 95)));
        // Any code unit at all, lone surrogates included. The high byte is read in a statement of
        // its own because C++ does not fix which operand of | is evaluated first.
        const auto high = char16_t(byte() << 8);
        return QString(QChar(char16_t(high | byte())));
    }

    const uint8_t *m_data;
    size_t m_size;
    size_t m_next = 0;
};

// The values are what a byte modulo Count selects, so 26 means 26 % 19 = 7, Type. Inserting or
// reordering entries changes the meaning of stored inputs.
enum class Operation {
    SetEditMask, SetMaxLength, SetText, FocusIn, Escape, Enter, FocusLeave, Type, TypeAtPosition, Backspace,
    DeleteForward, DeleteToStart, DeleteToEnd, Cut, Paste, Undo, Redo, MoveCursor, SelectAll, Count
};

// Indexed by Operation, so the order must match the enum; the assertion below compares only the
// lengths.
const char *const operationNames[] = {
    "setEditMask", "setMaxLength", "setText", "focus in", "Escape", "Enter", "focus leaves", "type", "type at position",
    "Backspace", "Delete", "delete to start", "delete to end", "cut", "paste", "undo", "redo", "move caret",
    "select all",
};
static_assert(sizeof(operationNames) / sizeof(operationNames[0]) == size_t(Operation::Count));

// Compared as a whole, so that "changes nothing" also covers the caret, the anchor and whether
// undo and redo are offered.
struct EngineState
{
    QStringList characters;
    QString text;
    int cursor = 0;
    int anchor = 0;
    bool undoAvailable = false;
    bool redoAvailable = false;

    bool operator==(const EngineState &) const = default;
};

// What undo must bring back: the content, and whether it is still the
// program's own text, which no user edit has fitted yet.
struct HistoryEntry
{
    QStringList characters;
    bool userEdited = false;
};

// The model forgets its oldest entry at this depth. The engine has to keep the same number of
// steps, or travelHistory() finds one side with history and the other without.
constexpr qsizetype undoDepth = 256;

// Pairs the engine with a model of what it should remember: the undo and redo contents and whether
// a user edit has fitted the content to the mask. Each operation updates both, and the checks
// compare them.
class FieldUnderTest
{
public:
    FieldUnderTest(const QString &mask, int maxLength)
        : m_engine(mask, maxLength)
    {
    }

    void run(EditProgram &program)
    {
        // The mask and the maximum length alone can already break an invariant, so the engine is
        // checked before any step.
        checkAlways();
        // The step limit bounds the time a long input can take, as each step may check every
        // character of a long text.
        while (!program.finished() && m_step < 2000) {
            ++m_step;
            m_operation = Operation(program.byte() % int(Operation::Count));
            apply(program);
            if (m_tracing)
                describe(stderr, "after");
            checkAlways();
            // Text set by the program may be too short, too long or not fit the mask, so the
            // strict content checks wait for a user edit.
            if (m_userEdited)
                checkUserEditedContent();
        }
    }

private:
    void apply(EditProgram &program)
    {
        switch (m_operation) {
        case Operation::SetEditMask:
            m_engine.setEditMask(program.text(false));
            programChangedMask();
            break;
        case Operation::SetMaxLength:
            m_engine.setMaxLength(program.number(-2, 40));
            programChangedMask();
            break;
        case Operation::SetText:
            programSetsText(program.text(true));
            break;
        case Operation::FocusIn:
            m_engine.enter();
            break;
        case Operation::Escape:
            escape();
            break;
        case Operation::Enter:
            checkField([&] { return m_engine.check(); });
            break;
        case Operation::FocusLeave:
            // A negative result means no refusal. A refused field stays changed, which
            // checkField() verifies.
            if (checkField([&] { return m_engine.leave(); }) < 0)
                check(!m_engine.isChangedByUser(), "a field left without a refusal is no longer changed");
            break;
        case Operation::Type: {
            const QString characters = program.text(false);
            userEdit([&] { return m_engine.type(characters); });
            break;
        }
        case Operation::TypeAtPosition:
            typeAtPosition(program);
            break;
        case Operation::Backspace:
            userEdit([&] { return m_engine.backspace(); });
            break;
        case Operation::DeleteForward:
            userEdit([&] { return m_engine.deleteForward(); });
            break;
        case Operation::DeleteToStart:
            userEdit([&] { return m_engine.deleteToStart(); });
            break;
        case Operation::DeleteToEnd:
            userEdit([&] { return m_engine.deleteToEnd(); });
            break;
        case Operation::Cut:
            cut();
            break;
        case Operation::Paste:
            paste(program.text(true));
            break;
        case Operation::Undo:
            travelHistory(m_undo, m_redo, [&] { return m_engine.undo(); });
            break;
        case Operation::Redo:
            travelHistory(m_redo, m_undo, [&] { return m_engine.redo(); });
            break;
        case Operation::MoveCursor: {
            // Aims up to three positions outside either end, so that the engine has to bring the
            // caret back into range; checkAlways() then verifies it.
            const int target = program.number(-3, m_engine.positionCount() + 3);
            m_engine.setCursor(target, program.byte() & 1);
            break;
        }
        case Operation::SelectAll:
            m_engine.selectAll();
            break;
        case Operation::Count:
            break;
        }
    }

    EngineState state() const
    {
        return {m_engine.characters(), m_engine.text(), m_engine.cursor(), m_engine.anchor(),
                m_engine.isUndoAvailable(), m_engine.isRedoAvailable()};
    }

    // Runs an edit once and holds the engine to its answer. Refused, it must leave the whole state
    // as it was; accepted, it becomes one undo step in the model.
    template <class Edit>
    bool userEdit(Edit edit)
    {
        const EngineState before = state();
        const bool accepted = edit();
        if (!accepted) {
            check(state() == before, "a refused edit changes nothing");
            return false;
        }
        if (m_undo.size() >= undoDepth)
            m_undo.removeFirst();
        // Stores the flag as it was before this edit. Undoing the first edit thus returns to
        // program text with the strict checks off again, so it must come before the flag is set
        // below.
        m_undo.append({before.characters, m_userEdited});
        // A new edit ends the redo branch; its entries belong to content that no longer follows
        // from this one.
        m_redo.clear();
        m_userEdited = true;
        check(m_engine.isChangedByUser(), "an accepted edit changes the visit");
        return true;
    }

    // A character typed on a literal goes to the next position that takes input.
    void typeAtPosition(EditProgram &program)
    {
        const int count = m_engine.positionCount();
        // May equal count, the caret behind the last position. The loop below tests for that
        // before asking for a position's class.
        int position = program.number(0, count);
        m_engine.setCursor(position);
        // Predicts where the engine will put the character: with the caret on a literal at
        // position 2 and an input position at 3, it ends at 3.
        while (position < count && m_engine.position(position).charClass == MaskEngine::CharClass::Literal)
            ++position;
        const QString text = program.text(false);
        // Takes just the first character of the text, however many code units it has. An empty
        // text is kept away from characterEnd().
        const QString character = text.left(text.isEmpty() ? 0 : Characters::characterEnd(text, 0));
        // The expectation is worked out before typing, from the position alone. A text with
        // nothing shown in it counts as not typable.
        const bool typable = Characters::nextShown(character, 0) < character.size()
            && m_engine.accepts(position, Characters::composedCharacter(character));
        const bool accepted = userEdit([&] { return m_engine.type(character); });
        check(accepted == typable, "a character is typed exactly where its position accepts it");
        if (accepted)
            check(m_engine.cursor() > position, "the caret moves past a typed character");
    }

    // However long a character's run of marks, it is one character: the
    // paste lands as it does with each run cut to one mark over the limit,
    // where the character is blanked too.
    void paste(const QString &text)
    {
        const QString shortened = Characters::withLongRunsOfMarksCut(text);
        // Copied before the real paste, so that both pastes start from the same content, caret and
        // selection.
        MaskEngine shortPaste = m_engine;
        if (shortened != text)
            shortPaste.paste(shortened);
        userEdit([&] { return m_engine.paste(text); });
        if (shortened != text)
            check(m_engine.characters() == shortPaste.characters() && m_engine.cursor() == shortPaste.cursor(),
                  "no run of marks moves the positions after it");
    }

    void cut()
    {
        // Read beforehand, because an accepted cut removes these characters.
        const QString selected = m_engine.hasSelection() ? m_engine.selectedText() : QString();
        QString removed;
        // userEdit() stands first so that the cut runs even with nothing selected; only the
        // comparison depends on a selection.
        if (userEdit([&] { return m_engine.cut(&removed); }) && !selected.isEmpty())
            check(removed == selected, "cut hands over the selected characters");
    }

    // Serves undo and redo alike; the caller swaps the two lists. One entry leaves one list as one
    // joins the other, so their total does not grow and needs no limit here.
    template <class Travel>
    void travelHistory(QList<HistoryEntry> &from, QList<HistoryEntry> &to, Travel travel)
    {
        const EngineState before = state();
        const bool travelled = travel();
        check(travelled == !from.isEmpty(), "undo and redo are offered exactly when there is history");
        if (!travelled) {
            check(state() == before, "a refused undo or redo changes nothing");
            return;
        }
        // Saves the present content and flag for the way back, before the flag is overwritten with
        // the one of the entry travelled to.
        to.append({before.characters, m_userEdited});
        const HistoryEntry expected = from.takeLast();
        check(m_engine.characters() == expected.characters, "undo and redo bring back the content");
        m_userEdited = expected.userEdited;
        check(m_engine.isChangedByUser(), "undo and redo change the visit");
    }

    void programSetsText(const QString &text)
    {
        m_engine.setText(text);
        // Without saved literals text() may leave characters out, so the comparison is made only
        // for masks that save them.
        check(m_engine.text() == text || !m_engine.savesLiterals(), "text set by the program is kept as passed");
        check(!m_engine.isChangedByUser(), "text set by the program is no user change");
        forgetHistory();
    }

    void forgetHistory()
    {
        m_undo.clear();
        m_redo.clear();
        // Turns the strict content checks off until the next accepted edit.
        m_userEdited = false;
    }

    // Escape puts back the content the visit began with, as program text
    // that no check refuses.
    void escape()
    {
        // With nothing to abandon, the model keeps its history too.
        if (!m_engine.abandonChanges())
            return;
        forgetHistory();
        check(!m_engine.isChangedByUser() && m_engine.check() < 0, "Escape leaves nothing to refuse");
    }

    // Enter and leaving refuse exactly a changed field with an empty
    // required position, and put the caret on the first one.
    template <class Check>
    int checkField(Check checkNow)
    {
        // Both values are read before the call, since leave() may clear the changed flag. With
        // position 2 empty and required, a changed field must return 2 and an unchanged one -1.
        const bool changed = m_engine.isChangedByUser();
        const int incomplete = m_engine.firstIncompletePosition();
        const int offending = checkNow();
        check(offending == (changed ? incomplete : -1), "a changed field is refused exactly when incomplete");
        if (offending >= 0)
            check(m_engine.cursor() == offending && m_engine.isChangedByUser(),
                  "a refused field keeps its change, with the caret on the first offending position");
        return offending;
    }

    // Undo has nothing to go back to on the new positions. A field the user
    // edited is fitted to them at once; program text waits for the next edit.
    void programChangedMask()
    {
        // m_userEdited keeps its value: an edited field still has to pass the strict checks on its
        // new positions, and program text is still exempt.
        m_undo.clear();
        m_redo.clear();
    }

    // Program text can be shorter than the mask, and a position it does not reach counts as blank.
    // A space counts as empty even where the blank is another character.
    bool isFilled(int position) const
    {
        const QStringList &characters = m_engine.characters();
        const QString character = position < characters.size() ? characters[position] : QString(m_engine.blank());
        return character != m_engine.blank() && character != QLatin1Char(' ');
    }

    void checkAlways()
    {
        const int count = m_engine.positionCount();
        check(m_engine.cursor() >= 0 && m_engine.cursor() <= count, "the caret stands within the positions");
        check(m_engine.anchor() >= 0 && m_engine.anchor() <= count, "the anchor stands within the positions");
        checkCompleteness();
        // The shown text's clusters are checked once per text: most steps
        // leave it as it was, and a long text costs a boundary search per
        // character.
        if (m_engine.displayText() != m_clustersCheckedIn) {
            m_clustersCheckedIn = m_engine.displayText();
            checkClusterLength(m_clustersCheckedIn);
        }
        checkOffsets();
    }

    // Offsets in the shown text and positions map onto each other, character by character.
    void checkOffsets()
    {
        const QStringList &characters = m_engine.characters();
        // Program text can also be longer than the mask. One character beyond the last position is
        // still mapped, so with 4 positions and 8 characters the loop covers 0 to 4.
        const int mapped = qMin(int(characters.size()), m_engine.positionCount() + 1);
        int offset = 0;
        for (int i = 0; i < mapped; ++i) {
            check(m_engine.offsetOf(i) == offset, "a position's offset is where its character begins");
            // Characters of 1, 2 and 1 code units begin at offsets 0, 1 and 3, and offsets 1 and 2
            // both name position 1.
            for (qsizetype unit = 0; unit < characters[i].size(); ++unit)
                check(m_engine.positionAtOffset(offset + int(unit)) == i,
                      "each offset in a character names its position");
            offset += int(characters[i].size());
        }
    }

    void checkCompleteness()
    {
        const int offending = m_engine.firstIncompletePosition();
        const int count = m_engine.positionCount();
        check(offending >= -1 && offending < count, "the completeness check names a position");
        // With no position named, every position has to be filled or optional; otherwise those
        // before the named one, which proves that it is the first.
        const int checkedUpTo = offending < 0 ? count : offending;
        for (int i = 0; i < checkedUpTo; ++i)
            check(!m_engine.position(i).required || isFilled(i), "no incomplete position before the one named");
        if (offending >= 0)
            check(m_engine.position(offending).required && !isFilled(offending),
                  "the position named is required and empty");
    }

    void checkUserEditedContent()
    {
        const QStringList &characters = m_engine.characters();
        const int count = m_engine.positionCount();
        check(characters.size() == count, "an edited field holds one character per position");
        if (characters.size() != count)
            return;
        // Gathers the characters of the input positions, blanks included, which is what text()
        // must return when literals are not saved.
        QString editableCharacters;
        for (int i = 0; i < count; ++i) {
            const MaskEngine::Position &position = m_engine.position(i);
            if (position.charClass == MaskEngine::CharClass::Literal) {
                check(characters[i] == position.literal, "a literal position holds its literal");
                continue;
            }
            check(characters[i] == m_engine.blank() || m_engine.accepts(i, characters[i]),
                  "each position holds a character its class accepts, or the blank");
            editableCharacters += characters[i];
        }
        const QString display = m_engine.displayText();
        check(m_engine.text() == (m_engine.savesLiterals() ? display : editableCharacters),
              "text() holds the literals exactly when the mask saves them");
        checkNothingSplit(display);
    }

    // Each position must be a whole user-perceived character of its own. A
    // character is judged alone: Qt 6.4 breaks a digit from its marks where
    // a Thai letter stands earlier in the text.
    void checkNothingSplit(const QString &display)
    {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, display);
        const QStringList &characters = m_engine.characters();
        for (int i = 0; i < characters.size(); ++i) {
            // The boundary is looked up in the whole shown text, where neighbours could join.
            graphemes.setPosition(m_engine.offsetOf(i));
            check(graphemes.isAtBoundary(), "no character is joined across positions");
            check(Characters::clusterLength(characters[i], 0) == characters[i].size(),
                  "no character is split over positions");
        }
    }

    void checkClusterLength(const QString &text)
    {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = Characters::clusterLength(text, i);
            // A length of zero would keep the loop on the same spot for ever.
            check(length >= 1 && i + length <= text.size(), "a cluster lies within the text");
            if (length < 1)
                return;
            i += length;
            check(i == text.size() || !(text[i - 1].isHighSurrogate() && text[i].isLowSurrogate()),
                  "a cluster never ends inside a surrogate pair");
        }
    }

    void describe(FILE *stream, const char *what) const
    {
        std::fprintf(stream, "%s step %d (%s): mask \"%s\", content \"%s\", caret %d, anchor %d\n", what, m_step,
                     operationNames[int(m_operation)], qPrintable(m_engine.editMask()),
                     qPrintable(m_engine.displayText()), m_engine.cursor(), m_engine.anchor());
    }

    // Aborting makes the fuzzer record the input as a finding. The message names the invariant
    // first, then the step and the state after it.
    void check(bool holds, const char *invariant) const
    {
        if (holds)
            return;
        std::fprintf(stderr, "Broken: %s\n", invariant);
        describe(stderr, "  after");
        std::abort();
    }

    MaskEngine m_engine;
    // The newest entry is last in both lists.
    QList<HistoryEntry> m_undo;
    QList<HistoryEntry> m_redo;
    bool m_userEdited = false;
    QString m_clustersCheckedIn;
    int m_step = 0;
    // Replaying a finding with TETRADS_FUZZ_TRACE=1 prints every step.
    const bool m_tracing = qEnvironmentVariableIsSet("TETRADS_FUZZ_TRACE");
    // Has a valid value from the start, because a failure before the first step prints its name,
    // as step 0.
    Operation m_operation = Operation::SetEditMask;
};

} // namespace

// Reads the mask first, then the maximum length, and leaves the remaining bytes to the steps. An
// empty input works too: it gives an empty mask, a maximum length of -1 and no steps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EditProgram program(data, size);
    const QString mask = program.text(false);
    const int maxLength = program.number(-1, 20);
    FieldUnderTest field(mask, maxLength);
    field.run(program);
    return 0;
}
