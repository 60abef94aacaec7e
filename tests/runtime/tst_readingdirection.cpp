/*
 * Opens a form holding a masked field, brings up its context menu, a tooltip and an exception's
 * message box in turn, and checks that all of them have the layout direction expected for the
 * system's language. Each popup's direction is copied while it is up, and the comparisons wait
 * until the end. The application object and the desktop integration are set up in main before the
 * test runs.
 */
#include "desktopintegration.h"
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

// Every piece of the window reads in one direction, the system's. (A masked
// field's positions run left to right all the same: tst_positionlayout.)
class tst_ReadingDirection : public QObject
{
    Q_OBJECT

private slots:
    void everythingReadsInTheSystemDirection_data();
    void everythingReadsInTheSystemDirection();
};

void tst_ReadingDirection::everythingReadsInTheSystemDirection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Qt::LayoutDirection>("expected");

    QTest::addRow("Russian, left to right") << "ru" << Qt::LeftToRight;
    QTest::addRow("Hebrew, right to left") << "he" << Qt::RightToLeft;
}

// The system's language is read once at start: each row runs in a process
// of its own with LC_ALL set for it.
void tst_ReadingDirection::everythingReadsInTheSystemDirection()
{
    QFETCH(QString, language);
    QFETCH(Qt::LayoutDirection, expected);

    // With LC_ALL set for Hebrew, the "he" row runs and the "ru" row is skipped; under a third
    // language both are skipped.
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
    // QTipLabel is private to Qt, so the tip is found by class name. The lambda gives null until a
    // visible one exists, which makes QTRY_VERIFY try again.
    QTRY_VERIFY((tip = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.cbegin(), windows.cend(), [](QWidget *window) {
            return window->inherits("QTipLabel") && window->isVisible();
        });
        return found == windows.cend() ? nullptr : *found;
    }()));
    const Qt::LayoutDirection tipDirection = tip->layoutDirection();
    QToolTip::hideText();

    // Neither row expects this value, so the last comparison fails if no message box was found.
    Qt::LayoutDirection boxDirection = Qt::LayoutDirectionAuto;
    // Queued before ShowException, because a modal box holds up the caller: the timer fires in the
    // box's own event loop, reads the direction and closes it.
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
    installDesktopIntegration();
    tst_ReadingDirection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readingdirection.moc"
