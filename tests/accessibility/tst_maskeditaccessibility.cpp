#include "accessibility.h"
#include "announcement.h"
#include "fieldkeys.h"
#include "indigit.h"
#include "tlabel.h"
#include "tmaskedit.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// What a screen reader is told of the masked field, through the interfaces
// the accessibility layer gives it: a window with the lesson's input field,
// focused, its caret on the first position.
// What reaches a screen reader of the field, as Qt's bridge to the desktop
// passes it on: a text or caret event only from an object that offers a
// text interface at that moment, the caret read from that interface.
class ToldEvents
{
public:
    explicit ToldEvents(QObject *field)
    {
        s_field = field;
        s_told.clear();
        QAccessible::installUpdateHandler(&ToldEvents::record);
    }
    ~ToldEvents() { QAccessible::installUpdateHandler(nullptr); }
    ToldEvents(const ToldEvents &) = delete;
    ToldEvents &operator=(const ToldEvents &) = delete;

    QStringList told() const { return s_told; }

private:
    static void record(QAccessibleEvent *event)
    {
        if (qobject_cast<Announcement *>(event->object())) {
            recordAnnouncement(event);
            return;
        }
        if (event->object() != s_field)
            return;
        QAccessibleTextInterface *text = event->accessibleInterface()->textInterface();
        switch (event->type()) {
        case QAccessible::TextUpdated: {
            const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
            if (text)
                s_told << QStringLiteral("replaced '%1' by '%2' at %3")
                              .arg(update->textRemoved(), update->textInserted())
                              .arg(update->changePosition());
            break;
        }
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
            if (text)
                s_told << QStringLiteral("inserted or removed");
            break;
        case QAccessible::TextCaretMoved:
            if (text)
                s_told << QStringLiteral("caret at %1").arg(text->cursorPosition());
            break;
        case QAccessible::TextSelectionChanged: {
            const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
            s_told << QStringLiteral("selected %1-%2, caret at %3")
                          .arg(selection->selectionStart())
                          .arg(selection->selectionEnd())
                          .arg(selection->cursorPosition());
            break;
        }
        default:
            break;
        }
    }

    // An announcement is spoken when it shows; one that is shown already
    // would have to be hidden first to be spoken again.
    static void recordAnnouncement(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::ObjectHide)
            s_told << QStringLiteral("announcement hidden");
        else if (event->type() == QAccessible::ObjectShow)
            s_told << QStringLiteral("announced '%1'").arg(event->accessibleInterface()->text(QAccessible::Name));
    }

    static inline QObject *s_field = nullptr;
    static inline QStringList s_told;
};

class tst_MaskEditAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accessibleTextIsReadOnly();
    void headingLabelsItsField();
    void accessibleSelection_data();
    void accessibleSelection();
    void toldOncePerKey_data();
    void toldOncePerKey();

private:
    TMaskEdit *field(const QString &name) const;

    std::unique_ptr<QWidget> m_window;
};

void tst_MaskEditAccessibility::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    TMaskEdit *inDigit = addInDigit(layout);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    inDigit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), inDigit);
}

void tst_MaskEditAccessibility::cleanup()
{
    m_window.reset();
}

TMaskEdit *tst_MaskEditAccessibility::field(const QString &name) const
{
    return m_window->findChild<TMaskEdit *>(name);
}

// Assistive technology reads the field and moves its caret; it edits the
// field with keys, since an edit through the text interface would be
// answered "done" even where the mask refuses it.
void tst_MaskEditAccessibility::accessibleTextIsReadOnly()
{
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(inDigit);
    QVERIFY(accessible);
    QCOMPARE(accessible->editableTextInterface(), nullptr);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);

    QTest::keyClicks(inDigit, QStringLiteral("12"));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("12FF"));
    // Read character by character, as a screen reader follows the caret.
    for (int offset = 0; offset < text->characterCount(); ++offset)
        QCOMPARE(text->text(offset, offset + 1), QStringLiteral("12FF").mid(offset, 1));
    QCOMPARE(text->cursorPosition(), 2);
    text->setCursorPosition(3);
    QCOMPARE(caret(inDigit), 3);
    QTest::keyClicks(inDigit, QStringLiteral("a"));
    QCOMPARE(inDigit->text(), QStringLiteral("12FA"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("12FA"));
}

// A heading is told as the label of the field it is the buddy of, and not
// as labelled by it.
void tst_MaskEditAccessibility::headingLabelsItsField()
{
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    auto *heading = new TLabel(m_window.get());
    heading->setCaption(QStringLiteral("Исходное шеснадцатеричное число:"));
    heading->setBuddy(inDigit);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(heading);
    QVERIFY(accessible);
    const auto related = [accessible](QAccessible::Relation relation) {
        QList<QObject *> objects;
        for (const auto &[other, kind] : accessible->relations(relation)) {
            if (kind == relation)
                objects.append(other->object());
        }
        return objects;
    };

    QCOMPARE(related(QAccessible::Labelled), QList<QObject *>{inDigit});
    QCOMPARE(related(QAccessible::Label), QList<QObject *>());
}

