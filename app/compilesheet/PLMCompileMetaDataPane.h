#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class PLMCompileDraftHelper;
class PLMCompileMetaDataTable;
class PLMProjectPort;
class PLMOptionsController;
class QCheckBox;
class QPlainTextEdit;
class QVBoxLayout;

namespace platform {
class Popover;
class TableView;
} // namespace platform

// The compile window's metadata tab: a stack of sections (general, then by output type rich text, PDF,
// e-book, MultiMarkdown, Pandoc or the Fountain title page) whose fields edit the window's copy of the project
// compile options through the options controller, the contributor details and version popovers, and the two
// metadata tables with the MultiMarkdown block's colour-coded preview.
class PLM_EXPORT PLMCompileMetaDataPane {
public:
    // What the stack shows for an output type: the sections after the general one, the fields lined up with
    // the title field and whether the stack scrolls (the tables scroll inside themselves instead).
    struct Layout {
        QStringList sections;
        QStringList alignedFields;
        bool embedInScrollView = true;
    };
    static Layout layoutForType(quint64 type, bool pandoc);
    static bool isPandocEPubType(quint64 type) { return type == PLMCompileOutputType::PandocEPub; }

    PLMCompileMetaDataPane();
    ~PLMCompileMetaDataPane();
    PLMCompileMetaDataPane(const PLMCompileMetaDataPane&) = delete;
    PLMCompileMetaDataPane& operator=(const PLMCompileMetaDataPane&) = delete;

    // Builds every section inside the tab's page (once) and binds its fields to the controller's record.
    void buildViews(QWidget& page, PLMOptionsController& controller);
    // Rebuilds the stack for the output type (pandoc: the type writes Pandoc syntax) and refreshes the tables.
    void update(quint64 type, bool pandoc);
    // Puts the stack inside the scroll view (true) or straight into the tab (false).
    void setEmbedMetaDataInScrollView(bool embed);
    bool embedsMetaDataInScrollView() const;

    // The names of the views in the stack now, in order; the fields lined up with the title field.
    QStringList shownViewNames() const;
    const QStringList& alignedFieldNames() const { return m_alignedFields; }
    QWidget* section(const QString& name) const;
    QWidget* stackView() const { return m_stackView; }
    QScrollArea* scrollView() const { return m_scrollView; }
    QLineEdit* titleTextField() const { return m_titleTextField; }
    QLineEdit* abbreviatedTitleTextField() const { return m_abbreviatedTitleTextField; }
    QLineEdit* eBookUUIDTextField() const { return m_eBookUUIDTextField; }
    QWidget* eBookUUIDHolder() const { return m_eBookUUIDHolder; }
    QPushButton* eBookVersionButton() const { return m_eBookVersionButton; }
    PLMCompileMetaDataTable& mmdMetaDataTable() const { return *m_mmdTable; }
    PLMCompileMetaDataTable& fountainTitlePageTable() const { return *m_fountainTable; }

    // --- Contributor details --------------------------------------------------------------------------------

    // The role choices {"label", "code"} in the order shown.
    static QVariantList contributorRoles();
    // One row {"Name", "FileAs", "Role"} per author, then per contributor, from the options' details.
    static QVariantList contributorDetailsRows(const QVariantMap& options);
    // The details the rows give: rows of names in neither list, empty file-as and "default" roles are left out.
    static QVariantMap authorAndContributorDetailsFromRows(const QVariantList& rows, const QVariantMap& options);
    void showContributorDetailsPopover();
    void updateContributorDetailsTable();
    // Writes the details table's rows back into the options.
    void updateAuthorAndContributorDetails();
    QTableWidget* contributorDetailsTableView() const { return m_contributorDetailsTable; }

    // --- Popovers -------------------------------------------------------------------------------------------

    void showMetaDataTagsPopover();
    void showEpubVersionPopover();
    // The popover shown last by the pane (tests look at it).
    platform::Popover* lastShownPopover() const { return m_lastShownPopover; }

    // --- MultiMarkdown preview ------------------------------------------------------------------------------

