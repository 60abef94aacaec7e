#include "readingorder.h"

#include <algorithm>

namespace {

using Column = QList<const ReadingItem *>;

bool isLeftOf(const ReadingItem *a, const ReadingItem *b)
{
    return a->rect.x() < b->rect.x();
}

// Sorted stably by insertion: a form has a few dozen controls at most, and
// unlike std::stable_sort's this has no recursive helper, which would keep
// the compiler from taking it as the cold code its callers are.
template<typename Less>
void sortStably(Column::iterator first, Column::iterator last, Less less)
{
    for (auto next = first; next != last; ++next)
        std::rotate(std::upper_bound(first, next, *next, less), next, next + 1);
}

// Controls side by side whose widths overlap, directly or through others,
// stand in one column: the lesson's column and the buttons' beside it.
QList<Column> inColumns(Column controls)
{
    sortStably(controls.begin(), controls.end(), isLeftOf);
    QList<Column> columns;
    int columnRight = 0;
    for (const ReadingItem *control : controls) {
        if (columns.isEmpty() || control->rect.x() >= columnRight) {
            columns.append(Column());
            columnRight = 0;
        }
        columns.last().append(control);
        columnRight = qMax(columnRight, control->rect.right() + 1);
    }
    return columns;
}

// Line by line from the top, each line from the left, as a number's digits
// read in every language. A control whose top lies within the upper half of
// a line's first control stands on that line.
void sortInLines(Column &column)
{
    sortStably(column.begin(), column.end(),
               [](const ReadingItem *a, const ReadingItem *b) { return a->rect.y() < b->rect.y(); });
    for (auto line = column.begin(); line != column.end();) {
        const QRect first = (*line)->rect;
        const auto end = std::find_if(line, column.end(), [&first](const ReadingItem *control) {
            return control->rect.y() >= first.top() + first.height() / 2;
        });
        sortStably(line, end, isLeftOf);
        line = end;
    }
}

// A label standing directly over a field and no wider than it (a digit over
// its tetrad) says what the field holds: it is read just before the field.
bool standsOver(const ReadingItem *label, const ReadingItem *field)
{
    const QRect over = label->rect;
    const QRect under = field->rect;
    return label->kind == ReadingItem::Kind::Label && field->kind == ReadingItem::Kind::Field
        && over.left() >= under.left() && over.right() <= under.right() && under.top() >= over.bottom()
        && under.top() - over.bottom() <= over.height();
}

void followLabels(Column &column)
{
    for (qsizetype i = 0; i < column.size(); ++i) {
        const auto isUnderLabel = [label = column[i]](const ReadingItem *field) { return standsOver(label, field); };
        const auto under = std::find_if(column.cbegin() + i + 1, column.cend(), isUnderLabel);
        if (under != column.cend())
            column.move(under - column.cbegin(), i + 1);
    }
}

} // namespace

QList<qsizetype> inReadingOrder(const QList<ReadingItem> &items)
{
    Column controls;
    controls.reserve(items.size());
    for (const ReadingItem &item : items)
        controls.append(&item);
    QList<qsizetype> ordered;
    ordered.reserve(items.size());
    for (Column &column : inColumns(controls)) {
        sortInLines(column);
        followLabels(column);
        for (const ReadingItem *control : column)
            ordered.append(control - items.constData());
    }
    return ordered;
}
