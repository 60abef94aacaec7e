/*
 * Feeds inReadingOrder() tables of controls and compares the order it returns with the names
 * expected. order_data() builds the rows: one from the lesson window's XML description, read by
 * lessonWindow(), the others by hand through label(), field() and control(), several of them at
 * the very pixel where a rule turns. order() passes on only rectangles and kinds, then turns the
 * returned indices back into names, so both lists must keep the same positions.
 */
#include "readingorder.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include <utility>

// The order a screen reader's review meets a form's controls in, from their
// rectangles alone: columns, lines, and a label read before the field it
// stands over. The real-program test walks the same window over AT-SPI.
class tst_ReadingOrder : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
};

namespace {

struct Placed
{
    QString name;
    ReadingItem item;
};

using Kind = ReadingItem::Kind;

Placed label(const QString &name, const QRect &rect)
{
    return {name, {rect, Kind::Label}};
}

Placed field(const QString &name, const QRect &rect)
{
    return {name, {rect, Kind::Field}};
}

Placed control(const QString &name, const QRect &rect)
{
    return {name, {rect, Kind::Control}};
}

// Every class but these two counts as Control, so a new label or field class in the description
// has to be added here to be paired as one.
Kind kindOfClass(QStringView className)
{
    if (className == u"TLabel")
        return Kind::Label;
    if (className == u"TMaskEdit")
        return Kind::Field;
    return Kind::Control;
}

QRect readRect(QXmlStreamReader &reader)
{
    // An empty rectangle at 0,0. moveLeft() and moveTop() keep its size, and setWidth() and
    // setHeight() keep its corner, so the four elements may come in any order.
    QRect rect;
    // Stops at the end of the rect element, so lessonWindow() goes on reading right after it.
    while (reader.readNextStartElement()) {
        const QStringView edge = reader.name();
        const int value = reader.readElementText().toInt();
        if (edge == u"x")
            rect.moveLeft(value);
        else if (edge == u"y")
            rect.moveTop(value);
        else if (edge == u"width")
            rect.setWidth(value);
        else if (edge == u"height")
            rect.setHeight(value);
    }
    return rect;
}

// The lesson window's controls, every one shown, in the order the window's
// description creates them.
QList<Placed> lessonWindow()
{
    QFile description(QStringLiteral(TETRADS_FORM_DESCRIPTION));
    if (!description.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", TETRADS_FORM_DESCRIPTION);
    QXmlStreamReader reader(&description);
    QList<Placed> controls;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"widget")
            --depth;
        if (!reader.isStartElement())
            continue;
        // The window itself is depth 1 and its direct children depth 2. The count goes up inside
        // the condition, for widget elements alone, and deeper widgets are counted but not listed.
        // The rect test below needs the same depth: it leaves out the window's own geometry and
        // that of nested widgets, and at depth 2 the list already holds the control the rect
        // belongs to.
        if (reader.name() == u"widget" && ++depth == 2)
            controls.append({reader.attributes().value(QLatin1String("name")).toString(),
                             {QRect(), kindOfClass(reader.attributes().value(QLatin1String("class")))}});
        else if (reader.name() == u"rect" && depth == 2)
            controls.last().item.rect = readRect(reader);
    }
    // atEnd() is also true after a parse error, so without this check a malformed description
    // would pass as a shorter list of controls.
    if (reader.hasError())
        qFatal("%s: %s", TETRADS_FORM_DESCRIPTION, qPrintable(reader.errorString()));
    return controls;
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, which has to
// be done at global scope.
Q_DECLARE_METATYPE(Placed)

void tst_ReadingOrder::order_data()
{
    QTest::addColumn<QList<Placed>>("controls");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("the lesson window after both steps")
        << lessonWindow()
        << QStringList{"Label1", "inDigit", "Label6", "Label4", "Label3", "d3",    "tetr3", "d2",    "tetr2", "d1",
                       "tetr1",  "d0",      "tetr0",  "Label7", "Label5", "end",   "Label2", "step1", "step2", "renew"};

    QTest::addRow("columns from the left, each from the top")
        << QList<Placed>{control("button", {200, 0, 50, 20}), label("lower", {0, 50, 100, 20}),
                         label("upper", {0, 0, 100, 20})}
        << QStringList{"upper", "lower", "button"};
    // "left" spans x 0 to 99 and "right" 180 to 229; they meet only through "middle", 90 to 189.
    // As one column the three are read by their tops: 0, 50, 100.
    QTest::addRow("widths overlapping through another control make one column")
        << QList<Placed>{label("left", {0, 100, 100, 20}), label("middle", {90, 0, 100, 20}),
                         label("right", {180, 50, 50, 20}), label("beside", {300, 0, 50, 20})}
        << QStringList{"middle", "right", "left", "beside"};
    // "first" covers x 0 to 99 and "touching" starts at 100. In a single column "touching" would
    // come first, its top being 0 against 50.
    QTest::addRow("a control starting where a column ends starts the next")
        << QList<Placed>{label("touching", {100, 0, 50, 20}), label("first", {0, 50, 100, 20})}
        << QStringList{"first", "touching"};

    // A control across the bottom joins the others above it in one column.
    const Placed joining = control("joining", {0, 100, 300, 20});
    // The first control is 30 high, so its line takes tops below 15: 14 is on it and goes first
    // for its left edge, 15 begins the next line.
    QTest::addRow("a top within the upper half of a line's first control stands on that line")
        << QList<Placed>{control("first", {150, 0, 50, 30}), control("just on", {0, 14, 50, 30}),
                         control("half down", {60, 15, 50, 30}), joining}
        << QStringList{"just on", "first", "half down", "joining"};
    QTest::addRow("controls on one line at one left edge are read from the top")
        << QList<Placed>{control("lower", {0, 10, 50, 30}), control("upper", {0, 0, 50, 30}),
                         control("right", {60, 5, 50, 30})}
        << QStringList{"upper", "lower", "right"};
    // "lower still" is 20 below "first" but only 10 below "lower". Measured from "lower" it would
    // join the line and, with its left edge at 30 against 60, be read before it.
    QTest::addRow("a line is measured from its first control, not from the one before")
        << QList<Placed>{control("first", {0, 0, 50, 30}), control("lower", {60, 10, 50, 30}),
                         control("lower still", {30, 20, 50, 30})}
        << QStringList{"first", "lower", "lower still"};

    // The label's last pixel row is 19, and the field's top at 39 is 20 below that, just the
    // label's height. The pair is read at the label's place, ahead of "beside"; one pixel lower,
    // in the next row, the field waits for its own line.
    QTest::addRow("a label over its field, its own height above, is read just before it")
        << QList<Placed>{label("digit", {0, 0, 10, 20}), control("beside", {20, 0, 10, 20}),
                         field("tetrad", {0, 39, 30, 30})}
        << QStringList{"digit", "tetrad", "beside"};
    QTest::addRow("a label more than its height above a field is read in its line")
        << QList<Placed>{label("digit", {0, 0, 10, 20}), control("beside", {20, 0, 10, 20}),
                         field("tetrad", {0, 40, 30, 30})}
        << QStringList{"digit", "beside", "tetrad"};
    for (const auto &[side, underWide] :
         {std::pair{"left", QRect(10, 20, 20, 30)}, std::pair{"right", QRect(0, 20, 20, 30)}}) {
        // "wide" spans x 0 to 29 and its field only 10 to 29 or 0 to 19, so they are no pair.
        // "narrow", 40 to 49, lies within 35 to 54 and draws its field forward, ahead of "under
        // wide" further left.
        QTest::addRow("a label reaching past its field on the %s is read in its line", side)
            << QList<Placed>{label("wide", {0, 0, 30, 20}), label("narrow", {40, 0, 10, 20}),
                             field("under wide", underWide), field("under narrow", {35, 20, 20, 30}), joining}
            << QStringList{"wide", "narrow", "under narrow", "under wide", "joining"};
    }
    // The button stands over a field and the heading over a box. Pairing the first would give
    // button, field, heading; pairing the second would put the box before the field.
    QTest::addRow("only a label is read before a field, and only before a field")
        << QList<Placed>{control("button", {0, 0, 10, 20}), label("heading", {20, 0, 10, 20}),
                         field("field", {0, 20, 15, 30}), control("box", {20, 20, 10, 30}), joining}
        << QStringList{"button", "heading", "field", "box", "joining"};
}

void tst_ReadingOrder::order()
{
    QFETCH(QList<Placed>, controls);
    QFETCH(QStringList, expected);

    QList<ReadingItem> items;
    for (const Placed &placed : std::as_const(controls))
        items.append(placed.item);
    QStringList read;
    for (const qsizetype index : inReadingOrder(items))
        read.append(controls.at(index).name);
    // Comparing whole lists also catches an index left out or returned twice.
    QCOMPARE(read, expected);
}

QTEST_GUILESS_MAIN(tst_ReadingOrder)
#include "tst_readingorder.moc"
