// The plain-Qt twin the start-up benchmark measures against: the lesson
// window's own description built from Qt's widgets, with the same fonts and
// the same place and size, and no behaviour. What the program costs beyond
// it is what the class library costs.
#include "fonts.h"
#include "ui_tform1twin.h"

#include <QApplication>

namespace {

void applyDescribedFont(QWidget *widget)
{
    DescribedFont font;
    font.setName(widget->property("FontName").toString());
    font.setHeight(widget->property("FontHeight").toInt());
    font.setCharset(widget->property("FontCharset").toString());
    font.applyTo(widget);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installFontSubstitutes();
    QWidget window;
    Ui::TForm1 description;
    description.setupUi(&window);
    applyDescribedFont(&window);
    for (QWidget *control : window.findChildren<QWidget *>())
        applyDescribedFont(control);
    window.move(window.property("Left").toInt(), window.property("Top").toInt());
    window.show();
    return application.exec();
}
