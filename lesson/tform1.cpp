#include "tform1.h"

#include "tetrads.h"

TForm1 *Form1 = nullptr;

namespace {

void setControlsVisible(std::initializer_list<QWidget *> controls, bool visible)
{
    for (QWidget *control : controls)
        control->setVisible(visible);
}

// A screen reader speaks the control the focus goes to, with its
// description, but not what changed elsewhere: each step's result is told in
// the description of the button the step moves the focus to.
//
// A screen reader hands a run of digits to the synthesiser as a number
// ("1010" is heard as a thousand and ten) and four equal ones as a count, so
// the spoken texts space the digits out, each heard on its own, and name a
// blank, which would otherwise go unheard.
QString spokenCharacter(const QString &character)
{
    return character.trimmed().isEmpty() ? QStringLiteral("пробел") : character;
}

QString spokenOneByOne(const QString &digits)
{
    QStringList spoken;
    for (const QChar digit : digits)
        spoken << spokenCharacter(digit);
    return spoken.join(QLatin1Char(' '));
}

bool isBlank(const QString &tetrad)
{
    return tetrad.trimmed().isEmpty();
}

QString spokenTetrad(const QString &digit, const QString &tetrad)
{
    return QStringLiteral("%1 — %2").arg(spokenCharacter(digit),
                                         isBlank(tetrad) ? QStringLiteral("нет тетрады") : spokenOneByOne(tetrad));
}

// A tetrad field is read with its own text; its description names its digit,
// and why the field is blank when it is.
QString tetradFieldDescription(const QString &digit, const QString &tetrad)
{
    const QString named = QStringLiteral("Цифра %1").arg(spokenCharacter(digit));
    return isBlank(tetrad) ? named + QStringLiteral(" — нет тетрады") : named;
}

} // namespace

TForm1::TForm1(QObject *owner)
    : TForm(owner)
{
    setupUi(this);
}

Q_DECL_COLD_FUNCTION void TForm1::step1Click()
{
    // step2 first, so that the focus leaving the disabled step1 lands on it.
    step2->setEnabled(true);
    step1->setEnabled(false);
    setControlsVisible({Label3, Label4, Label6, tetr0, tetr3, tetr2, tetr1, d0, d3, d2, d1}, true);

    TLabel *const digitLabels[] = {d3, d2, d1, d0};
    TMaskEdit *const tetradFields[] = {tetr3, tetr2, tetr1, tetr0};
    QStringList spoken;
    for (int i = 0; i < 4; ++i) {
        // A letter written with marks is one position, and one character here.
        const QString shownDigit = inDigit->character(i);
        const QString digit = shownDigit.isEmpty() ? QStringLiteral(" ") : shownDigit;
        digitLabels[i]->setCaption(digit);
        // A character without a tetrad blanks its field rather than leaving
        // the tetrad of an earlier number under it.
        tetradFields[i]->setText(tetradOf(digit));
        tetradFields[i]->setAccessibleDescription(tetradFieldDescription(digit, tetradFields[i]->Text()));
        spoken << spokenTetrad(digit, tetradFields[i]->Text());
    }
    step2->setAccessibleDescription(spoken.join(QStringLiteral(", ")));
    step2->setFocus();
}

Q_DECL_COLD_FUNCTION void TForm1::step2Click()
{
    const QString number = binaryNumber(tetr3->Text() + tetr2->Text() + tetr1->Text() + tetr0->Text());
    renew->setAccessibleDescription(Label5->text() + QLatin1Char(' ') + spokenOneByOne(number.trimmed()));
    setControlsVisible({renew, Label5, Label7, end}, true);
    // renew takes the focus before step2 disables itself, so that the focus
    // does not wander through the tetrad fields.
    renew->setFocus();
    step2->setEnabled(false);
    end->setText(number);
}

Q_DECL_COLD_FUNCTION void TForm1::renewClick()
{
    step1->setEnabled(true);
    step2->setEnabled(false);
    inDigit->setFocus();
    setControlsVisible({Label3, Label4, Label6, Label5, Label7, tetr0, tetr2, tetr3, tetr1, d0, d2, d3, d1, end,
                        renew},
                       false);
    inDigit->setText(QStringLiteral("FFFF"));
}
