#pragma once

#include "tmaskedit.h"

#include <QKeySequence>
#include <QTest>
#include <QTestEventList>

#include <initializer_list>

// The position the learner sees the caret on: the one selected character,
// or the caret itself after the last position; -1 while several are selected.
inline int caret(const TMaskEdit *field)
{
    const MaskEngine &engine = field->engine();
    if (!engine.hasSelection())
        return engine.offsetOf(engine.cursor());
    return engine.selectionEnd() - engine.selectionStart() == 1 ? engine.offsetOf(engine.selectionStart()) : -1;
}

inline QTestEventList keyPresses(std::initializer_list<QKeySequence> sequences)
{
    QTestEventList events;
    for (const QKeySequence &sequence : sequences) {
        for (int i = 0; i < sequence.count(); ++i)
            events.addKeyClick(sequence[i].key(), sequence[i].keyboardModifiers());
    }
    return events;
}

// A key that types a whole character at once, as a keyboard layout or a
// compose sequence does a letter with its marks.
class TypedCharacter : public QTestEvent
{
public:
    explicit TypedCharacter(const QString &text) : m_text(text) { }
    void simulate(QWidget *widget) override
    {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, m_text, Qt::NoModifier);
    }
    QTestEvent *clone() const override { return new TypedCharacter(m_text); }

private:
    QString m_text;
};

inline QTestEventList typedCharacter(const QString &text)
{
    QTestEventList events;
    events.append(new TypedCharacter(text));
    return events;
}
