#pragma once

#include "app/PlumenerExport.h"

#include "platform/appkit/Image.h"

#include <QRectF>
#include <QString>
#include <QWidget>

// The cover picture of an e-book compile, scaled down to fit and centred; without a picture, a card in the
// proportions of a book cover (3 wide by 4 high) with a faint picture in its lower part and "No Cover" fitted
// to the space above.
class PLM_EXPORT PLMCoverImageView : public QWidget {
public:
    explicit PLMCoverImageView(QWidget* parent = nullptr);

    const platform::Image& image() const { return m_image; }
    void setImage(const platform::Image& image);
    // The face and text of the placeholder's title (chosen once, when the view is made).
    const QString& coverTitleFontFace() const { return m_coverTitleFontFace; }
    void setCoverTitleFontFace(const QString& face) { m_coverTitleFontFace = face; }
    const QString& coverTitle() const { return m_coverTitle; }
    void setCoverTitle(const QString& title) { m_coverTitle = title; }
    bool drawsDark() const;

    // The placeholder's parts for bounds: the card, the picture square, the title area and the title size.
    struct Placeholder {
        QRectF card;
        QRectF picture;
        QRectF titleArea;
        double titleSize = 0;
        QRectF title;
    };
    Placeholder placeholderForBounds(const QRectF& bounds) const;
    // The largest whole size (from 5 points up) at which the title fits strictly inside the area; 4 when even
    // 5 points does not fit.
    static double titleSizeForArea(const QString& title, const QString& face, QSizeF area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpTitleAttributes();

    platform::Image m_image;
    QString m_coverTitleFontFace;
    QString m_coverTitle;
};
