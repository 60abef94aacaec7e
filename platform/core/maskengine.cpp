/*
 * Edits a fixed row of character positions laid out by a mask string. parse() turns the mask into
 * positions, and the fitted content runs parallel to them, one string per position. An edit first
 * works out whether it can apply, then calls beginEdit(), which saves a snapshot, fits the content
 * and marks the field changed, and only then writes in place. Undo and redo instead trade the
 * current state for a snapshot from one of two lists. Program text stays unfitted until the next
 * edit, so code that reads the content must allow for a length other than the number of positions.
 */
#include "maskengine.h"

#include "characters.h"

#include <QLocale>

#include <algorithm>

namespace {

constexpr qsizetype undoDepth = 256;

// QChar::isDigit() would also take the digits of other scripts, such as Arabic-Indic ones.
bool isAsciiDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

} // namespace

MaskEngine::MaskEngine(const QString &editMask, int maxLength)
    : m_editMask(editMask), m_maxLength(maxLength)
{
    // The fit reads the positions parse() lays out: a mask of 00-00 starts as __-__.
    parse();
    fitContentToPositions();
}

void MaskEngine::setEditMask(const QString &editMask)
{
    // parse() resets m_blank, so the old one is saved to find the positions that are still empty
    // and give them the new blank.
    const QChar previousBlank = m_blank;
    m_editMask = editMask;
    parse();
    forgetHistory();
    if (!m_holdsProgramText) {
        std::replace(m_content.begin(), m_content.end(), QString(previousBlank), QString(m_blank));
        fitContentToPositions();
    }
    setCursor(m_cursor);
}

void MaskEngine::setMaxLength(int maxLength)
{
    m_maxLength = qMax(0, maxLength);
    forgetHistory();
    if (!m_holdsProgramText)
        fitContentToPositions();
    setCursor(m_cursor);
}

int MaskEngine::positionCount() const
{
    // The bound for caret, edits and checks: with five positions and a maximum of 3, the last two
    // stay parsed but out of reach. Zero means no maximum.
    const int count = int(m_positions.size());
    return m_maxLength > 0 ? qMin(count, m_maxLength) : count;
}

void MaskEngine::parse()
{
    m_positions.clear();
    m_savesLiterals = true;
    m_blank = QLatin1Char('_');
    const QString &mask = m_editMask;
    auto caseConversion = CaseConversion::None;
    // Captures the case mode by reference, so each position takes the mode in force when it is
    // added.
    auto add = [&](CharClass charClass, bool required, QChar literal = {}) {
        m_positions.append({charClass, required, caseConversion, literal});
    };

    qsizetype i = 0;
    for (; i < mask.size() && mask[i] != QLatin1Char(';'); ++i) {
        const QChar next = i + 1 < mask.size() ? mask[i + 1] : QChar();
        switch (mask[i].unicode()) {
        case '>':
            caseConversion = next == QLatin1Char('<') ? CaseConversion::None : CaseConversion::Upper;
            i += next == QLatin1Char('<');
            break;
        case '<':
            caseConversion = next == QLatin1Char('>') ? CaseConversion::None : CaseConversion::Lower;
            i += next == QLatin1Char('>');
            break;
        case 'A': add(CharClass::LetterOrDigit, true); break;
        case 'a': add(CharClass::LetterOrDigit, false); break;
        case 'L': add(CharClass::Letter, true); break;
        case 'l': add(CharClass::Letter, false); break;
        case '0': add(CharClass::Digit, true); break;
        case '9': add(CharClass::Digit, false); break;
        case '\\':
            // Stepping onto the quoted character keeps the loop from reading a quoted ; as the end
            // of the positions. A backslash that ends the mask stands for itself.
            if (i + 1 < mask.size())
                ++i;
            add(CharClass::Literal, false, Characters::isDisplayable(mask[i]) ? mask[i] : QChar(0xFFFD));
            break;
        default:
            add(CharClass::Literal, false, Characters::isDisplayable(mask[i]) ? mask[i] : QChar(0xFFFD));
            break;
        }
    }

    // With 00;0;* the loop stops at 2 and the second ; is at 4, so the save field is the single
    // character at 3 and the blank is the * at 5. Without a second ; the save field runs to the
    // end of the mask.
    if (i < mask.size()) {
        const qsizetype blankField = mask.indexOf(QLatin1Char(';'), i + 1);
        const QStringView saveField = QStringView(mask).mid(i + 1, blankField < 0 ? -1 : blankField - i - 1);
        m_savesLiterals = saveField != u"0";
        if (blankField >= 0 && blankField + 1 < mask.size() && Characters::isDisplayable(mask[blankField + 1]))
            m_blank = mask[blankField + 1];
    }
    m_hasLiterals = std::any_of(m_positions.cbegin(), m_positions.cend(),
                                [](const Position &p) { return p.charClass == CharClass::Literal; });
}

