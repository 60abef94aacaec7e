#include "contrast.h"
#include "desktopintegration.h"
#include "palettes.h"
#include "tapplication.h"
#include "tform1.h"
#include "windowfacts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

// How the lesson window looks: fonts, colours and how they follow the
// desktop's palette, icon, placement without a window manager, fields that
// read the same in either direction, and that no control cuts its text off
// in any phase, whatever font stands in for the one the window was drawn
// with and at whatever scale the screen asks for (QT_SCALE_FACTOR).
class tst_WindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlFonts_data();
    void controlFonts();
    void describedFontsOutliveAFontDatabaseRebuild();
    void windowLook();
    void coloursFollowTheDesktop_data();
    void coloursFollowTheDesktop();
    void footerFollowsAChangeInTwoSteps();
    void outerGeometry_data();
    void outerGeometry();
    void textsAreNeverClipped_data();
    void textsAreNeverClipped();
    void digitLabelMakesRoomForAWideLetter();
    void labelFitsItselfInAnyWindow();
    void fieldsReadTheSameInEitherDirection();

private:
    QWidget *control(const QString &name) const;
    void runLesson(const QString &number);

    std::unique_ptr<TForm1> m_form;
};

namespace {

const QColor navy(0, 0, 128);

QString textOf(const QWidget *control)
{
    if (auto label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto button = qobject_cast<const QPushButton *>(control))
        return button->text();
    return static_cast<const QLineEdit *>(control)->displayText();
}

// A control drawn as the given one is, with the given text, and 'room'
// pixels larger on every side. Its text stands where the control's does,
// moved by 'room' right and down, and may run on into the room after it: a
// label or field that ends its text area where the control's ends would cut
// the text off just the same. (Text runs left to right here.) For a field the caret stands after the text,
// where a field that is too narrow scrolls its text out of sight.
std::unique_ptr<QWidget> standIn(const QWidget *control, const QString &text, int room)
{
    const QMargins before(room, 0, 0, 0);
    std::unique_ptr<QWidget> copy;
    if (auto label = qobject_cast<const QLabel *>(control)) {
        auto copyLabel = std::make_unique<QLabel>(text);
        copyLabel->setAlignment(label->alignment());
        copyLabel->setContentsMargins(label->contentsMargins() + before);
        copy = std::move(copyLabel);
    } else if (qobject_cast<const QPushButton *>(control)) {
        copy = std::make_unique<QPushButton>(text);
    } else {
        auto field = static_cast<const QLineEdit *>(control);
        auto copyField = std::make_unique<QLineEdit>(text);
        copyField->setTextMargins(field->textMargins() + before);
        copyField->setAlignment(field->alignment());
        copyField->setCursorPosition(int(text.size()));
        copy = std::move(copyField);
    }
    copy->setFont(control->font());
    copy->setPalette(control->palette());
    copy->resize(control->size().grownBy(QMargins(room, room, room, room)));
    return copy;
}

// Where the control's text is drawn, in device pixels: what differs between
// the control drawn with its text and without.
QRect inkOf(const QWidget *control, int room)
{
    const QImage withText = standIn(control, textOf(control), room)->grab().toImage();
    const QImage without = standIn(control, QString(), room)->grab().toImage();
    QRect ink;
    for (int y = 0; y < withText.height(); ++y) {
        for (int x = 0; x < withText.width(); ++x) {
            if (withText.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The part of the control that its text may use without spoiling its frame.
QRect textAreaOf(const QWidget *control)
{
    QStyle *style = control->style();
    if (auto button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (auto field = qobject_cast<const QLineEdit *>(control)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        return style->subElementRect(QStyle::SE_LineEditContents, &option, field);
    }
    return control->rect();
}

QRect scaled(const QRect &rect, qreal ratio)
{
    return {QPoint(qRound(rect.left() * ratio), qRound(rect.top() * ratio)),
            QSize(qRound(rect.width() * ratio), qRound(rect.height() * ratio))};
}

// The text a field paints, cut to its ink, wherever in the field it stands.
QImage inkOf(QLineEdit *field)
{
    const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = QRect(QPoint(), image.size()).adjusted(3, 3, -3, -3);
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return image.copy(ink);
}

// How many palette changes a widget hears of while this lives.
class PaletteChanges : public QObject
{
public:
    explicit PaletteChanges(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

void tst_WindowLayout::init()
{
    m_form = std::make_unique<TForm1>(nullptr);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_WindowLayout::cleanup()
{
    m_form.reset();
    // The desktop's own palette again.
    wearAppearance({}, QPalette());
}

QWidget *tst_WindowLayout::control(const QString &name) const
{
    return m_form->findChild<QWidget *>(name);
}

void tst_WindowLayout::runLesson(const QString &number)
{
    m_form->inDigit->setText(number);
    m_form->step1Click();
    m_form->step2Click();
    // Shown controls and changed captions ask the form for room.
    QCoreApplication::sendPostedEvents();
}

void tst_WindowLayout::controlFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("characterHeight");
    QTest::addColumn<QColor>("textColour");

    const QString sans = QStringLiteral("MS Sans Serif");
    const QString mono = QStringLiteral("Courier New");
    // Buttons and fields keep the colours of their kind.
    const QColor ownColour;
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    for (const char *name : {"Label1", "Label3", "Label4", "Label5", "d3", "d2", "d1", "d0"})
        QTest::addRow("label %s", name) << name << sans << 19 << windowText;
    for (const char *name : {"step1", "step2", "renew"})
        QTest::addRow("button %s", name) << name << sans << 19 << ownColour;
    for (const char *name : {"inDigit", "tetr3", "tetr2", "tetr1", "tetr0", "end"})
        QTest::addRow("masked field %s", name) << name << mono << 19 << ownColour;
    QTest::addRow("footer in navy") << "Label2" << sans << 16 << navy;
    QTest::addRow("rule line Label6 in the window's font") << "Label6" << sans << 11 << windowText;
    QTest::addRow("rule line Label7 in the window's font") << "Label7" << sans << 11 << windowText;
}

void tst_WindowLayout::controlFonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, characterHeight);
    QFETCH(QColor, textColour);

    const QWidget *widget = control(name);
    // The described name stays the control's FontName, or the window's for
    // a control that takes the window's font.
    const QString ownName = widget->property("FontName").toString();
    QCOMPARE(ownName.isEmpty() ? m_form->FontName() : ownName, family);
    // The font names a family that is installed, so that it matches at once,
    // without a vain lookup and fontconfig's fallback lists.
    const QFontInfo shown(widget->font());
    QCOMPARE(shown.family(), widget->font().family());
    QCOMPARE(shown.pixelSize(), characterHeight);
    QVERIFY2(QFontDatabase::writingSystems(shown.family()).contains(QFontDatabase::Cyrillic), qPrintable(shown.family()));
    QCOMPARE(shown.fixedPitch(), family == QLatin1String("Courier New"));

    const QPalette::ColorRole role = widget->foregroundRole();
    const QColor expected = textColour.isValid() ? textColour : QApplication::palette(widget).color(role);
    QCOMPARE(widget->palette().color(QPalette::Active, role), expected);
    QCOMPARE(widget->palette().color(QPalette::Inactive, role), expected);
}

// Removing an application font makes Qt build its font database again; the
// described names must still be drawn with the same stand-ins afterwards.
void tst_WindowLayout::describedFontsOutliveAFontDatabaseRebuild()
{
    const QStringList names = {QStringLiteral("Label1"), QStringLiteral("inDigit"), QStringLiteral("Label6")};
    // A font resolved afresh, not the control's, which keeps its engines.
    const auto shownFamily = [this](const QString &name) {
        QFont font = control(name)->font();
        font.setFamilies(font.families());
        return QFontInfo(font).family();
    };
    QStringList shownBefore;
    for (const QString &name : names)
        shownBefore << shownFamily(name);

    const int font = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"));
    QVERIFY(font >= 0);
    QVERIFY(QFontDatabase::removeApplicationFont(font));

    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(shownFamily(names[i]), shownBefore[i]);
}

void tst_WindowLayout::windowLook()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Перевод шестнадцатеричных чисел в двоичные."));

    QTRY_VERIFY(!m_form->windowIcon().isNull());
    const QIcon icon = m_form->windowIcon();
    for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
        QVERIFY2(icon.availableSizes().contains(size), "the icon has its own picture at each size");
        const QImage picture = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                QVERIFY2(qAlpha(pixel) == 0 || qAlpha(pixel) == 255, "transparency is on or off");
                if (qAlpha(pixel) == 255)
                    colours.insert(pixel);
            }
        }
        QVERIFY2(colours.size() > 1 && colours.size() <= 16, qPrintable(QString::number(colours.size())));
    }

    // Each plugin costs memory; the pictures need none.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY2(!maps.readAll().contains("/imageformats/"), "the icon loaded an image-format plugin");
}

// Palettes as desktops give them: KDE's colour schemes have a window face
// and a button face of their own, and button text apart from window text.
void tst_WindowLayout::coloursFollowTheDesktop_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("highContrast");
    QTest::addColumn<bool>("beforeTheWindow");

    const auto scheme = [](QColor windowText, QColor buttonText, QColor window, QColor button) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::All, QPalette::WindowText, windowText);
        palette.setColor(QPalette::All, QPalette::ButtonText, buttonText);
        palette.setColor(QPalette::All, QPalette::Window, window);
        palette.setColor(QPalette::All, QPalette::Button, button);
        return palette;
    };
    const QPalette kdeLight = scheme(QColor(35, 38, 41), QColor(20, 20, 20), QColor(239, 240, 241), QColor(252, 252, 252));
    const QPalette kdeDark = scheme(QColor(252, 252, 252), QColor(230, 230, 230), QColor(42, 46, 50), QColor(49, 54, 59));
    const QPalette whiteOnBlack = scheme(Qt::white, Qt::white, Qt::black, Qt::black);
    QTest::addRow("KDE light, switched to") << kdeLight << false << false;
    QTest::addRow("KDE dark, switched to") << kdeDark << false << false;
    QTest::addRow("KDE dark, from the start") << kdeDark << false << true;
    QTest::addRow("white on black, high contrast") << whiteOnBlack << true << false;
}

