#pragma once

#include <QList>
#include <QStringList>

// The rules of a masked field and every edit a user can make to it, with no
// widget. The field is a row of positions, each holding one user-perceived
// character: a user edit never shifts, splits or adds characters, it only
// replaces them in place. Text set by the program is kept exactly as passed
// until the user's next edit, which first fits it to the positions.
//
// A letter or digit written with combining marks takes one position, as its
// composed form does: composed to NFC where Unicode has a composed form,
// otherwise the letter with its marks (Arabic ب with a fatha, pointed
// Hebrew, q with a tilde). However many marks follow it, they are one
// character with it: kept up to Characters::maxMarks, blanked beyond, and
// never moving the characters after them. The letter alone decides what a
// letter position takes; a digit position ('0', '9') takes the digits 0-9
// and nothing else, so 7 with a mark is refused there. What draws nothing
// (variation selectors, joiners, direction marks) is read as if it were not
// there: a 1 followed by U+FE0F is a 1. A character with marks is more than
// one UTF-16 code unit of displayText(): offsetOf() and positionAtOffset()
// map between the two.
//
// A mask reads "positions;save;blank": '>' and '<' turn later letters to upper
// or lower case ("<>" stops that), 'A'/'a' take a letter or a digit, 'L'/'l' a
// letter, '0'/'9' a digit 0-9 (upper case = required), '\' quotes the next
// character, anything else is a literal. "save" 0 leaves literals out of
// text(); the blank character fills empty positions.
//
// The engine also keeps the rules of one visit of the field by the focus:
// entering remembers the content, every accepted user edit (undo and redo
// included) marks the visit changed, Escape puts a changed field back, and
// Enter or leaving checks that a changed field is complete. Text set by the
// program is no user change: it ends the visit's change and is what Escape
// goes back to.
class MaskEngine
{
public:
    enum class CharClass { Literal, Letter, LetterOrDigit, Digit };
    enum class CaseConversion { None, Upper, Lower };

    struct Position
    {
        CharClass charClass = CharClass::Literal;
        bool required = false;
        CaseConversion caseConversion = CaseConversion::None;
        QChar literal;
    };

    MaskEngine() = default;
    explicit MaskEngine(const QString &editMask, int maxLength = 0);

    void setEditMask(const QString &editMask);
    QString editMask() const { return m_editMask; }
    void setMaxLength(int maxLength);
    int maxLength() const { return m_maxLength; }

    int positionCount() const;
    const Position &position(int index) const { return m_positions.at(index); }
    QChar blank() const { return m_blank; }
    bool savesLiterals() const { return m_savesLiterals; }

    QString text() const;
    QString displayText() const { return m_content.join(QString()); }
    void setText(const QString &text);
    // What each position shows. Program text not yet fitted is cut the same
    // way and may hold more or fewer characters than there are positions.
    const QStringList &characters() const { return m_content; }
    // Where a position's character begins in displayText() (for the place
    // after the last character, the end), and which character holds an offset.
    int offsetOf(int position) const;
    int positionAtOffset(int offset) const;
    // offsetOf() of every position and of the end, for whoever places them all.
    QList<int> offsets() const;

    // The caret stands on a position (or after the last one); anchor differs
    // from it while the user holds a selection of one or more positions.
    int cursor() const { return m_cursor; }
    int anchor() const { return m_anchor; }
    bool hasSelection() const { return m_anchor != m_cursor; }
    int selectionStart() const { return qMin(m_anchor, m_cursor); }
    int selectionEnd() const { return qMax(m_anchor, m_cursor); }
    void setCursor(int position, bool keepAnchor = false);
    void selectAll();
    QString selectedText() const;

    // Each returns false, and changes nothing, when the edit is refused.
    bool type(const QString &characters);
    bool backspace();
    bool deleteForward();
    bool deleteToStart();
    bool deleteToEnd();
    bool cut(QString *removed = nullptr);
    bool paste(const QString &text);
    bool undo();
    bool redo();
    bool isUndoAvailable() const { return !m_undo.isEmpty(); }
    bool isRedoAvailable() const { return !m_redo.isEmpty(); }

    void enter();
    bool isChangedByUser() const { return m_changedByUser; }
    // Puts back the content the visit began with; false if there is no change to abandon.
    bool abandonChanges();
    // The first required position a changed field leaves empty, with the
    // caret put on it; -1 when there is nothing to refuse.
    int check();
    // As check(); a changed field found complete is no longer changed.
    int leave();

    bool accepts(int position, const QString &character) const;
    // First required position that is blank or a space, or -1.
    int firstIncompletePosition() const;

private:
    struct Snapshot
    {
        QStringList content;
        int cursor = 0;
        int anchor = 0;
    };

    void parse();
    bool isEditable(int position) const;
    int nextEditable(int from) const;
    int previousEditable(int before) const;
    QString converted(int position, const QString &character) const;
    void fitContentToPositions();
    QString fitted(int position, const QString &character) const;
    void blankRange(int start, int end);
    void forgetHistory();
    void beginEdit();
    bool travelHistory(QList<Snapshot> &from, QList<Snapshot> &to);
    void restore(const Snapshot &snapshot);

    QString m_editMask;
    int m_maxLength = 0;
    QList<Position> m_positions;
    bool m_savesLiterals = true;
    QChar m_blank = QLatin1Char('_');
    bool m_hasLiterals = false;

    QStringList m_content;
    bool m_holdsProgramText = false;
    int m_cursor = 0;
    int m_anchor = 0;
    QList<Snapshot> m_undo;
    QList<Snapshot> m_redo;

    QString m_textAtEntry;
    bool m_changedByUser = false;
};
