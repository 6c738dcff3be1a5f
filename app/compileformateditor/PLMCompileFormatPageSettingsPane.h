#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"
#include "app/controls/PLMPageLayoutPreviewPages.h"
#include "framework/pagelayout/JXPrintInfoPreviewView.h"
#include "platform/appkit/PrintInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The "Page Settings" pane: paper, margins, headers and footers of print, PDF and the paged rich-text outputs,
// with a preview of the header and footer of each kind of page.
class PLM_EXPORT PLMCompileFormatPageSettingsPane : public PLMCompileFormatOptionsPane,
                                                    public PLMPageLayoutPreviewPages {
public:
    explicit PLMCompileFormatPageSettingsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatPageSettingsPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void paneWasListed() override
    {
        updateTabsForFileType();
        updateAvailableHeaderFooterSettings();
    }
    void fileTypeDidChange() override { updateTabsForFileType(); }
    void commitEditing() override;

    // The word after every length shown in the units: "cm", the inch sign, "p" or "pt".
    static QString unitWord(qint64 units);
    // A number in the user's locale with at most the given decimals, trailing zeros left out.
    static QString localizedNumber(double value, int maximumDecimals);
    // A margin as typed: the number in the user's locale (or with a point), with or without the unit word.
    static std::optional<double> parseLength(const QString& text, qint64 units);
    static QString marginsDescription(const QVariantMap& options);
    // The paper's name when it is a short one, else its size in the margin units.
    static QString pageSizeDescription(const QVariantMap& options);
    // The four page margins and the header and footer margins converted so that each keeps its length.
    static void convertMargins(QVariantMap& options, qint64 fromUnits, qint64 toUnits);
    // The six texts of each row under the keys of its kind of page.
    static void commitHeaderAndFooterSettingsToFormatCompileOptions_allHeaderFooterList(
        QVariantMap& options, const QVariantList& rows);

    void setUpHeaderAndFooterBindings();
    void updateAvailableHeaderFooterSettings();
    const QVariantList& allHeaderFooterList() const { return m_allRows; }
    QVariantList currentHeaderFooterList() const;
    void updateMarginUnits();
    void changeMarginUnits(qint64 units);
    void updatePageSizeDescription();
    void updateMarginsDescription();
    QString shownPageSizeDescription() const;
    QString shownMarginsDescription() const;
    // Runs the page layout panel on a copy of the format's page setup (tests replace the panel).
    void runPageLayout();
    std::function<std::optional<platform::PrintInfo>(const platform::PrintInfo&, QWidget*)> pageLayoutPanel;
    void showPageLayoutPreviewPopover();
    JXPrintInfoPreviewView* printInfoPreviewView() const { return m_preview; }
    QTableWidget* headerAndFooterTableView() const { return m_table; }
    // The margins popover: the six margin fields (Inside and Outside for facing pages); those of header and
    // footer only where they are used (print, PDF, the program's own DOCX).
    void showMarginsPopover();
    QWidget* marginsPopoverView() const;
    QLineEdit* marginField(const QString& key) const;
    bool usesHeaderAndFooterMargins() const;
    QTabWidget* headerAndFooterTabView() const { return m_tabs; }

private:
    void reloadRows();
    void updateTabsForFileType();
    void refreshMarginFields();
    void updateMarginLabels();

    QVariantList m_allRows;
    QList<int> m_currentRows; // indexes into m_allRows
    QPointer<QTableWidget> m_table;
    QPointer<QTabWidget> m_tabs;
    QPointer<QWidget> m_optionsTab;
    QPointer<QWidget> m_fdxTab;
    QPointer<QLabel> m_pageSize;
    QPointer<QLabel> m_margins;
    QPointer<QLabel> m_leftLabel;
    QPointer<QLabel> m_rightLabel;
    std::unique_ptr<QWidget> m_marginsView; // until the popover takes it
    QPointer<QWidget> m_marginsContent;
    std::map<QString, QPointer<QLineEdit>> m_marginFields;
    QList<QPointer<QWidget>> m_headerFooterMarginViews;
    std::unique_ptr<QWidget> m_previewHolder;
    QPointer<JXPrintInfoPreviewView> m_preview;
    qint64 m_shownUnits = 1;
    bool m_reloading = false;
};
