#include "tapplication.h"
#include "tform.h"
#include "tmaskedit.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

// A masked field shows its positions in order in its own direction, and
// every piece of the window reads in one direction, the system's.
class TestReadingDirection : public QObject
{
    Q_OBJECT

private slots:
    void positionsShowInOrder_data();
    void positionsShowInOrder();
    void clickTakesThePositionShown_data() { positionsShowInOrder_data(); }
    void clickTakesThePositionShown();
    void selectionCoversThePositionShown_data() { positionsShowInOrder_data(); }
    void selectionCoversThePositionShown();
    void everythingReadsInTheSystemDirection_data();
    void everythingReadsInTheSystemDirection();
};

namespace {

const QChar leftToRightMark(0x200E);
const QChar rightToLeftMark(0x200F);
const QChar leftToRightOverride(0x202D);
const QChar rightToLeftOverride(0x202E);
const QChar popDirectionalFormatting(0x202C);

// The text as a plain line edit shows it in position order: a line edit
// reads in the direction of its text's first strong character, given here
// by a mark, and an override keeps every character to that direction.
QString heldInOrder(const QString &text, Qt::LayoutDirection direction)
{
    if (direction == Qt::LeftToRight)
        return QString(leftToRightMark) + leftToRightOverride + text + popDirectionalFormatting;
    return QString(rightToLeftMark) + rightToLeftOverride + text + popDirectionalFormatting;
}

QFont fieldFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(19);
    return font;
}

constexpr int markLength = 2;

// Where a plain line edit showing the text held in order draws the edge
// before a position, as an x in the field.
class PositionEdges
{
public:
    PositionEdges(const QString &text, Qt::LayoutDirection direction);
    int at(int position);

private:
    QLineEdit m_reference;
};

// The field's look, given to a plain line edit.
void dress(QLineEdit *edit, Qt::LayoutDirection direction)
{
    edit->setFont(fieldFont());
    edit->setLayoutDirection(direction);
    edit->resize(90, 29);
}

PositionEdges::PositionEdges(const QString &text, Qt::LayoutDirection direction)
{
    dress(&m_reference, direction);
    m_reference.setText(heldInOrder(text, direction));
    m_reference.grab();
}

int PositionEdges::at(int position)
{
    m_reference.setCursorPosition(markLength + position);
    return qRound(m_reference.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x());
}

} // namespace

void TestReadingDirection::positionsShowInOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    QTest::addRow("a Hebrew letter first, left to right") << QStringLiteral("א1A2") << Qt::LeftToRight;
    QTest::addRow("a Hebrew letter last, left to right") << QStringLiteral("1A2א") << Qt::LeftToRight;
    QTest::addRow("two Hebrew letters apart, left to right") << QStringLiteral("אA1ב") << Qt::LeftToRight;
    QTest::addRow("an Arabic letter and digits, left to right") << QStringLiteral("12ع3") << Qt::LeftToRight;
    QTest::addRow("Latin only, left to right") << QStringLiteral("1A2F") << Qt::LeftToRight;
    QTest::addRow("Latin only, right to left") << QStringLiteral("1A2F") << Qt::RightToLeft;
    QTest::addRow("a Hebrew letter among Latin, right to left") << QStringLiteral("א1A2") << Qt::RightToLeft;
    QTest::addRow("Hebrew only, right to left") << QStringLiteral("אבגד") << Qt::RightToLeft;
    QTest::addRow("blanks, right to left") << QStringLiteral("    ") << Qt::RightToLeft;
}

// The field shows the same pixels as a plain line edit given its text held
// in order by direction marks, while its own text has no such marks.
void TestReadingDirection::positionsShowInOrder()
{
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);

    TMaskEdit field;
    field.setEditMask(QStringLiteral("AAAA;1; "));
    dress(&field, direction);
    field.setText(text);

    QLineEdit reference;
    dress(&reference, direction);
    reference.setText(heldInOrder(text, direction));

    QCOMPARE(field.QLineEdit::text(), text);
    QCOMPARE(field.grab().toImage(), reference.grab().toImage());
}