// The form wears the button face and its labels their window text on it;
// the navy footer stays navy where navy reads, and else takes a lighter
// navy that does, and navy again when the desktop's palette comes back.
void tst_WindowLayout::coloursFollowTheDesktop()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, highContrast);
    QFETCH(bool, beforeTheWindow);

    const QPalette before = QApplication::palette();
    wearAppearance({.highContrast = highContrast}, desktop);
    // Where high contrast is asked, the program's own palette.
    const QPalette worn = QApplication::palette();
    if (beforeTheWindow) {
        m_form = std::make_unique<TForm1>(nullptr);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // A window hears of the application's palette through a posted event.
    QTRY_COMPARE(m_form->palette().color(m_form->backgroundRole()), worn.color(QPalette::Button));
    const double required = highContrast ? readableHighContrast : readableContrast;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor face = worn.color(group, QPalette::Button);
        QCOMPARE(m_form->palette().color(group, m_form->backgroundRole()), face);
        for (const TLabel *label : m_form->findChildren<TLabel *>()) {
            const QColor text = label->palette().color(group, label->foregroundRole());
            if (label != m_form->Label2)
                QCOMPARE(text, worn.color(group, QPalette::WindowText));
        }
        const QColor footer = m_form->Label2->palette().color(group, QPalette::WindowText);
        const QString shown = footer.name() + QLatin1String(" on ") + face.name();
        QVERIFY2(contrastRatio(footer, face) >= required, qPrintable(shown));
        if (contrastRatio(navy, face) >= required) {
            QCOMPARE(footer, navy);
        } else {
            QCOMPARE(footer.hslHue(), navy.hslHue());
            QVERIFY2(footer.lightness() > navy.lightness(), qPrintable(shown));
        }
    }
    // What is drawn: the face at a corner of the client area, nothing there.
    const QImage drawn = m_form->grab(QRect(0, 0, 2, 2)).toImage();
    QCOMPARE(drawn.pixelColor(0, 0), worn.color(QPalette::Active, QPalette::Button));

    wearAppearance({}, QPalette());
    QTRY_COMPARE(m_form->palette().color(QPalette::Window), before.color(QPalette::Button));
    QCOMPARE(m_form->Label2->palette().color(QPalette::Active, QPalette::WindowText), navy);
    QCOMPARE(m_form->Label1->palette().color(QPalette::Active, QPalette::WindowText),
             before.color(QPalette::WindowText));
}