// A screen reader is told the selected positions whichever way the
// selection was made.
// Offsets count the text's code units: a letter with marks takes several.
void tst_MaskEditAccessibility::accessibleSelection_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("cursor");

    const QString plain = QStringLiteral("FFFF");
    QTest::addRow("rightwards with Shift+Right")
        << plain << keyPresses({Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right}) << 1 << 3 << 3;
    QTest::addRow("leftwards with Shift+Left")
        << plain << keyPresses({Qt::Key_End, Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Left}) << 2 << 4 << 2;
    QTest::addRow("everything with Ctrl+A") << plain << keyPresses({QKeySequence::SelectAll}) << 0 << 4 << 4;
    QTest::addRow("over a letter with its mark")
        << QStringLiteral("Q\u03031A2") << keyPresses({Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right}) << 0
        << 3 << 3;
}

void tst_MaskEditAccessibility::accessibleSelection()
{
    QFETCH(QString, shown);
    QFETCH(QTestEventList, keys);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    inDigit->setText(shown);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(inDigit)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->selectionCount(), 0);

    keys.simulate(inDigit);

    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QTEST(start, "start");
    QTEST(end, "end");
    QTEST(text->cursorPosition(), "cursor");
}

// Each key is told once: the replaced character as one replacement, the
// caret's move, a selection only where the learner makes or ends one, and
// the text Escape puts back as an announcement. The caret's highlighted
// character is no selection.
void tst_MaskEditAccessibility::toldOncePerKey_data()
{
    QTest::addColumn<QTestEventList>("before");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("told");

    const QTestEventList none;
    QTest::addRow("a typed character") << none << keyPresses({Qt::Key_1})
                                       << QStringList{"replaced 'F' by '1' at 0", "caret at 1"};
    QTest::addRow("a character typed on the last position")
        << keyPresses({Qt::Key_End, Qt::Key_Left}) << keyPresses({Qt::Key_2})
        << QStringList{"replaced 'F' by '2' at 3", "caret at 4"};
    QTest::addRow("an arrow") << none << keyPresses({Qt::Key_Right}) << QStringList{"caret at 1"};
    QTest::addRow("Backspace") << keyPresses({Qt::Key_Right, Qt::Key_Right}) << keyPresses({Qt::Key_Backspace})
                               << QStringList{"replaced 'F' by ' ' at 1", "caret at 1"};
    QTest::addRow("Delete") << keyPresses({Qt::Key_Right}) << keyPresses({Qt::Key_Delete})
                            << QStringList{"replaced 'F' by ' ' at 1"};
    QTest::addRow("a selection made") << none << keyPresses({Qt::SHIFT | Qt::Key_Right})
                                      << QStringList{"caret at 1", "selected 0-1, caret at 1"};
    QTest::addRow("a selection made leftwards") << keyPresses({Qt::Key_Right, Qt::Key_Right})
                                                << keyPresses({Qt::SHIFT | Qt::Key_Left})
                                                << QStringList{"caret at 1", "selected 1-2, caret at 1"};
    QTest::addRow("a selection ended") << keyPresses({Qt::SHIFT | Qt::Key_Right}) << keyPresses({Qt::Key_Right})
                                       << QStringList{"caret at 2", "selected 2-2, caret at 2"};
    // Neither letter with its mark has a composed form: the whole letter is
    // replaced, never a mark alone.
    QTestEventList letterWithAcute = typedCharacter(QStringLiteral("Q\u0301"));
    letterWithAcute.addKeyClick(Qt::Key_Left);
    QTest::addRow("a letter with one mark over the same letter with another")
        << letterWithAcute << typedCharacter(QStringLiteral("Q\u0303"))
        << QStringList{QStringLiteral("replaced 'Q\u0301' by 'Q\u0303' at 0"), "caret at 2"};
    // Each Escape is announced anew, however often it is pressed.
    QTest::addRow("Escape a second time") << keyPresses({Qt::Key_1, Qt::Key_Escape, Qt::Key_2})
                                          << keyPresses({Qt::Key_Escape})
                                          << QStringList{"replaced '2' by 'F' at 0", "caret at 0",
                                                         "announcement hidden", "announced 'FFFF'"};
}

void tst_MaskEditAccessibility::toldOncePerKey()
{
    // Qt tells nothing where no bridge to a desktop's accessibility is
    // active: these rows run on a private X server with its bus, where the
    // bridge comes up once the bus answers.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("no accessibility bridge on the offscreen platform");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QFETCH(QTestEventList, before);
    QFETCH(QTestEventList, keys);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    before.simulate(inDigit);
    const ToldEvents events(inDigit);

    keys.simulate(inDigit);

    QTEST(events.told(), "told");
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installAccessibleControls();
    tst_MaskEditAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maskeditaccessibility.moc"
