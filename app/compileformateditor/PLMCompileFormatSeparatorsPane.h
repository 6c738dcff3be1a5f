#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformateditor/PLMCompileFormatEditorPane.h"
#include "app/compileformateditor/PLMSeparatorsTableView.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class PLMCompileFormatPaneHost;
class PLMOptionsController;
class QComboBox;
class QPushButton;
class QWidget;

// The "Separators" pane: what the compile puts between sections. The default settings for folders and for
// text items are listed above the section layouts, each of which uses the defaults or settings of its own;
// the settings of the row selected in either table are edited beside them.
class PLM_EXPORT PLMCompileFormatSeparatorsPane : public PLMCompileFormatEditorPane {
public:
    enum SettingsTab { DefaultSettingsTab = 0, SectionLayoutSettingsTab = 1 };

    explicit PLMCompileFormatSeparatorsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatSeparatorsPane() override;

    QString identifier() const override { return QStringLiteral("SEPARATORS"); }
    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void fileTypeDidChange() override;
    void paneDidShow() override;

    void insertSectionLayoutForSeparators();
    void deleteSectionLayoutForSeparators();
    void doubleClickSectionSeparatorsTable(int row);
    void tableViewDidBecomeFirstResponder(PLMSeparatorsTableView& table);
    void showDefaultSeparatorsHelpPopover();
    void showSectionSeparatorsHelpPopover();

    PLMSeparatorsTableView* defaultSeparatorsTableView() const { return m_defaultTable; }
    PLMSeparatorsTableView* sectionSeparatorsTableView() const { return m_layoutTable; }
    QStackedWidget* separatorsTabView() const { return m_tabView; }
    QWidget* separatorsFontChoosingView() const { return m_fontView; }
    // The type pop-ups: before, between and after, of the default tab or of the layout tab.
    QComboBox* separatorTypePopUp(SettingsTab tab, int which) const;
    // The page-break item's title for the shown output type.
    QString pageBreakItemTitle() const;

private:
    QVariantList sectionLayouts() const;
    void reloadLayoutRows();
    // A drag in the layout table: the rows go before the row (the layouts pane shows the same order).
    void moveSectionLayouts(const QList<int>& rows, int beforeRow);
    void showSelectedDefaultsInRecord();
    void showSelectedLayoutInRecord();
    void updateNoLayoutsState();
    std::unique_ptr<QWidget> makeSettingsTab(PLMOptionsController& controller, bool layoutTab, QComboBox** popUps);
    void updatePageBreakTitles();
    void chooseSeparatorsFont();

    PLMCompileFormatPaneHost& m_editor;
    PLMOptionsRecordPointer m_defaultRecord;
    PLMOptionsRecordPointer m_layoutRecord;
    std::unique_ptr<PLMOptionsController> m_defaultController;
    std::unique_ptr<PLMOptionsController> m_layoutController;
    bool m_showingRecord = false;
    bool m_reloading = false;
    QPointer<PLMSeparatorsTableView> m_defaultTable;
    QPointer<PLMSeparatorsTableView> m_layoutTable;
    QPointer<QStackedWidget> m_tabView;
    QPointer<QWidget> m_fontView;
    QPointer<QPushButton> m_fontButton;
    QComboBox* m_defaultPopUps[3] = {};
    QComboBox* m_layoutPopUps[3] = {};
    // Bring the enabled state of the custom texts in line with their pop-ups after a row is shown.
    std::vector<std::function<void()>> m_enablers;
};