// One change of the application's palette, high contrast to dark: the
// footer hears of it, and sets its own lighter navy once more.
void tst_WindowLayout::footerFollowsAChangeInTwoSteps()
{
    const QPalette desktop = QApplication::palette();
    wearAppearance({.dark = true, .highContrast = true}, desktop);
    QTRY_COMPARE(m_form->palette().color(QPalette::Window), QColor(Qt::black));
    QCoreApplication::sendPostedEvents();

    const PaletteChanges footer(m_form->Label2);
    wearAppearance({.dark = true}, desktop);
    const QColor dark = QApplication::palette().color(QPalette::Button);
    QTRY_COMPARE(m_form->palette().color(QPalette::Window), dark);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(footer.count, 2);
}

void tst_WindowLayout::outerGeometry_data()
{
    QTest::addColumn<bool>("frameTold");
    QTest::addColumn<QRect>("screen"); // none: one that holds the window
    QTest::addColumn<QRect>("expected");

    // As offscreen-small-screen*.json and offscreen-tiny-screen-without-frame.json have them.
    const QRect small(0, 0, 640, 400);
    const QRect tiny(0, 0, 500, 300);
    QTest::addRow("frame told: the outer size as described") << true << QRect() << describedOuterRectangle;
    QTest::addRow("no frame told: the described client area") << false << QRect() << QRect(192, 107, 536, 348);
    // The described outer rectangle, moved just enough.
    QTest::addRow("frame told, small screen: moved onto it")
        << true << small << QRect(QPoint(96, 25), describedOuterRectangle.size());
    QTest::addRow("no frame told, small screen: moved onto it") << false << small << QRect(96, 25, 536, 348);
    QTest::addRow("no frame told, screen smaller than the window: cut to it") << false << tiny << tiny;
}

