#include "textfit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Tighter than this, letters start to touch.
constexpr qreal maximumTighteningPerEm = 0.05;
// Padding the field keeps when its text needs the room, as a classic edit does.
constexpr int tightLineEditPadding = 1;

int pixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// Pixel values rounded to whole pixels without the maths library: where the
// processor has no rounding instruction (before SSE4.1) std::ceil and
// std::floor are calls into it, and each one keeps more of its pages in
// memory for the program's life (BENCHMARKS.md).
int roundedUp(qreal value)
{
    const int whole = int(value);
    return whole + (value > whole);
}

int roundedDown(qreal value)
{
    const int whole = int(value);
    return whole - (value < whole);
}

// Spacing that takes the text's letters in by 'excess' in all, in the steps
// of 1/64 pixel that fonts use, rounded so that the text ends up narrower.
// The ink moves in by the spacing between letters only: the spacing after
// the last one shortens the advance, not the last letter's ink.
qreal tighteningFor(qreal excess, int letters)
{
    return -roundedUp(excess * 64 / qMax(1, letters - 1)) / qreal(64);
}

// How much room a line of text takes, ink included: some glyphs reach out
// before the pen's start (lead) or past its end.
struct TextExtent
{
    qreal lead = 0;
    qreal end = 0;
    qreal width() const { return roundedUp(lead) + end; }
};

TextExtent extentOf(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.boundingRect(text);
    return {qMax<qreal>(0, -ink.left()), qMax(metrics.horizontalAdvance(text), ink.right())};
}

QFont withLetterSpacing(QFont font, qreal spacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

void setFontIfChanged(QWidget *control, const QFont &font)
{
    if (control->font() != font || control->font().letterSpacing() != font.letterSpacing())
        control->setFont(font);
}

} // namespace

void fitLabelText(QLabel *label, int designedWidth)
{
    const QFont plain = withLetterSpacing(label->font(), 0);
    const QString text = label->text();
    QFont fitted = plain;
    TextExtent extent = extentOf(plain, text);
    int width = designedWidth;
    if (extent.width() > designedWidth) {
        const qreal spacing = tighteningFor(extent.width() - designedWidth, int(text.size()));
        if (-spacing <= maximumTighteningPerEm * pixelSize(plain)) {
            fitted = withLetterSpacing(plain, spacing);
            extent = extentOf(fitted, text);
        }
        width = qMax(designedWidth, roundedUp(extent.width()));
    }
    setFontIfChanged(label, fitted);
    const QMargins margins(roundedUp(extent.lead), 0, 0, 0);
    if (label->contentsMargins() != margins)
        label->setContentsMargins(margins);
    if (label->width() != width)
        label->resize(width, label->height());
}

void fitLineEditText(QLineEdit *edit, const QStyleOptionFrame &frame, int positions)
{
    if (positions <= 0)
        return;
    const QFont plain = withLetterSpacing(edit->font(), 0);
    const QFontMetricsF metrics(plain);
    const qreal letter = QFontInfo(plain).fixedPitch() ? metrics.horizontalAdvance(QLatin1Char('W')) : metrics.maxWidth();
    // QLineEdit scrolls its text once it and the caret after it need more
    // than the room between the paddings.
    const int caret = 1 + edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit);
    const qreal needed = positions * letter + caret;
    const int contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width();

    int padding = lineEditTextPadding;
    if (needed > contents - 2 * padding)
        padding = tightLineEditPadding;
    // Negative margins give QLineEdit's own padding back to the text.
    const int marginOffset = padding - lineEditTextPadding;
    const QMargins margins(marginOffset, 0, marginOffset, 0);
    if (edit->textMargins() != margins)
        edit->setTextMargins(margins);

    // Whole-pixel steps keep every position's letter on the same pixel grid.
    const int room = contents - 2 * padding - caret;
    const qreal fittingLetter = roundedDown(room / qreal(positions));
    setFontIfChanged(edit, fittingLetter < letter ? withLetterSpacing(plain, fittingLetter - letter) : plain);
}
