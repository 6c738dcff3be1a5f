#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMStatisticsProjectPort.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "app/statistics/PLMStatisticsFigures.h"
#include "platform/foundation/IndexSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QObject>
#include <QPointer>

#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QWidget;

// The project statistics sheet: words, characters, paragraphs, sentences, documents, paperback and printed
// pages and reading time of the draft and of the selection, counted fast from the items' texts or as
// compiled, with word frequency tables and a list of words to leave out of them.
//
// One per project, made on first use and kept; every opening counts again. Main thread only.
class PLM_EXPORT PLMProjectStatisticsSheetController final : public QObject {
public:
    static inline const QString autosaveName = QStringLiteral("projectStatsSheet");
    // Above this many draft words the sheet counts fast, whatever was chosen last.
    static constexpr qint64 fastStatisticsThreshold = 200000;
    // Above this many words printed pages are not laid out.
    static constexpr qint64 printedPagesLimit = 349999;

    explicit PLMProjectStatisticsSheetController(PLMStatisticsProjectPort& project);
    ~PLMProjectStatisticsSheetController() override;

    QDialog* window();
    // Shows the sheet on the project's window and counts.
    void orderFront();
    void didBeginSheet();
    void reloadStatistics();
    void reloadStatisticsWithoutPrintedCounts();
    void reloadAllStatistics();
    void closeSheet();
    bool useFastStatistics();
    PLMBinderDocumentList selectionDocuments() const;
    // The frequency tables are made only while shown.
    void setDraftWordFrequencyVisible(bool visible);
    void setSelectionWordFrequencyVisible(bool visible);
    void copy();

    // --- Results of the last count
    const PLMStatisticsTotals& draftTotals() const { return m_draftTotals; }
    const PLMStatisticsTotals& selectionTotals() const { return m_selectionTotals; }
    const QString& compiledText() const { return m_compiledText; }
    const QString& selectedText() const { return m_selectedText; }
    qint64 draftPrintedPages() const { return m_draftPrintedPages; }
    const QList<PLMWordFrequencyRow>& draftWordFrequencyArray() const { return m_draftFrequencies; }
    const QList<PLMWordFrequencyRow>& selectionWordFrequencyArray() const { return m_selectionFrequencies; }
    // The text a figure field shows ("draftWordsField", "selectionReadingTimeField" ...).
    QString fieldText(const QString& name) const;

    // --- Options
    bool countsFast() const;
    void setCountsFast(bool fast);
    QCheckBox* currentCompileGroupOnlyButton() const { return m_currentCompileGroupOnlyButton; }
    QCheckBox* countDraftFootnotesButton() const { return m_countDraftFootnotesButton; }
    QCheckBox* includeSubdocsButton() const { return m_includeSubdocsButton; }
    QCheckBox* excludeAnnotationsButton() const { return m_excludeAnnotationsButton; }
    QCheckBox* excludeFootnotesButton() const { return m_excludeFootnotesButton; }
    QComboBox* optionsMatrix() const { return m_optionsMatrix; }
    qint64 wordsOrCharsPerPaperbackPage() const { return m_wordsOrCharsPerPaperbackPage; }
    void setWordsOrCharsPerPaperbackPage(qint64 size);
    QVariantMap optionsDictionary() const;

    // The shared list of words the frequency tables leave out (one a line).
    static QString ignoreListPath();
    void showWordFrequencyIgnoreList();

private:
    void windowDidLoad();
    void applySavedOptions();
    void fillFields(
        const QString& prefix, const PLMStatisticsTotals& totals, const QString& printedPages, bool printedEnabled);
    void updateFrequencyTable(bool draft);
    // Shows or hides the draft's or the selection's word frequency table, its toggle following.
    void setWordFrequencyVisible(bool draft, bool visible);
    QSet<QString> wordsToIgnore() const;
    PLMBinderDocumentList draftList();

    PLMStatisticsProjectPort& m_project;
    qint64 m_wordsOrCharsPerPaperbackPage = 350;
    PLMStatisticsTotals m_draftTotals;
    PLMStatisticsTotals m_selectionTotals;
    QString m_compiledText;
    QString m_selectedText;
    qint64 m_draftPrintedPages = 0;
    QList<PLMWordFrequencyRow> m_draftFrequencies;
    QList<PLMWordFrequencyRow> m_selectionFrequencies;
    bool m_draftFrequenciesMade = false;
    bool m_selectionFrequenciesMade = false;
    bool m_optionsChanged = false;

    // Owned; a child of the project window it shows on, so it goes with that window when the window goes first.
    QPointer<QDialog> m_window;
    QPointer<QTabWidget> m_tabView;
    QPointer<QComboBox> m_statisticsTypePopup;
    QPointer<QCheckBox> m_currentCompileGroupOnlyButton;
    QPointer<QCheckBox> m_countDraftFootnotesButton;
    QPointer<QComboBox> m_optionsMatrix;
    QPointer<QCheckBox> m_includeSubdocsButton;
    QPointer<QCheckBox> m_excludeAnnotationsButton;
    QPointer<QCheckBox> m_excludeFootnotesButton;
    QPointer<QLineEdit> m_wordsOrCharsPerPaperbackPageTextField;
    QPointer<QComboBox> m_paperbackPageUnitsPopUpButton;
    QPointer<QPushButton> m_draftFrequencyToggleButton;
    QPointer<QPushButton> m_selectionFrequencyToggleButton;
    QPointer<QTableView> m_draftFrequencyTable;
    QPointer<QTableView> m_selectionFrequencyTable;
    QPointer<QStandardItemModel> m_draftWordFreqController;
    QPointer<QStandardItemModel> m_selectionWordFreqController;
    QHash<QString, QPointer<QLabel>> m_fields;
};
