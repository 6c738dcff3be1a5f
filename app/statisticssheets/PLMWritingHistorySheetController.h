#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMStatisticsProjectPort.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "app/statistics/PLMWritingHistoryCSV.h"
#include "app/statistics/PLMWritingHistoryRows.h"
#include "platform/foundation/IndexSet.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QWidget;

// The writing history sheet: the words or characters written per day, in the draft, elsewhere and in all,
// under month headings with the month's days, averages and extremes, and its export as comma-separated text.
//
// One per project, made on first use and kept; every opening rebuilds the rows. Main thread only.
class PLM_EXPORT PLMWritingHistorySheetController final : public QObject {
public:
    explicit PLMWritingHistorySheetController(PLMStatisticsProjectPort& project);
    ~PLMWritingHistorySheetController() override;

    QDialog* window();
    // Brings the history up to date and shows the sheet on the project's window.
    void orderFront();
    void prepareForSheet();
    void updateWritingHistory();
    void updateHistoryTypeWithCharacters_calendarType(bool characters, qint64 calendarType);
    void closeSheet();
    // The rows the table shows, in its order.
    QList<QVariantMap> shownRows() const;
    const PLMWritingHistoryRows& rows() const { return m_rows; }
    bool usesCharacters() const { return m_usesCharacters; }
    qint64 calendarType() const { return m_calendarType; }
    void setSortDescending(bool descending);
    QString totalCountLabelText() const;
    QPushButton* exportButton() const { return m_exportButton; }
    QTableView* tableView() const;

    // --- Export
    PLMWritingHistoryExportOptions exportOptions() const;
    void setExportOptions(const PLMWritingHistoryExportOptions& options);
    // Asks where, then writes; a failed write shows an alert.
    void exportHistory();
    bool exportCSVForDaysToURL_tagNames(const QString& path, const QStringList& tags, QString* error = nullptr);
    bool exportCSVForMonthsToURL_tagNames(const QString& path, const QStringList& tags, QString* error = nullptr);

private:
    void windowDidLoad();
    QWidget* makeExportAccessoryView();
    void fillTable();
    // Wide enough that every column shows its title and its cells whole, without a horizontal scroll bar.
    void widenToFitColumns();
    bool finishExport(const QString& text, const QString& path, const QStringList& tags, QString* error);

    PLMStatisticsProjectPort& m_project;
    PLMWritingHistoryRows m_rows;
    bool m_usesCharacters = false;
    qint64 m_calendarType = 0;
    bool m_descending = true;
    PLMWritingHistoryExportOptions m_exportOptions;

    // Owned; a child of the project window it shows on, so it goes with that window when the window goes first.
    QPointer<QDialog> m_window;
    QPointer<QTableView> m_tableView;
    QPointer<QStandardItemModel> m_model;
    QPointer<QComboBox> m_countTypePopUp;
    QPointer<QComboBox> m_calendarTypePopUp;
    QPointer<QPushButton> m_exportButton;
    QPointer<QLabel> m_totalCountLabel;
    QPointer<QLabel> m_averagesLabel;
};