    // The window's settings the preview compiles the block from.
    struct PreviewSettings {
        PLMProjectPort* project = nullptr;
        QVariantMap projectCompileOptions;
        QVariantMap formatCompileOptions;
        QVariantMap formatSettings;
        quint64 type = 0;
    };
    std::function<PreviewSettings()> previewSettings;
    // The block a compile would write from the settings with the rows, coloured by source, and the sources.
    static std::pair<QString, QList<std::pair<QString, QColor>>> mmdMetaDataPreview(
        const PreviewSettings& settings, int* sourceCount);
    void showMMDMetaDataPreview();
    QTextEdit* mmdMetaDataPreviewTextView() const { return m_mmdPreviewTextView; }
    QLabel* mmdMetaDataPreviewHelpLabel() const { return m_mmdPreviewHelpLabel; }
    // The explanatory text with its three marked stretches coloured by source (or none without colour coding).
    struct ColouredText {
        QString text;
        QList<std::pair<std::pair<qsizetype, qsizetype>, QColor>> colours; // (start, length), colour
    };
    static ColouredText mmdMetaDataPreviewHelpText(bool colorCoding);
    void setUpMMDMetaDataPreviewHelpLabelWithColorCoding(bool colorCoding);

private:
    QWidget* makeGeneralSection(PLMOptionsController& controller);
    QWidget* makeRichTextSection(PLMOptionsController& controller);
    QWidget* makePDFSection(PLMOptionsController& controller);
    QWidget* makeEBookSection(PLMOptionsController& controller);
    QWidget* makePandocSection(PLMOptionsController& controller);
    QWidget* makeTableSection(const QString& name, PLMCompileMetaDataTable& table, const char* title);
    QWidget* newSection(const QString& name);
    void bindTextView(QPlainTextEdit* view, const QString& key);
    void refreshTextViews();
    void followRecord();
    void showPopover(std::unique_ptr<platform::Popover>& popover, QWidget* content, QWidget* anchor);
    PLMOptionsRecordPointer record() const;

    PLMOptionsController* m_controller = nullptr;
    PLMOptionsRecord* m_followedRecord = nullptr;
    QPointer<QWidget> m_holder;
    QVBoxLayout* m_holderLayout = nullptr;
    QMargins m_holderMargins;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QWidget> m_stackView;
    QVBoxLayout* m_stackLayout = nullptr;
    std::vector<std::pair<QString, QPointer<QWidget>>> m_sections;
    QStringList m_alignedFields;
    bool m_pandocEPub = false;

    QPointer<QLineEdit> m_titleTextField;
    QPointer<QLineEdit> m_abbreviatedTitleTextField;
    QPointer<QLineEdit> m_eBookUUIDTextField;
    QPointer<QWidget> m_eBookUUIDHolder;
    QPointer<QPushButton> m_eBookVersionButton;
    QPointer<QWidget> m_pandocEPubOnlyHolder;
    std::vector<std::pair<QPointer<QPlainTextEdit>, QString>> m_textViews;
    std::unique_ptr<PLMCompileMetaDataTable> m_mmdTable;
    std::unique_ptr<PLMCompileMetaDataTable> m_fountainTable;

    // Popover contents (owned by their popover's window once shown, else by the pane).
    QPointer<QWidget> m_tagsHelpView;
    QPointer<QWidget> m_contributorDetailsView;
    QPointer<QWidget> m_versionView;
    QPointer<QWidget> m_mmdPreviewView;
    QPointer<QTableWidget> m_contributorDetailsTable;
    QPointer<QTextEdit> m_mmdPreviewTextView;
    QPointer<QLabel> m_mmdPreviewHelpLabel;
    QPointer<QPushButton> m_contributorDetailsButton;
    QPointer<QPushButton> m_tagsHelpButton;
    QPointer<QPushButton> m_mmdPreviewButton;
    bool m_fillingContributorDetails = false;
    std::unique_ptr<platform::Popover> m_tagsHelpPopover;
    std::unique_ptr<platform::Popover> m_contributorDetailsPopover;
    std::unique_ptr<platform::Popover> m_versionPopover;
    std::unique_ptr<platform::Popover> m_mmdPreviewPopover;
    platform::Popover* m_lastShownPopover = nullptr;
    // The context of the pane's connections: they end with the pane, before the views it built.
    QObject m_guard;
};
