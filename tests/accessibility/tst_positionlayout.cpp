#include "accessibility.h"
#include "drop.h"
#include "fonts.h"
#include "tmaskedit.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// A masked field's positions run left to right in every field, whatever the
// characters and the window's direction, and every path that asks where a
// position is (painting, clicks, drops, a screen reader's character boxes
// and offset at a point) names the position painted there. The oracle is a
// plain line edit showing the same text held left to right by an override;
// where Qt paints a position's character is found from the pixels that
// change when that character is replaced by another.
class tst_PositionLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void positionsArePaintedLeftToRight_data();
    void positionsArePaintedLeftToRight();
    void everyPathNamesThePositionPaintedThere_data() { positionsArePaintedLeftToRight_data(); }
    void everyPathNamesThePositionPaintedThere();
    void highlightCoversThePositionPaintedThere_data() { positionsArePaintedLeftToRight_data(); }
    void highlightCoversThePositionPaintedThere();
    void blanksLastKeepTheirCells_data();
    void blanksLastKeepTheirCells();

private:
    void buildField(int extraWidth = 0);
    // The columns where the oracle paints the character of one position.
    QPair<int, int> inkOf(int position);

    std::unique_ptr<QWidget> m_window;
    TMaskEdit *m_field = nullptr;
    QLineEdit *m_oracle = nullptr;
};

namespace {

// The lesson's three kinds of field, as the window describes them.
struct FieldKind
{
    const char *name;
    const char *mask;
    int width;
};

const FieldKind fieldKinds[] = {
    {"input", ">AAAA;1; ", 50},
    {"tetrad", "0000;1; ", 51},
    {"result", "9999999999999999;1; ", 182},
};

const QChar hebrewAlef(0x05D0);
const QChar hebrewBet(0x05D1);

QString heldLeftToRight(const QString &text, Qt::LayoutDirection direction)
{
    // The mark gives the plain line edit the field's paragraph direction,
    // which aligns the row as a whole.
    const QChar mark(direction == Qt::RightToLeft ? 0x200F : 0x200E);
    return QString(mark) + QChar(0x202D) + text + QChar(0x202C);
}

QImage imageOf(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QAccessibleTextInterface *accessibleText(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

} // namespace

void tst_PositionLayout::init()
{
    m_window = std::make_unique<QWidget>();
    new QVBoxLayout(m_window.get());
}

void tst_PositionLayout::cleanup()
{
    m_window.reset();
    m_field = nullptr;
    m_oracle = nullptr;
}

void tst_PositionLayout::positionsArePaintedLeftToRight_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    for (const FieldKind &kind : fieldKinds) {
        const int positions = MaskEngine(QLatin1String(kind.mask)).positionCount();
        const QString plain = QStringLiteral("1A2F0110F00D1234").left(positions);
        QString letterLast = plain;
        letterLast[positions - 1] = hebrewAlef;
        QString letterFirst = plain;
        letterFirst[0] = hebrewAlef;
        QString lettersApart = plain;
        lettersApart[1] = hebrewAlef;
        lettersApart[positions - 2] = hebrewBet;
        const struct { const char *tag; QString text; } contents[] = {
            {"plain", plain},
            {"a Hebrew letter last", letterLast},
            {"a Hebrew letter first", letterFirst},
            {"two Hebrew letters apart", lettersApart},
        };
        for (const auto &content : contents) {
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                QTest::addRow("%s, %s, %s", kind.name, content.tag,
                              direction == Qt::LeftToRight ? "left to right" : "right to left")
                    << QString::fromLatin1(kind.mask) << kind.width << content.text << direction;
            }
        }
    }
}

// The field, shown in its window with its described font fitted to its box,
// and beside it the oracle in the same font, margins and size.
void tst_PositionLayout::buildField(int extraWidth)
{
    QFETCH(QString, mask);
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);

    m_window->setLayoutDirection(direction);
    m_field = new TMaskEdit;
    m_field->setEditMask(mask);
    m_field->setFontName(QStringLiteral("Courier New"));
    m_field->setFontHeight(-19);
    m_field->setFixedSize(width + extraWidth, 29);
    m_window->layout()->addWidget(m_field);
    m_field->setText(text);
    m_oracle = new QLineEdit;
    m_oracle->setFixedSize(m_field->size());
    m_oracle->setFocusPolicy(Qt::NoFocus);
    m_window->layout()->addWidget(m_oracle);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The field has fitted its font and margins to its box once shown.
    m_oracle->setFont(m_field->font());
    m_oracle->setTextMargins(m_field->textMargins());
    m_oracle->setText(heldLeftToRight(text, direction));
}

QPair<int, int> tst_PositionLayout::inkOf(int position)
{
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);
    QString replaced = text;
    replaced[position] = text.at(position) == u'#' ? u'%' : u'#';
    m_oracle->setText(heldLeftToRight(replaced, direction));
    const QImage alone = imageOf(m_oracle);
    m_oracle->setText(heldLeftToRight(text, direction));
    const QImage background = imageOf(m_oracle);

    QPair<int, int> ink(background.width(), -1);
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            if (alone.pixel(x, y) != background.pixel(x, y))
                ink = {qMin(ink.first, x), qMax(ink.second, x)};
        }
    }
    return ink;
}

