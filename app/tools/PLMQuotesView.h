#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

// One quotation of the built-in list over the panel's picture, in light text centred on a 200-point band.
class PLM_EXPORT PLMQuotesView : public QWidget {
    Q_OBJECT
public:
    struct Quote {
        QString string; // the quotation, an empty line, its source
        QFont font;
    };

    static constexpr double TextWidth = 410;
    static constexpr double TextLeft = 166;
    static constexpr double BandHeight = 200;

    explicit PLMQuotesView(QWidget* parent = nullptr);

    // The 49 entries, in order: 11-point system type, the fourth 9-point.
    static QList<Quote> allQuotes();
    // Picks an entry at random (the last one may come again), measures it and redraws.
    void generateRandomQuote();
    const Quote& currentQuote() const { return m_currentQuote; }
    int currentQuoteIndex() const { return m_currentIndex; }
    double currentQuoteHeight() const { return m_currentQuoteHeight; }
    // Where the text is drawn, in the view's coordinates (top-left origin).
    QRectF textRect() const;
    // The height the text needs at the text width, the 10-point insets above and below included.
    static double heightOfQuote(const Quote& quote);
    void showQuoteAtIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Image m_picture;
    Quote m_currentQuote;
    int m_currentIndex = -1;
    double m_currentQuoteHeight = 0;
};
