#pragma once

#include "fonts.h"

#include <QLabel>

#include <array>

// A static text; its caption is the label's text. The label keeps its
// caption whole in the box the description gives it (see textfit.h): it
// fits the text when it is shown and when its caption changes while shown,
// so a hidden label costs no text measuring. A screen reader is told when
// the caption changes; a caption drawn only of underscores is a rule across
// the window, which a screen reader calls a separator and does not read.
// A text colour of the label's own (the description makes the footer navy)
// is shown where it reaches the contrast texts need against the face under
// the label; where not, the label shows the nearest colour of the same hue
// that does, and the fixed colour again once the face lets it read.
class TLabel : public QLabel, public DescribedFontProperties<TLabel>
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(QString FontCharset READ FontCharset WRITE setFontCharset)

public:
    explicit TLabel(QWidget *parent = nullptr) : QLabel(parent) { }

    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    bool isRule() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitText();
    void announceTextChange(const QString &before);
    void keepTextColourReadable();

    int m_designedWidth = -1;
    // By colour group: the text colour the label's own palette fixes, and
    // the one shown for it.
    std::array<QColor, QPalette::NColorGroups> m_fixedText;
    std::array<QColor, QPalette::NColorGroups> m_shownText;
    bool m_keepingReadable = false;
    // Whether the text has been on screen since the label was last shown.
    bool m_textPainted = false;
};