QString MaskEngine::text() const
{
    if (m_savesLiterals || !m_hasLiterals)
        return displayText();
    QString result;
    // Program text is not refitted when the mask or the maximum changes, so the two lengths can
    // differ.
    const int count = qMin(positionCount(), int(m_content.size()));
    for (int i = 0; i < count; ++i) {
        if (isEditable(i))
            result.append(m_content[i]);
    }
    return result;
}

void MaskEngine::setText(const QString &text)
{
    const QStringList characters = Characters::split(text);
    if (m_savesLiterals || !m_hasLiterals) {
        m_content = characters;
    } else {
        // The text comes without literals, so they are woven back in: for 00/00 with save 0, 123
        // becomes 12/3_. Characters left over once the row is full are not shown.
        m_content.clear();
        qsizetype next = 0;
        for (int i = 0; i < positionCount(); ++i) {
            if (!isEditable(i))
                m_content.append(m_positions[i].literal);
            else
                m_content.append(next < characters.size() ? characters[next++] : QString(m_blank));
        }
    }
    m_holdsProgramText = true;
    m_textAtEntry = text;
    m_changedByUser = false;
    forgetHistory();
    setCursor(0);
}

int MaskEngine::offsetOf(int position) const
{
    int offset = 0;
    for (int i = 0; i < qMin(position, int(m_content.size())); ++i)
        offset += int(m_content[i].size());
    return offset;
}

QList<int> MaskEngine::offsets() const
{
    QList<int> offsets;
    offsets.reserve(m_content.size() + 1);
    for (int position = 0; position <= m_content.size(); ++position)
        offsets.append(offsetOf(position));
    return offsets;
}

int MaskEngine::positionAtOffset(int offset) const
{
    // Holds the offset just past character i. For q with a tilde (two code units) followed by a,
    // offsets 0 and 1 give 0, 2 gives 1, and 3 gives 2, the place after the last character.
    int end = 0;
    for (int i = 0; i < m_content.size(); ++i) {
        end += int(m_content[i].size());
        if (offset < end)
            return i;
    }
    return int(m_content.size());
}

void MaskEngine::setCursor(int position, bool keepAnchor)
{
    m_cursor = qBound(0, position, positionCount());
    if (!keepAnchor)
        m_anchor = m_cursor;
    // A kept anchor may date from a longer row, so it is clamped too.
    m_anchor = qBound(0, m_anchor, positionCount());
}

void MaskEngine::selectAll()
{
    m_anchor = 0;
    m_cursor = positionCount();
}

QString MaskEngine::selectedText() const
{
    if (hasSelection())
        return m_content.mid(selectionStart(), selectionEnd() - selectionStart()).join(QString());
    return m_cursor < m_content.size() ? m_content[m_cursor] : QString();
}

Q_DECL_COLD_FUNCTION bool MaskEngine::type(const QString &characters)
{
    struct Write { int position; QString character; };
    // Writes are collected before anything is touched, so one refused character turns down the
    // whole input. With 00-00 and the caret at 0, typing 12 writes to 0 and 1, and position ends
    // at 3, past the literal.
    QList<Write> writes;
    int position = nextEditable(selectionStart());
    for (qsizetype i = Characters::nextShown(characters, 0); i < characters.size();) {
        const qsizetype end = Characters::characterEnd(characters, i);
        const QString character = Characters::composedCharacter(QStringView(characters).sliced(i, end - i));
        if (position >= positionCount() || !accepts(position, character))
            return false;
        writes.append({position, converted(position, character)});
        position = nextEditable(position + 1);
        i = Characters::nextShown(characters, end);
    }
    if (writes.isEmpty())
        return false;

    beginEdit();
    // Clears the selected positions that the new characters do not reach.
    if (hasSelection())
        blankRange(selectionStart(), selectionEnd());
    for (const Write &write : writes)
        m_content[write.position] = write.character;
    setCursor(position);
    return true;
}

