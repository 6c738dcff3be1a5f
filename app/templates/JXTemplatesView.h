#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXAccessibilityElementParent.h"
#include "framework/controls/JXProgressIndicator.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <limits>
#include <optional>
#include <vector>

class JXTemplatesView;

// Posted (object: the view) each time the view stores a selection.
inline const QString JXTemplatesViewSelectionDidChangeNotification
    = QStringLiteral("JXTemplatesViewSelectionDidChangeNotification");

class PLM_EXPORT JXTemplatesViewDataSource {
public:
    virtual ~JXTemplatesViewDataSource();
    virtual quint64 numberOfTemplatesInTemplatesView(JXTemplatesView& view) = 0;
    virtual QString templatesView_titleForTemplateAtIndex(JXTemplatesView& view, qint64 index) = 0;
    virtual QImage templatesView_imageForTemplateAtIndex(JXTemplatesView& view, qint64 index) = 0;
};

// Everything optional: the defaults do nothing (and answer that they did nothing).
class PLM_EXPORT JXTemplatesViewDelegate {
public:
    virtual ~JXTemplatesViewDelegate();
    virtual void templatesViewDidChangeSelection(JXTemplatesView&) { }
    virtual void templatesViewDidReceiveDoubleClick(JXTemplatesView&) { }
    // Return or keypad Enter on a selected template; false: not handled here, the key goes on.
    virtual bool templatesViewDidReceiveReturnKeyEvent(JXTemplatesView&) { return false; }
    // The menu to show instead of the view's own (which is given).
    virtual QMenu* contextualMenuForTemplatesView_menu(JXTemplatesView&, QMenu* menu) { return menu; }
};

// The grid of the template chooser: one 140 x 164 cell per template (icon, title beneath), one selection,
// arrow-key navigation, double click or Return to make a project, a spinner over one template while it is
// being made, and an accessible element per template. It knows nothing of templates: the data source tells
// it what to show and the delegate hears what the user does. Meant to sit in a QScrollArea, whose viewport
// gives it its width; its height follows the rows.
class PLM_EXPORT JXTemplatesView : public QWidget, public JXAccessibilityElementParent {
    Q_OBJECT
public:
    static constexpr double CellWidth = 140;
    static constexpr double CellHeight = 164;
    static constexpr double RowPitch = 180;
    static constexpr double TopMargin = 20;
    static constexpr double BottomMargin = 20;
    static constexpr double TitleHeight = 30;
    // The accessible element that stands for the area itself.
    static constexpr qint64 AreaElementIndex = std::numeric_limits<qint64>::max();

    explicit JXTemplatesView(QWidget* parent = nullptr);
    ~JXTemplatesView() override;

    void setDataSource(JXTemplatesViewDataSource* dataSource) { m_dataSource = dataSource; }
    JXTemplatesViewDataSource* dataSource() const { return m_dataSource; }
    void setDelegate(JXTemplatesViewDelegate* delegate) { m_delegate = delegate; }
    JXTemplatesViewDelegate* delegate() const { return m_delegate; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor& color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws);

    qint64 selectedTemplateIndex() const { return m_selectedTemplateIndex; }
    // Clamped to the templates (see the source); -1 keeps a valid selection.
    void setSelectedTemplateIndex(qint64 index);
    quint64 numberOfTemplates() const;
    quint64 numberOfTemplatesAcross() const { return m_numberOfTemplatesAcross; }

    // With it the view holds its size as its minimum (what a layout must give it).
    bool usesAutoLayout() const { return m_usesAutoLayout; }
    void setUsesAutoLayout(bool uses);
    std::optional<double> widthConstraint() const { return m_widthConstraint; }
    std::optional<double> heightConstraint() const { return m_heightConstraint; }

    // Drops a selection past the end (without notice), lays out again and redraws.
    void reloadData();
    // The layout pass.
    void tile();
    QRectF rectOfTemplateAtIndex(quint64 index) const;
    qint64 indexOfTemplateAtPoint(QPointF point) const;
    void scrollTemplateAtIndexToVisible(quint64 index);
    const QList<QRectF>& templateRects() const { return m_templateRects; }

    void startProgressIndicatorForTemplateAtIndex(quint64 index);
    void stopProgressIndicator();
    JXProgressIndicator* progressIndicator() const { return m_progressIndicator; }

    // The view's own context menu, handed to the delegate.
    QMenu* defaultMenu() const { return m_defaultMenu; }
    // What a context click at the point does before the menu shows: focus, selection; answers the menu.
    QMenu* menuForPoint(QPointF point);

    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

    // Accessibility answers for element i (AreaElementIndex: the area): one static text per template, then
    // the area as a group.
    int numberOfAccessibilityElements() const override { return int(numberOfTemplates()) + 1; }
    qint64 indexOfAccessibilityElementAtPosition(int position) const override;
    QString roleOfAccessibilityElementAtIndex(qint64 index) const override;
    qint64 indexOfAccessibilityElementAtPoint(QPoint point) const override;
    QPoint positionOfAccessibilityElementAtIndex(qint64 index) const override;
    QSize sizeOfAccessibilityElementAtIndex(qint64 index) const override;
    unsigned answeredAccessibilityQuestions() const override
    {
        return AnswersTitle | AnswersDescription | AnswersFocus;
    }
    QString titleOfAccessibilityElementAtIndex(qint64 index) const override;
    QString descriptionOfAccessibilityElementAtIndex(qint64 index) const override;
    QRectF rectOfAccessibilityElementAtIndex(qint64 index) const; // view coordinates
    bool isAccessibilityElementAtIndexFocusable(qint64 index) const override { return index != AreaElementIndex; }
    void focusAccessibilityElementAtIndex(qint64 index) override;
    bool isAccessibilityElementAtIndexSelectable(qint64 index) const override { return index != AreaElementIndex; }
    bool isAccessibilityElementAtIndexSelected(qint64 index) const override { return index == m_selectedTemplateIndex; }
    QString accessibilityLabelOfElementParent() const override { return accessibilityLabel(); }
    QString accessibilityLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor highlightColor() const;
    QWidget* scrollViewport() const;

    QColor m_backgroundColor = Qt::black;
    QColor m_selectionColor;
    QColor m_textColor;
    qint64 m_selectedTemplateIndex = -1;
    QList<QRectF> m_templateRects;
    QPointer<JXProgressIndicator> m_progressIndicator;
    QPointer<QWidget> m_progressBackground;
    JXTemplatesViewDataSource* m_dataSource = nullptr;
    JXTemplatesViewDelegate* m_delegate = nullptr;
    quint64 m_numberOfTemplatesAcross = 1;
    bool m_isTiling = false;
    bool m_drawsBackground = false;
    bool m_usesAutoLayout = false;
    std::optional<double> m_widthConstraint;
    std::optional<double> m_heightConstraint;
    QPointer<QWidget> m_watchedViewport;
    QMenu* m_defaultMenu = nullptr;
};