// Qt's offscreen screen has a frame of its own unless its configuration
// turns it off, and is as large as its configuration says; each row runs
// where it applies. Where a frame is told the expected rectangle is the
// outer one, else the client area's.
void tst_WindowLayout::outerGeometry()
{
    QFETCH(bool, frameTold);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);

    const QMargins frame = m_form->windowHandle()->frameMargins();
    if (frame.isNull() == frameTold)
        QSKIP(frameTold ? "no frame here" : "a frame here");
    const QRect available = m_form->screen()->availableGeometry();
    if (screen.isNull() ? !available.contains(describedOuterRectangle) : available != screen)
        QSKIP("another screen here");
    if (frameTold)
        QTRY_COMPARE(m_form->frameGeometry(), expected);
    else
        QCOMPARE(m_form->geometry(), expected);
    // Cut to the screen, the window holds only some of its controls.
    if (expected == screen)
        return;

    runLesson(QStringLiteral("1A2F"));
    for (const QWidget *widget : m_form->findChildren<QWidget *>())
        QVERIFY2(m_form->rect().contains(widget->geometry()), qPrintable(widget->objectName()));
}

void tst_WindowLayout::textsAreNeverClipped_data()
{
    QTest::addColumn<QString>("number");

    QTest::addRow("digits and letters of the table") << "1A2F";
    QTest::addRow("wide letters, Latin and Cyrillic") << "WЖШЩ";
    QTest::addRow("blank positions") << "    ";
}

void tst_WindowLayout::textsAreNeverClipped()
{
    QFETCH(QString, number);

    runLesson(number);
    const qreal ratio = m_form->devicePixelRatio();
    const QString requestedScale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QCOMPARE(ratio, requestedScale.toDouble());

    constexpr int room = 20;
    for (const QWidget *widget : m_form->findChildren<QWidget *>()) {
        if (textOf(widget).trimmed().isEmpty())
            continue;
        const QRect ink = inkOf(widget, 0);
        const QRect whole = inkOf(widget, room).translated(-scaled(QRect(room, room, 0, 0), ratio).topLeft());
        const QString where = widget->objectName() + QLatin1String(": ") + describe(ink);
        QVERIFY2(ink == whole, qPrintable(where + QLatin1String(" of ") + describe(whole)));
        QVERIFY2(scaled(textAreaOf(widget), ratio).contains(ink), qPrintable(where));
    }
}

void tst_WindowLayout::digitLabelMakesRoomForAWideLetter()
{
    const QRect designed = m_form->d3->geometry();
    runLesson(QStringLiteral("ЖAAA"));
    QCOMPARE(m_form->d3->pos(), designed.topLeft());
    QCOMPARE(m_form->d3->height(), designed.height());
    QVERIFY2(m_form->d3->width() > designed.width(), qPrintable(describe(m_form->d3->geometry())));

    m_form->renewClick();
    runLesson(QStringLiteral("1AAA"));
    QCOMPARE(m_form->d3->geometry(), designed);
}

// A label keeps its caption whole by itself, not through the lesson's form.
void tst_WindowLayout::labelFitsItselfInAnyWindow()
{
    QWidget window;
    TLabel label(&window);
    label.setFontName(QStringLiteral("MS Sans Serif"));
    label.setFontHeight(-19);
    const QRect designed(0, 0, 10, 24);
    label.setGeometry(designed);
    label.setCaption(QStringLiteral("1"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label.geometry(), designed);

    label.setCaption(QStringLiteral("Ж"));
    QVERIFY2(label.width() > designed.width(), qPrintable(describe(label.geometry())));
    label.setCaption(QStringLiteral("1"));
    QCOMPARE(label.geometry(), designed);
}

// A number reads left to right in every language: a right-to-left window
// may move a field's content as a whole, but paints it the same.
void tst_WindowLayout::fieldsReadTheSameInEitherDirection()
{
    runLesson(QStringLiteral("1A2F"));
    const QList<TMaskEdit *> fields = m_form->findChildren<TMaskEdit *>();
    QList<QImage> before;
    for (TMaskEdit *field : fields)
        before.append(inkOf(field));

    const Qt::LayoutDirection direction = m_form->layoutDirection();
    m_form->setLayoutDirection(direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QVERIFY2(!before.at(i).isNull(), qPrintable(fields.at(i)->objectName()));
        QVERIFY2(inkOf(fields.at(i)) == before.at(i), qPrintable(fields.at(i)->objectName()));
    }
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    installDesktopIntegration();
    tst_WindowLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowlayout.moc"
