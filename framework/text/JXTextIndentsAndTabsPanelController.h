#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXRegularExpressionOptions.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextTab.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <functional>
#include <optional>

class QDialog;
class QDoubleSpinBox;
class QTableWidget;

namespace platform {
class TextView;
}

// The one sheet in which the user sets, for the selected paragraphs of a rich-text view, the first-line, left
// and right indents, the default tab interval and the tab stops, shown in the units of the view's ruler
// (centimetres in a metric locale and inches otherwise while the view has none). Confirming applies them to
// the paragraphs and the typing attributes as one undo step, "Indent and Tab Settings". In a page view the
// positions are shown from the page's edge: the page's left margin is added to them while shown (the default
// tab interval, a distance, is not moved). Main thread.
class JX_EXPORT JXTextIndentsAndTabsPanelController : public QObject {
    Q_OBJECT
public:
    // A tab stop as the panel edits it: "Location" in points (panel coordinates) and "Type" (0 left, 1 centre,
    // 2 right, 3 decimal).
    struct TabStop {
        double location = 0;
        int type = 0;
        bool operator==(const TabStop&) const = default;
    };

    // A unit of the ruler: its name ("Inches", "Centimeters", "Points", "Picas"), the factor from points to
    // it, the stepper's step in points, the suffix and the most decimals shown.
    struct Units {
        QString name;
        double factor = 1;
        double increment = 1;
        QString suffix;
        int decimals = 0;
    };

    static JXTextIndentsAndTabsPanelController& sharedInstance();

    // Loads the values of the view's paragraph style and shows the sheet on the view's window; nothing for a
    // view without a window. A sheet still up ends first without applying.
    void orderFrontWithTextView(platform::TextView* textView);
    // The paragraph style of the typing attributes, else of the character at the selection's start.
    std::optional<platform::ParagraphStyle> currentParagraphStyle() const;
    // The tab stops as the text's tabs, less the offset.
    QList<platform::TextTab> textTabsFromTabStopsWithOffset(double offset) const;
    // A left tab stop one default tab interval (18 points when there is none) after the last one.
    void addTabStop();
    // The buttons' action: tag 1 applies, any other ends without applying.
    void closePanel(qint64 senderTag);
    // What ending the sheet does with its return code; the view is forgotten in any case.
    void sheetDidEnd(qint64 returnCode);

    double firstLineIndent() const { return m_firstLineIndent; }
    void setFirstLineIndent(double points);
    double leftIndent() const { return m_leftIndent; }
    void setLeftIndent(double points);
    double rightIndent() const { return m_rightIndent; }
    void setRightIndent(double points);
    double defaultTabInterval() const { return m_defaultTabInterval; }
    void setDefaultTabInterval(double points);
    const QList<TabStop>& tabStops() const { return m_tabStops; }
    // Keeps the stops sorted by location.
    void setTabStops(const QList<TabStop>& tabStops);
    double offset() const { return m_offset; }
    const Units& units() const { return m_units; }
    platform::TextView* textView() const { return m_textView; }

    // The sheet's window, its four value fields (first-line, left, right indent, tab interval) and the table.
    QDialog* window();
    QDoubleSpinBox* valueField(int index);
    QTableWidget* tabsTableView();

    // The units named by a ruler; unknown names give points shown without a unit.
    static Units unitsNamed(const QString& rulerUnits);
    // The units of the view's ruler; without one, centimetres in a metric locale, inches otherwise.
    static QString measurementUnitsForTextView(const platform::TextView* textView, const QLocale& locale = QLocale());
    // A length in points as the field shows it ("1.27 cm", "0.5 ins", "36 pt").
    static QString formatValue(double points, const Units& units, const QLocale& locale = QLocale());
    // The points a field's text stands for (the unit may be left out); nothing for text that is no number.
    static std::optional<double> parseValue(const QString& text, const Units& units, const QLocale& locale = QLocale());
    // Where a view's positions are shown from, in place of the page layout view's left margin (nullptr gives
    // it back).
    static void setPageOffsetProvider(std::function<double(const platform::TextView&)> provider);

private:
    JXTextIndentsAndTabsPanelController() = default;
    void loadWindow();
    void updateFields();
    void reloadTable();
    void sortTabStops();

    double m_firstLineIndent = 0;
    double m_leftIndent = 0;
    double m_rightIndent = 0;
    double m_defaultTabInterval = 36;
    double m_offset = 0;
    QList<TabStop> m_tabStops;
    Units m_units = unitsNamed(QString());
    QPointer<QDialog> m_window;
    QList<QPointer<QDoubleSpinBox>> m_fields;
    QPointer<QTableWidget> m_table;
    QPointer<platform::TextView> m_textView;
    bool m_reloading = false;
};
