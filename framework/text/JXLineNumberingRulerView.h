#pragma once

#include "framework/text/JXRulerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <optional>

namespace platform {
class TextStorage;
class TextView;
} // namespace platform

// A ruler beside a text view that numbers its lines: a line is a paragraph with content (empty paragraphs get
// no number) and every row of a text table counts as one line. It numbers every line or only every n-th,
// keeps itself just wide enough for the largest number, and follows the edits of its text view's storage:
// the line starts are recomputed once per edit, lazily, before the next drawing. It never shows markers.
class JX_EXPORT JXLineNumberingRulerView : public JXRulerView {
    Q_OBJECT
public:
    // A ruler for the scroll view whose client is the scroll view's document view when that is a text view.
    explicit JXLineNumberingRulerView(
        platform::ScrollView* scrollView, Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);
    ~JXLineNumberingRulerView() override;

    // The text view numbered; observes its storage's edits.
    platform::TextView* clientTextView() const { return m_textView; }
    void setClientTextView(platform::TextView* textView);

    // Settings; each setter redraws the whole ruler. Unset font and colour take the defaults.
    QFont numberFont() const;
    void setNumberFont(const std::optional<QFont>& font);
    QColor textColor() const;
    void setTextColor(const QColor& color);
    // The class's number colour: the secondary label colour.
    static QColor defaultTextColor();
    void setRulerBackgroundColor(const QColor& color);
    // 0 and 1 number every line; n draws n, 2n, 3n ...
    qsizetype lineNumberingInterval() const { return m_interval; }
    void setLineNumberingInterval(qsizetype interval);
    // The font and colour of the numbers.
    platform::Attributes textAttributes() const;

    // The start of every numbered line, ascending (computed on demand).
    const QList<qsizetype>& lineIndexes();
    void invalidateLineIndexes() { m_lineIndexes.reset(); }
    // Computes the line starts and adjusts the thickness when it differs by more than a point.
    void recalculateLinesIndexes();
    void updateLineNumbers();
    // The text from the table's start to the end of the row holding the line (a table row is one line);
    // {NotFound, 0} outside tables.
    static platform::Range tableRowRangeForLineStart_inText(qsizetype lineStart, const platform::TextStorage& text);
    // The width (height for a horizontal ruler) the largest number needs: at least 22 points.
    double requiredThickness();

    // The numbers drawn for the visible part of the text view: each with its label rectangle in the ruler.
    struct Label {
        qsizetype number = 0;
        QRectF rect;
    };
    QList<Label> visibleLabels();

    void drawRect(QPainter& painter, QRectF rect) override;
    void drawHashMarksAndLabelsInRect(QPainter& painter, QRectF rect);
    // The ruler keeps no markers.
    void setMarkers(const QList<platform::RulerMarker>& markers) override;
    void addMarker(const platform::RulerMarker& marker) override;

    void textStorageDidProcessEditing(const platform::Notification& notification);

private:
    std::optional<QFont> m_font;
    QColor m_textColor;
    qsizetype m_interval = 1;
    std::optional<QList<qsizetype>> m_lineIndexes;
    QPointer<platform::TextView> m_textView;
    platform::ObserverToken m_editingObservation;
};
