#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Answers the modal error boxes the application shows while it lives: it
// polls for the active modal box, records what the learner would see, and
// presses OK. The box runs its own loop, so the polling timer fires inside it.
class ErrorBoxWatcher
{
public:
    struct Box
    {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        qsizetype buttonCount = 0;
        QWidget *mouseGrabber = nullptr;
        // The window the box stands over, centred on it.
        QWidget *owner = nullptr;
    };

    ErrorBoxWatcher()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(5);
    }

    const QList<Box> &boxes() const { return m_boxes; }

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_boxes.append({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                        box->buttons().size(), QWidget::mouseGrabber(), box->parentWidget()});
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->done(0);
    }

    QTimer m_timer;
    QList<Box> m_boxes;
};
