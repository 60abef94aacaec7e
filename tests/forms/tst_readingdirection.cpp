#include "desktopintegration.h"
#include "tapplication.h"
#include "tform.h"
#include "tform1.h"
#include "tmaskedit.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

// Every piece of a window reads in one direction, the system's: the form,
// its fields, a field's menu, a tooltip and the error box. The rule is the
// form's, so a bare form with one field shows it; the lesson window shows
// that its description sets nothing against it. (A masked field's positions
// run left to right all the same: tst_positionlayout.)
class tst_ReadingDirection : public QObject
{
    Q_OBJECT

private slots:
    void everythingReadsInTheSystemDirection_data();
    void everythingReadsInTheSystemDirection();
};

namespace {

using MakeWindow = std::function<std::unique_ptr<TForm>()>;

std::unique_ptr<TForm> lessonWindow()
{
    return std::make_unique<TForm1>(nullptr);
}

std::unique_ptr<TForm> bareForm()
{
    auto form = std::make_unique<TForm>(nullptr);
    auto *field = new TMaskEdit(form.get());
    field->setEditMask(QStringLiteral("AAAA;1; "));
    return form;
}

Qt::LayoutDirection menuDirection(TMaskEdit *field)
{
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(field, &menuRequest);
    QMenu *menu = nullptr;
    if (!QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }))
        return Qt::LayoutDirectionAuto;
    const Qt::LayoutDirection direction = menu->layoutDirection();
    menu->close();
    return direction;
}

QWidget *visibleToolTip()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.cbegin(), windows.cend(), [](QWidget *window) {
        return window->inherits("QTipLabel") && window->isVisible();
    });
    return found == windows.cend() ? nullptr : *found;
}

Qt::LayoutDirection errorBoxDirection(TForm *form)
{
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    QTimer::singleShot(0, [&direction] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            direction = box->layoutDirection();
            box->done(0);
        }
    });
    form->activateWindow();
    Application->ShowException(EDBEditError(TMaskEdit::invalidInputMessage()));
    return direction;
}

} // namespace

Q_DECLARE_METATYPE(MakeWindow)

void tst_ReadingDirection::everythingReadsInTheSystemDirection_data()
{
    QTest::addColumn<MakeWindow>("makeWindow");
    QTest::addColumn<QString>("language");
    QTest::addColumn<Qt::LayoutDirection>("expected");

    struct Window { const char *name; MakeWindow make; };
    const Window windows[] = {{"bare form", bareForm}, {"lesson window", lessonWindow}};
    for (const Window &window : windows) {
        QTest::addRow("%s, Russian, left to right", window.name) << window.make << "ru" << Qt::LeftToRight;
        QTest::addRow("%s, Hebrew, right to left", window.name) << window.make << "he" << Qt::RightToLeft;
    }
}

// The system's language is read once at start: each language runs in a
// process of its own with LC_ALL set for it.
void tst_ReadingDirection::everythingReadsInTheSystemDirection()
{
    QFETCH(MakeWindow, makeWindow);
    QFETCH(QString, language);
    QFETCH(Qt::LayoutDirection, expected);

    if (QLocale::languageToCode(QLocale::system().language()) != language)
        QSKIP("the system's language is another");
    const std::unique_ptr<TForm> form = makeWindow();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QList<TMaskEdit *> fields = form->findChildren<TMaskEdit *>();
    QVERIFY(!fields.isEmpty());

    QCOMPARE(form->layoutDirection(), expected);
    for (const TMaskEdit *field : fields)
        QCOMPARE(field->layoutDirection(), expected);
    QCOMPARE(menuDirection(fields.first()), expected);

    QToolTip::showText(form->mapToGlobal(QPoint(5, 5)), QStringLiteral("подсказка"), form.get());
    QWidget *tip = nullptr;
    QTRY_VERIFY((tip = visibleToolTip()));
    const Qt::LayoutDirection tipDirection = tip->layoutDirection();
    QToolTip::hideText();
    QCOMPARE(tipDirection, expected);

    QCOMPARE(errorBoxDirection(form.get()), expected);
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    installDesktopIntegration();
    tst_ReadingDirection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readingdirection.moc"
