#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

#include <cstdio>

// Another program's window that offers its text to drag: press on it and
// move the pointer away. While dragging it prints "over copy" or "over
// ignore" each time the target under the pointer answers otherwise than
// before; after each drag it prints "copied" or "ignored", as the drop
// target answered.
class DragSource : public QLabel
{
public:
    explicit DragSource(const QString &text) : QLabel(text) { setAlignment(Qt::AlignCenter); }

protected:
    void mousePressEvent(QMouseEvent *event) override { m_pressedAt = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const bool dragging = (event->buttons() & Qt::LeftButton)
            && (event->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
        if (!dragging)
            return;
        auto *drag = new QDrag(this);
        auto *offered = new QMimeData;
        offered->setText(text());
        drag->setMimeData(offered);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction answer) {
            std::printf("over %s\n", answer == Qt::CopyAction ? "copy" : "ignore");
            std::fflush(stdout);
        });
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("%s\n", action == Qt::CopyAction ? "copied" : "ignored");
        std::fflush(stdout);
    }

private:
    QPoint m_pressedAt;
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    DragSource source(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("12"));
    source.setWindowTitle(QStringLiteral("drag source"));
    source.resize(160, 80);
    source.show();
    return application.exec();
}
