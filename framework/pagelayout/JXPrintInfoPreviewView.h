#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributedString.h"

#include <QMarginsF>
#include <QWidget>
#include <optional>

class JXPrintInfoPreviewView;

// What a page preview shows of each kind of page; pages are numbered from 1.
class JX_EXPORT JXPrintInfoPreviewViewDelegate {
public:
    virtual ~JXPrintInfoPreviewViewDelegate() = default;
    // 0 leaves the view blank.
    virtual quint64 numberOfPagesForPrintInfoPreviewView(JXPrintInfoPreviewView& view) = 0;
    virtual std::optional<platform::AttributedString> printInfoPreviewView_leftHeaderTextForPage(
        JXPrintInfoPreviewView& view, quint64 page)
        = 0;
    virtual std::optional<platform::AttributedString> printInfoPreviewView_centerHeaderTextForPage(
        JXPrintInfoPreviewView& view, quint64 page)
        = 0;
    virtual std::optional<platform::AttributedString> printInfoPreviewView_rightHeaderTextForPage(
        JXPrintInfoPreviewView& view, quint64 page)
        = 0;
    virtual std::optional<platform::AttributedString> printInfoPreviewView_leftFooterTextForPage(
        JXPrintInfoPreviewView& view, quint64 page)
        = 0;
    virtual std::optional<platform::AttributedString> printInfoPreviewView_centerFooterTextForPage(
        JXPrintInfoPreviewView& view, quint64 page)
        = 0;
    virtual std::optional<platform::AttributedString> printInfoPreviewView_rightFooterTextForPage(
        JXPrintInfoPreviewView& view, quint64 page)
        = 0;
    // A grey name of the page kind drawn inside the text area (empty: none).
    virtual QString printInfoPreviewView_descriptionForPage(JXPrintInfoPreviewView& view, quint64 page) = 0;
    // A verso page: the left and right margins change places.
    virtual bool printInfoPreviewView_pageShouldReverseMargins(JXPrintInfoPreviewView& view, quint64 page) = 0;
};

// A small picture of one printed page: the paper in its proportions with a soft shadow, the text area as a
// dashed outline, crop marks around the trim area, the page's header and footer texts, a grey description
// of the page kind and the paper's name. With two or more kinds of page, arrows at the left and right edges
// step between them. Coordinates are top-down; the view only lays out and draws what its delegate answers.
class JX_EXPORT JXPrintInfoPreviewView : public QWidget {
public:
    explicit JXPrintInfoPreviewView(QWidget* parent = nullptr);
    ~JXPrintInfoPreviewView() override;

    const platform::PrintInfo& printInfo() const { return m_printInfo; }
    void setPrintInfo(const platform::PrintInfo& printInfo);
    JXPrintInfoPreviewViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXPrintInfoPreviewViewDelegate* delegate) { m_delegate = delegate; }
    quint64 currentPage() const { return m_currentPage; }
    // A page of 0 or beyond the count becomes 1.
    void setCurrentPage(quint64 page);
    // From the paper's top edge to the top of the header texts (0 or less: centred in their band).
    double headerMargin() const { return m_headerMargin; }
    void setHeaderMargin(double margin);
    // From the paper's bottom edge to the bottom of the footer texts.
    double footerMargin() const { return m_footerMargin; }
    void setFooterMargin(double margin);
    bool drawsDividersForHeaders() const { return m_drawsDividersForHeaders; }
    void setDrawsDividersForHeaders(bool draws);
    bool drawsDividersForFooters() const { return m_drawsDividersForFooters; }
    void setDrawsDividersForFooters(bool draws);
    // The trim area's distance from each paper edge; any side above 0 turns crop marks on.
    QMarginsF trimInsets() const { return m_trimInsets; }
    void setTrimInsets(const QMarginsF& insets);
    bool leftButtonIsPressed() const { return m_leftButtonIsPressed; }
    void setLeftButtonIsPressed(bool pressed) { m_leftButtonIsPressed = pressed; }
    bool rightButtonIsPressed() const { return m_rightButtonIsPressed; }
    void setRightButtonIsPressed(bool pressed) { m_rightButtonIsPressed = pressed; }

    // The delegate's count (0 without one).
    quint64 pageCount() const;
    bool hasPrinterMarks() const;
    QRectF leftButtonRect() const;
    QRectF rightButtonRect() const;
    // The paper's name, or its size in inches (less the trim) when the name is empty, long or an identifier.
    QString paperLabel() const;

    // A copy whose every font is the same font at its size times scale (at least 1 point); runs without a
    // font take the user's font.
    static platform::AttributedString attributedString_withFontScaledBy(
        const platform::AttributedString& text, double scale);
    void drawPrintingMarksInPageRect_scale(QPainter& painter, const QRectF& pageRect, double scale) const;
    static void drawPrintMarkLineFromPoint_toPoint_lineWidth(QPainter& painter, QPointF from, QPointF to, double width);

    // Draws the view's picture for the dirty rectangle (paintEvent's work; tests draw into an image).
    void drawRect(QPainter& painter, const QRectF& dirtyRect);
    // Where the last drawing put the page and its text area (empty when nothing was drawn).
    QRectF lastPageRect() const { return m_lastPageRect; }
    QRectF lastTextAreaRect() const { return m_lastTextAreaRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool usesDarkAppearance() const;
    void drawButton(QPainter& painter, const QRectF& rect, bool left, bool pressed, bool usable, bool dark) const;

    platform::PrintInfo m_printInfo;
    JXPrintInfoPreviewViewDelegate* m_delegate = nullptr;
    quint64 m_currentPage = 1;
    double m_headerMargin = 0;
    double m_footerMargin = 0;
    bool m_drawsDividersForHeaders = false;
    bool m_drawsDividersForFooters = false;
    QMarginsF m_trimInsets;
    bool m_leftButtonIsPressed = false;
    bool m_rightButtonIsPressed = false;
    QRectF m_lastPageRect;
    QRectF m_lastTextAreaRect;
};
