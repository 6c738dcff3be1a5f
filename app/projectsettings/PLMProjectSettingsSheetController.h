#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectSettingsSheetPort.h"

#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class PLMBackgroundImagesPane;
class PLMBackupPane;
class PLMCustomMetaDataPane;
class PLMLabelAndStatusPane;
class PLMProjectPort;
class PLMProjectSettingsPane;
class PLMSpecialFoldersPane;
class PLMSectionTypesViewController;
class QDialog;
class QListWidget;
class QPushButton;

namespace platform {
class DateFormatter;
class Popover;
class TabView;
} // namespace platform

// The project settings sheet, in which the author edits the project's lists and settings: section types,
// labels, statuses, custom metadata, the project's formatting, the auto-complete list, special folders,
// background images and backups, one pane each, chosen in the list on its left. Every pane edits copies:
// nothing reaches the project until OK, which writes the panes back in a fixed order and marks the project
// changed; Cancel drops every edit. The project document makes one sheet on first use and keeps it; every
// opening fills the panes again. Escape closes an open popover of the sheet before it cancels the sheet.
class PLM_EXPORT PLMProjectSettingsSheetController : public platform::WindowController,
                                                     public PLMProjectSettingsSheetPort {
public:
    // The panes, by index (the pane list's rows and the tabs).
    enum PaneIndex : qint64 {
        TypesPane = 0,
        LabelsPane,
        StatusPane,
        MetaDataPane,
        FormattingPane,
        AutoCompletePane,
        SpecialFoldersPane,
        BackdropPane,
        BackupPane,
        PaneCount
    };
    static const std::array<QString, PaneCount>& tabIdentifiers();
    static QString tabIdentifierForIndex(qint64 index);

    // The custom metadata model's (PLMCustomMetaDataModel), kept here for the sheet's panes and callers.
    static QString baseUniqueCustomMetaDataIdentifierFromTitle(const QString& title);
    static void setFormatForDateFormatter_formatType_customFormat_absolute(
        platform::DateFormatter& formatter, qint64 formatType, const QString& customFormat, bool absolute);

    // Makes the pane of an index; null (or no factory) gives the built-in one: the section types pane, and an
    // empty page for the panes other subsystems build.
    using PaneFactory = std::function<std::unique_ptr<PLMProjectSettingsPane>(qint64 index)>;
    static void setPaneFactory(PaneFactory factory);
    // The Auto-Complete pane, made by the program's templates and writing tools when installed (none: an
    // empty page).
    using PaneMaker = std::function<std::unique_ptr<PLMProjectSettingsPane>()>;
    static void setAutoCompletePaneMaker(PaneMaker maker);
    // Makes the project document's sheet from now on (done as this library loads, and again at launch).
    static void install();

    PLMProjectSettingsSheetController();
    ~PLMProjectSettingsSheetController() override;

    PLMProjectPort* mainDocument() const;
    // Hands the document to every pane.
    void setDocument(platform::Document* document) override;
    QString windowTitleForDocumentDisplayName(const QString& displayName) override;

    // Fills every pane from the project.
    void synchronizeWithMainDocument() override;
    // A negative index does nothing; 0 and anything above the last pane show the section types.
    void showTab(qint64 index) override;
    // Shows the custom metadata pane (its field selection comes with the pane).
    void showCustomMetaDataEditorForKey(const QString& identifier) override;
    qint64 selectedPaneIndex() const;
    QString selectedTabIdentifier() const;
    // Shows the window as a sheet of the window (application-modal without one).
    void beginSheetOnWindow(QWidget* parentWindow) override;

    // OK: every pane writes back, in order, and the project is marked changed. Cancel: nothing is written.
    void saveAndClose();
    void cancelAndClose();
    // Escape: closes the sheet's open popover, else cancels.
    void cancelOperation();
    // Escape in a pane's table: closes the sheet's open popover and answers true; false otherwise.
    bool tableView_handleCancelOperation();

    // --- Panes and views -------------------------------------------------------------------------------------

    PLMProjectSettingsPane* pane(qint64 index) const;
    PLMSectionTypesViewController* sectionTypesPane() const;
    // The built-in panes (null where a factory put other panes in their place).
    PLMLabelAndStatusPane* labelPane() const;
    PLMLabelAndStatusPane* statusPane() const;
    PLMCustomMetaDataPane* metaDataPane() const;
    PLMSpecialFoldersPane* specialFoldersPane() const;
    PLMBackgroundImagesPane* backgroundImagesPane() const;
    PLMBackupPane* backupPane() const;
    QListWidget* paneList() const;
    // The rows of the pane list: all nine while automatic backups are on, else without "Backup".
    int paneListRowCount() const;
    platform::TabView* tabView() const;
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    // The popover of the sheet that is open, and whether Escape cancels the sheet now.
    platform::Popover* currentPopover() const;
    bool cancelButtonHasEscape() const { return m_cancelButtonHasEscape; }
    // The pane list's font: the system font, shrunk until every name fits the list (not below 10 points).
    QFont contentListFont() const;

protected:
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    void makePanes();
    void reloadPaneList();
    void paneListSelectionDidChange();
    void tabDidChange(const QString& identifier);
    void focusDefaultFirstResponder();
    void automaticBackupPreferenceDidChange();
    void effectiveAppearanceDidChange();
    void popoverDidShow(platform::Popover* popover);
    void popoverDidClose(platform::Popover* popover);
    void endSheet();

    std::array<std::unique_ptr<PLMProjectSettingsPane>, PaneCount> m_panes;
    QPointer<QDialog> m_dialog;
    QPointer<QListWidget> m_paneList;
    QPointer<platform::TabView> m_tabView;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<platform::Popover> m_currentPopover;
    bool m_cancelButtonHasEscape = true;
    bool m_reloadingPaneList = false;
    bool m_ending = false;
    std::vector<platform::ObserverToken> m_observers;
};