// The caret stands on a position by selecting it: the highlight is drawn
// over the character shown at that position, and over no other.
void TestReadingDirection::selectionCoversThePositionShown()
{
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);

    TMaskEdit field;
    field.setEditMask(QStringLiteral("AAAA;1; "));
    dress(&field, direction);
    field.setText(text);
    field.show();
    field.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    QTRY_VERIFY(field.hasFocus());
    PositionEdges edges(text, direction);
    const QColor highlight = field.palette().color(QPalette::Highlight);

    for (int position = 0; position < text.size(); ++position) {
        field.selectPositions(position, position);
        QCOMPARE(field.selectedText().size(), 1);
        QCOMPARE(field.selectionStart(), position);
        const QImage image = field.grab().toImage();
        const auto highlighted = [&](int x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y) == highlight)
                    return true;
            }
            return false;
        };
        const auto middleOf = [&](int cell) { return (edges.at(cell) + edges.at(cell + 1)) / 2; };
        QVERIFY2(highlighted(middleOf(position)), qPrintable(QStringLiteral("position %1 not highlighted").arg(position)));
        for (const int neighbour : {position - 1, position + 1}) {
            if (neighbour >= 0 && neighbour < text.size()) {
                QVERIFY2(!highlighted(middleOf(neighbour)),
                         qPrintable(QStringLiteral("position %1 highlighted with %2").arg(neighbour).arg(position)));
            }
        }
    }
}

// A click a little inside the character shown at a position, found on the
// plain line edit that shows the same, puts the field's caret there.
void TestReadingDirection::clickTakesThePositionShown()
{
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);

    TMaskEdit field;
    field.setEditMask(QStringLiteral("AAAA;1; "));
    dress(&field, direction);
    field.setText(text);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    QLineEdit reference;
    dress(&reference, direction);
    reference.setText(heldInOrder(text, direction));
    reference.grab();
    auto edgeOf = [&reference](int position) {
        reference.setCursorPosition(markLength + position);
        return qRound(reference.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x());
    };
    for (int position = 0; position < text.size(); ++position) {
        const int leading = edgeOf(position);
        const int trailing = edgeOf(position + 1);
        QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(leading + (trailing - leading) / 4, field.height() / 2));
        QCOMPARE(field.cursorPosition(), position);
    }
}

void TestReadingDirection::everythingReadsInTheSystemDirection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Qt::LayoutDirection>("expected");

    QTest::addRow("Russian, left to right") << "ru" << Qt::LeftToRight;
    QTest::addRow("Hebrew, right to left") << "he" << Qt::RightToLeft;
}

// The system's language is read once at start: each row runs in a process
// of its own with LC_ALL set for it.
void TestReadingDirection::everythingReadsInTheSystemDirection()
{
    QFETCH(QString, language);
    QFETCH(Qt::LayoutDirection, expected);

    if (QLocale::languageToCode(QLocale::system().language()) != language)
        QSKIP("the system's language is another");
    TForm form(nullptr);
    auto *field = new TMaskEdit(&form);
    field->setEditMask(QStringLiteral("AAAA;1; "));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(field, &menuRequest);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QMenu *menu = static_cast<QMenu *>(QApplication::activePopupWidget());
    const Qt::LayoutDirection menuDirection = menu->layoutDirection();
    menu->close();

    QToolTip::showText(form.mapToGlobal(QPoint(5, 5)), QStringLiteral("подсказка"), &form);
    QWidget *tip = nullptr;
    QTRY_VERIFY((tip = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.cbegin(), windows.cend(), [](QWidget *window) {
            return window->inherits("QTipLabel") && window->isVisible();
        });
        return found == windows.cend() ? nullptr : *found;
    }()));
    const Qt::LayoutDirection tipDirection = tip->layoutDirection();
    QToolTip::hideText();

    Qt::LayoutDirection boxDirection = Qt::LayoutDirectionAuto;
    QTimer::singleShot(0, [&boxDirection] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxDirection = box->layoutDirection();
            box->done(0);
        }
    });
    form.activateWindow();
    Application->ShowException(EDBEditError(TMaskEdit::invalidInputMessage()));

    QCOMPARE(form.layoutDirection(), expected);
    QCOMPARE(field->layoutDirection(), expected);
    QCOMPARE(menuDirection, expected);
    QCOMPARE(tipDirection, expected);
    QCOMPARE(boxDirection, expected);
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    TestReadingDirection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readingdirection.moc"