Q_DECL_COLD_FUNCTION bool MaskEngine::backspace()
{
    if (hasSelection()) {
        beginEdit();
        blankRange(selectionStart(), selectionEnd());
        setCursor(selectionStart());
        return true;
    }
    // Literals are stepped over: in 12-34 with the caret at 3, position 1 is blanked and the caret
    // lands there.
    const int position = previousEditable(m_cursor);
    if (position < 0)
        return false;
    beginEdit();
    blankRange(position, position + 1);
    setCursor(position);
    return true;
}

Q_DECL_COLD_FUNCTION bool MaskEngine::deleteForward()
{
    if (hasSelection())
        return backspace();
    const int position = nextEditable(m_cursor);
    if (position >= positionCount())
        return false;
    beginEdit();
    blankRange(position, position + 1);
    // Nothing moves up to fill the gap: 1234 with the caret at 1 becomes 1_34, the caret still at
    // 1.
    setCursor(position);
    return true;
}

Q_DECL_COLD_FUNCTION bool MaskEngine::deleteToStart()
{
    if (hasSelection() || m_cursor == 0)
        return backspace();
    // Keeping the anchor selects everything back to the start, so backspace() clears it as one
    // undo step.
    setCursor(0, true);
    return backspace();
}

Q_DECL_COLD_FUNCTION bool MaskEngine::deleteToEnd()
{
    if (hasSelection() || m_cursor >= positionCount())
        return deleteForward();
    const int start = m_cursor;
    setCursor(positionCount(), true);
    backspace();
    setCursor(start);
    return true;
}

Q_DECL_COLD_FUNCTION bool MaskEngine::cut(QString *removed)
{
    if (!hasSelection()) {
        if (m_cursor >= positionCount())
            return false;
        setCursor(m_cursor + 1, true);
    }
    // Read before backspace() blanks the positions; literals and blanks in the selection are
    // included.
    if (removed)
        *removed = selectedText();
    return backspace();
}

Q_DECL_COLD_FUNCTION bool MaskEngine::paste(const QString &pasted)
{
    // However long a run of marks, its character is refused, and the
    // characters after it fall as they do after a short run.
    const QString text = Characters::withLongRunsOfMarksCut(pasted, positionCount());
    int position = nextEditable(selectionStart());
    qsizetype next = Characters::nextShown(text, 0);
    // Checked before beginEdit(), so a refused paste leaves no undo step and no change mark.
    if (next >= text.size() || position >= positionCount())
        return false;

    beginEdit();
    if (hasSelection())
        blankRange(selectionStart(), selectionEnd());
    // Only as many characters as there are positions are ever looked at.
    while (next < text.size() && position < positionCount()) {
        const qsizetype end = Characters::characterEnd(text, next);
        const QString character = Characters::composedCharacter(QStringView(text).sliced(next, end - next));
        // Unlike in type(), a refused character uses up its position as a blank: pasting 1x34 into
        // an empty 00-00 gives 1_-34.
        m_content[position] = accepts(position, character) ? converted(position, character) : QString(m_blank);
        position = nextEditable(position + 1);
        next = Characters::nextShown(text, end);
    }
    setCursor(position);
    return true;
}

Q_DECL_COLD_FUNCTION bool MaskEngine::undo()
{
    return travelHistory(m_undo, m_redo);
}

Q_DECL_COLD_FUNCTION bool MaskEngine::redo()
{
    return travelHistory(m_redo, m_undo);
}

void MaskEngine::enter()
{
    // A refused field gets the focus back with its change still unchecked.
    if (!m_changedByUser)
        m_textAtEntry = text();
}

bool MaskEngine::abandonChanges()
{
    if (!m_changedByUser)
        return false;
    // This also clears the history and the changed flag, so abandoned edits cannot be redone.
    setText(m_textAtEntry);
    return true;
}

Q_DECL_COLD_FUNCTION int MaskEngine::check()
{
    // Content the user has not changed passes even when it is incomplete.
    const int offending = m_changedByUser ? firstIncompletePosition() : -1;
    if (offending >= 0)
        setCursor(offending);
    return offending;
}

int MaskEngine::leave()
{
    const int offending = check();
    // After a refusal the flag stays set, which makes the next enter() keep the text from the
    // start of the visit.
    if (offending < 0)
        m_changedByUser = false;
    return offending;
}

