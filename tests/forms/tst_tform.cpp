#include "tform.h"

#include <QTest>
#include <QWindow>

#include <memory>

class tst_TForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensWithTheDescribedOuterRectangle();
    void keepsWhereTheUserPutsIt_data();
    void keepsWhereTheUserPutsIt();

private:
    std::unique_ptr<TForm> m_form;
};

namespace {
const QRect described(192, 107, 544, 375);
}

void tst_TForm::init()
{
    m_form = std::make_unique<TForm>();
    m_form->setLeft(described.left());
    m_form->setTop(described.top());
    m_form->setWidth(described.width());
    m_form->setHeight(described.height());
    // The client area as drawn for another desktop's frame.
    m_form->resize(536, 348);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    if (m_form->windowHandle()->frameMargins().isNull())
        QSKIP("this platform tells no frame");
}

void tst_TForm::opensWithTheDescribedOuterRectangle()
{
    QTRY_COMPARE(m_form->frameGeometry(), described);
}

void tst_TForm::keepsWhereTheUserPutsIt_data()
{
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<QSize>("growBy");

    QTest::addRow("moved") << QPoint(40, 30) << QSize();
    QTest::addRow("resized") << QPoint() << QSize(30, 20);
    QTest::addRow("moved and resized") << QPoint(-50, 60) << QSize(-20, 40);
}

// The window system reports a geometry the program did not ask for, as
// after a drag of the frame; the form must not take the window back.
void tst_TForm::keepsWhereTheUserPutsIt()
{
    QFETCH(QPoint, moveBy);
    QFETCH(QSize, growBy);

    QTRY_COMPARE(m_form->frameGeometry(), described);
    const QRect userClient(m_form->geometry().topLeft() + moveBy, m_form->size() + growBy);
    m_form->windowHandle()->setGeometry(userClient);
    QTRY_COMPARE(m_form->geometry(), userClient);
    // Every event that once fitted the window comes again.
    m_form->hide();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_form.get(), &layoutRequest);
    QCoreApplication::processEvents();
    QCOMPARE(m_form->geometry(), userClient);
}

QTEST_MAIN(tst_TForm)

#include "tst_tform.moc"
