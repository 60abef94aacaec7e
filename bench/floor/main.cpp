// The floor the startup benchmark measures against: what a minimal Qt
// Widgets window of the same size, with a label, a field and a button, costs.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(536, 348);
    QLabel label(QStringLiteral("Label"), &window);
    label.setGeometry(8, 24, 331, 24);
    QLineEdit field(QStringLiteral("FFFF"), &window);
    field.setGeometry(136, 48, 50, 29);
    QPushButton button(QStringLiteral("Button"), &window);
    button.setGeometry(368, 64, 121, 25);
    window.show();
    return application.exec();
}