bool MaskEngine::accepts(int position, const QString &character) const
{
    if (position < 0 || position >= positionCount() || !Characters::isDisplayable(character))
        return false;
    // A letter or digit with marks is taken as the letter or digit alone is,
    // except where only a digit 0-9 will do.
    const QChar base = character.front();
    switch (m_positions[position].charClass) {
    case CharClass::Digit:
        // The size test refuses a digit with marks, whose base alone would pass.
        return character.size() == 1 && isAsciiDigit(base);
    case CharClass::Letter:
        return base.isLetter();
    case CharClass::LetterOrDigit:
        return base.isLetter() || isAsciiDigit(base);
    case CharClass::Literal:
        return false;
    }
    return false;
}

int MaskEngine::firstIncompletePosition() const
{
    for (int i = 0; i < positionCount(); ++i) {
        if (!m_positions[i].required)
            continue;
        // Positions past the end of short, unfitted text count as blank.
        const QString character = i < m_content.size() ? m_content[i] : QString(m_blank);
        if (character == m_blank || character == QLatin1Char(' '))
            return i;
    }
    return -1;
}

bool MaskEngine::isEditable(int position) const
{
    return m_positions[position].charClass != CharClass::Literal;
}

// The search includes from itself and returns positionCount() when no editable position is left,
// which callers test for.
int MaskEngine::nextEditable(int from) const
{
    const int count = positionCount();
    for (int i = qMax(0, from); i < count; ++i) {
        if (isEditable(i))
            return i;
    }
    return count;
}

int MaskEngine::previousEditable(int before) const
{
    for (int i = qMin(before, positionCount()) - 1; i >= 0; --i) {
        if (isEditable(i))
            return i;
    }
    return -1;
}

QString MaskEngine::converted(int position, const QString &character) const
{
    const CaseConversion conversion = m_positions[position].caseConversion;
    // type() and paste() call this only after accepts() has passed the character, so front() has
    // something to read.
    if (conversion == CaseConversion::None || !character.front().isLetter())
        return character;
    const QLocale locale = QLocale::system();
    const QString result = (conversion == CaseConversion::Upper ? locale.toUpper(character) : locale.toLower(character))
                               .normalized(QString::NormalizationForm_C);
    // One character per position: a letter whose other case is two letters stays as typed.
    return accepts(position, result) ? result : character;
}

void MaskEngine::fitContentToPositions()
{
    const int count = positionCount();
    if (m_content.size() != count)
        m_content.resize(count, QString(m_blank));
    for (int i = 0; i < count; ++i) {
        // Literals overwrite what stood in their place and shift nothing: program text 12345 under
        // 00-00 becomes 12-45.
        if (!isEditable(i))
            m_content[i] = m_positions[i].literal;
        else if (m_content[i] != m_blank)
            m_content[i] = fitted(i, m_content[i]);
    }
}

// Text from the program or from an earlier mask may hold what the position
// refuses, such as half of a pair or a joining mark, or a letter with marks
// not yet composed.
QString MaskEngine::fitted(int position, const QString &character) const
{
    const QString composed = Characters::composedCharacter(character);
    // Case is left as it was, since only type() and paste() go through converted().
    return accepts(position, composed) ? composed : QString(m_blank);
}

void MaskEngine::blankRange(int start, int end)
{
    // Takes no snapshot and indexes the content directly, so beginEdit() has to run first.
    for (int i = qMax(0, start); i < qMin(end, positionCount()); ++i) {
        if (isEditable(i))
            m_content[i] = m_blank;
    }
}

// Undo would bring back content laid out for other positions.
void MaskEngine::forgetHistory()
{
    m_undo.clear();
    m_redo.clear();
}

void MaskEngine::beginEdit()
{
    if (m_undo.size() >= undoDepth)
        m_undo.removeFirst();
    // Taken before the fit below, so that undo brings back program text as it was shown.
    m_undo.append({m_content, m_cursor, m_anchor});
    m_redo.clear();
    m_holdsProgramText = false;
    m_changedByUser = true;
    fitContentToPositions();
}

bool MaskEngine::travelHistory(QList<Snapshot> &from, QList<Snapshot> &to)
{
    if (from.isEmpty())
        return false;
    // Saved before restore() overwrites it, so the opposite command can return here.
    to.append({m_content, m_cursor, m_anchor});
    restore(from.takeLast());
    m_changedByUser = true;
    return true;
}

void MaskEngine::restore(const Snapshot &snapshot)
{
    m_content = snapshot.content;
    m_cursor = snapshot.cursor;
    m_anchor = snapshot.anchor;
    // Keeps the anchor, so a selection comes back with its content, and clamps both ends to the
    // row.
    setCursor(m_cursor, true);
}