// In a box with room to spare the font keeps its own spacing, which Qt also
// gives the oracle's direction marks: there the pixels must be the same.
void tst_PositionLayout::positionsArePaintedLeftToRight()
{
    buildField(60);
    QFETCH(QString, text);

    QCOMPARE(m_field->text(), text);
    int previousMiddle = -1;
    for (int position = 0; position < text.size(); ++position) {
        const QPair<int, int> ink = inkOf(position);
        const int middle = (ink.first + ink.second) / 2;
        QVERIFY2(middle > previousMiddle, qPrintable(QString::number(position)));
        previousMiddle = middle;
    }
    m_field->clearFocus();
    QCOMPARE(imageOf(m_field), imageOf(m_oracle));
}

void tst_PositionLayout::everyPathNamesThePositionPaintedThere()
{
    buildField();
    QFETCH(QString, text);
    QAccessibleTextInterface *accessible = accessibleText(m_field);
    QVERIFY(accessible);

    for (int position = 0; position < text.size(); ++position) {
        const QByteArray where = "position " + QByteArray::number(position);
        const QPair<int, int> ink = inkOf(position);
        const QPoint middle((ink.first + ink.second) / 2, m_field->height() / 2);
        const QPoint nearItsLeftEdge(ink.first + (ink.second - ink.first) / 4, m_field->height() / 2);

        QVERIFY2(m_field->positionRect(position).contains(middle), where);
        QCOMPARE(m_field->positionAt(middle), position);
        QVERIFY2(accessible->characterRect(position).contains(m_field->mapToGlobal(middle)), where);
        QCOMPARE(accessible->offsetAtPoint(m_field->mapToGlobal(middle)), position);

        QTest::mouseClick(m_field, Qt::LeftButton, {}, nearItsLeftEdge);
        QCOMPARE(m_field->engine().cursor(), position);
        QCOMPARE(m_field->cursorPosition(), position);

        QVERIFY2(dropText(m_field, QStringLiteral("7"), nearItsLeftEdge), where);
        QCOMPARE(m_field->text().at(position), QLatin1Char('7'));
        QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_field->text(), text);
    }
}

// The caret stands on a position by selecting it: the highlight lies over
// the character painted at that position, and over neither neighbour, and
// the character is drawn in the selection's text colour.
void tst_PositionLayout::highlightCoversThePositionPaintedThere()
{
    buildField();
    QFETCH(QString, text);
    // A selected text colour that nothing else in the field is drawn in.
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    m_field->setPalette(palette);
    m_field->setFocus();
    QTRY_VERIFY(m_field->hasFocus());
    QList<QPair<int, int>> inks;
    for (int position = 0; position < text.size(); ++position)
        inks.append(inkOf(position));
    const auto middleOf = [&inks](int position) { return (inks.at(position).first + inks.at(position).second) / 2; };
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor selectedText = palette.color(QPalette::HighlightedText);

    for (int position = 0; position < text.size(); ++position) {
        m_field->selectPositions(position, position);
        const QImage image = imageOf(m_field);
        const auto drawnIn = [&image](const QColor &colour, int left, int right) {
            for (int x = left; x <= right; ++x) {
                for (int y = 0; y < image.height(); ++y) {
                    if (image.pixelColor(x, y) == colour)
                        return true;
                }
            }
            return false;
        };
        const QByteArray where = "position " + QByteArray::number(position);
        QVERIFY2(drawnIn(highlight, middleOf(position), middleOf(position)), where);
        QVERIFY2(drawnIn(selectedText, inks.at(position).first, inks.at(position).second), where);
        for (const int neighbour : {position - 1, position + 1}) {
            if (neighbour >= 0 && neighbour < text.size())
                QVERIFY2(!drawnIn(highlight, middleOf(neighbour), middleOf(neighbour)),
                         qPrintable(QStringLiteral("%1 with %2 selected").arg(neighbour).arg(position)));
        }
    }
}

// Blanks at the end take the room digits would: where the row is aligned
// to the right, too, the digits before them stay where they are when the
// field is full, and a click on each blank puts the caret on it.
void tst_PositionLayout::blanksLastKeepTheirCells_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    for (const FieldKind &kind : fieldKinds) {
        const int positions = MaskEngine(QLatin1String(kind.mask)).positionCount();
        const QString full = QStringLiteral("1001011001011010").left(positions);
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QTest::addRow("%s, %s", kind.name, direction == Qt::LeftToRight ? "left to right" : "right to left")
                << QString::fromLatin1(kind.mask) << kind.width << full << direction;
        }
    }
}

void tst_PositionLayout::blanksLastKeepTheirCells()
{
    buildField();
    QFETCH(QString, text);
    const int count = int(text.size());
    m_field->clearFocus();
    QList<QRect> cells;
    for (int position = 0; position < count; ++position)
        cells.append(m_field->positionRect(position));
    const QRect digits = cells.first().united(cells.at(count - 3));
    const QImage full = imageOf(m_field).copy(digits);

    const QString blanksLast = text.left(count - 2) + QStringLiteral("  ");
    m_field->setText(blanksLast);
    QCOMPARE(m_field->text(), blanksLast);

    for (int position = 0; position < count; ++position)
        QCOMPARE(m_field->positionRect(position), cells.at(position));
    QCOMPARE(imageOf(m_field).copy(digits), full);
    for (int position = count - 2; position < count; ++position) {
        const QRect cell = cells.at(position);
        QCOMPARE(m_field->positionAt(cell.center()), position);
        QTest::mouseClick(m_field, Qt::LeftButton, {}, QPoint(cell.left() + cell.width() / 4, cell.center().y()));
        QCOMPARE(m_field->engine().cursor(), position);
    }
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installFontSubstitutes();
    installAccessibleControls();
    tst_PositionLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_positionlayout.moc"
