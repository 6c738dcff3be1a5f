#pragma once

#include "app/PlumenerExport.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "platform/appkit/CommandRegistry.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QListWidget;
class QPushButton;

// Turns a compile preset of the previous edition into a new compile format: a sheet on the compile window
// lists the shared presets of the support folder's "CompileSettings" and the project's own (its last used
// settings, its template's settings and its presets) under headings; the chosen one, or any property list
// picked with an open panel, is converted and opens in the format editor as an unsaved new format. Presets
// no longer wanted are moved to the Trash, and the folders that leaves empty are removed.
class PLM_EXPORT PLMLegacyCompileFormatChooser : public PLMLegacyCompileFormatChooserInterface {
public:
    // Row keys.
    static inline const QString NameKey = QStringLiteral("name");
    static inline const QString PathKey = QStringLiteral("path");
    static inline const QString IsProjectKey = QStringLiteral("isProject");
    static inline const QString IsHeadingKey = QStringLiteral("isHeading");
    static inline const QString IsPaddingKey = QStringLiteral("isPadding");

    PLMLegacyCompileFormatChooser();
    ~PLMLegacyCompileFormatChooser() override;

    // Makes every compile window offer the import.
    static void install();
    // Moves a file to the Trash; false when that failed (tests replace it).
    using TrashMover = std::function<bool(const QString& path, QString* failure)>;
    static TrashMover setTrashMover(TrashMover mover);

    void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) override;
    void importLegacyFormat() override;

    // --- Commands ----------------------------------------------------------------------------------------------

    void importSelected();
    void importClickedFormat(int row);
    void importOther();
    void deleteSelected();
    void deleteClickedFormat(int row);
    void cancel();
    // Import and Delete need a selected row; every other command is always there (answered by the registered
    // commands).
    bool validateUserInterfaceItem(const platform::CommandId& command) const;

    // --- State -------------------------------------------------------------------------------------------------

    // The rows from the lists read last.
    QVariantList currentContent() const;
    const QVariantList& rows() const { return m_rows; }
    int selectedRow() const;
    void selectRow(int row);
    // Whether the sheet is showing on the compile window.
    bool isShown() const;
    QDialog* window() const { return m_window; }
    QListWidget* tableView() const { return m_tableView; }
    // The heights of the three kinds of rows.
    static double heightOfRow(const QVariantMap& row);

private:
    // The sheet's commands, by id.
    platform::CommandRegistry m_commands;
    void reloadLegacySettingLists();
    void updateContentReloadingFromDisk(bool reload);
    void showChooser();
    void closeSheet();
    void buildWindow();
    void importLegacyCompileFormatInfo(const QVariantMap& row);
    void importFromOpenPanel();
    void deleteLegacyFormatInfo(const QVariantMap& row);
    bool deleteLegacyProjectPresetsFolderIfNecessary(const QString& folder);
    void deleteLegacyCompileSettingsFolderIfNecessary(const QString& folder);
    QString projectPath() const;
    void updateButtons();

    PLMCompileDraftSheetPort* m_compileDraftSheetController = nullptr;
    QStringList m_sharedLegacyPresets;
    QStringList m_projectLegacyPresets;
    std::optional<QString> m_legacyProjectCompileSettingsFile;
    std::optional<QString> m_legacyProjectTemplateCompileSettingsFile;
    QVariantList m_rows;

    QPointer<QDialog> m_window;
    QPointer<QListWidget> m_tableView;
    QPointer<QPushButton> m_importButton;
    QPointer<QPushButton> m_deleteButton;
    bool m_filling = false;
};
