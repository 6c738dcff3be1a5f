#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Responder.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextView.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

class JXLayoutManager;
class PLMTextScaleHelper;
class QMimeData;
namespace platform {
class Menu;
class TextStorage;
} // namespace platform

// The scratchpad window: quick notes that belong to no project, one file each in the notes folder of the
// preferences, listed on the left and edited on the right. Edits are written half a second after the last
// change; a note is always written back to the file it was read from, even after the folder changed.
class PLM_EXPORT PLMScratchPadController : public QObject,
                                           public platform::TextViewDelegate,
                                           public platform::Responder {
    Q_OBJECT
public:
    PLMScratchPadController();
    ~PLMScratchPadController() override;

    static PLMScratchPadController& shared();
    // The shared controller when it was made, else null.
    static PLMScratchPadController* sharedIfMade();

    QWidget* window() const { return m_window.get(); }
    // Asks to make a missing folder first; false when the user declined (the window stays hidden).
    bool showWindow();
    void toggleWindow();
    // Saves pending edits and the selections, then hides the window.
    void closeWindow();

    QString folderPath() const;
    const QStringList& folderContents() const { return m_folderContents; }
    void updateFolderContents();

    void addNewScratchPadNoteAndEditFilename(bool edit);
    // Renames the note of the row to the typed title (keeping its extension); false with the alert when the
    // title is not a plain name or the file system refused.
    bool changeFilename(int row, const QString& title);
    // With confirm the user is asked first.
    void deleteSelectedScratchPadNotes(bool confirm = true);

    void reloadText();
    void reloadScratchPadFolder();
    bool saveCurrentText();
    bool needsSaving() const { return m_needsSaving; }
    // The file the editor shows, as read; null while "No Selection" shows.
    QString currentNotePath() const { return m_currentPath; }

    QList<int> selectedRows() const;
    void selectRows(const QList<int>& rows);
    // The texts of the rows' notes in row order, empty ones skipped, joined by the separator; nothing
    // without rows, an empty text without a notes folder.
    std::optional<platform::AttributedString> combinedNotesFromRows(const QList<int>& rows) const;
    std::optional<platform::AttributedString> combinedNotesFromSelection() const;
    // The paths of the selected notes, in row order.
    QStringList selectedNotePaths() const;
    // What a drag of the rows carries: the notes' file URLs, and their joined text as RTF and plain text.
    std::unique_ptr<QMimeData> mimeDataForRows(const QList<int>& rows);

    platform::TextView& textView() const { return *m_textView; }
    QListWidget& listView() const { return *m_list; }
    QPushButton& deleteButton() const { return *m_deleteButton; }
    QToolButton& sendToButton() const { return *m_sendToButton; }

    // The open projects as the scratchpad sends notes to them (main thread only).
    struct OpenProject {
        QString path; // the project package's path, which names it in the menus
        QString name; // the file name without extension
        QIcon icon; // the package's file icon
    };
    struct Note {
        QString title;
        platform::AttributedString text;
    };
    // The open projects in the document controller's order.
    static QList<OpenProject> openProjects();
    // The binder and bookmarks menu of the project whose items send the action to the target, each carrying
    // the project's path under "ProjectPath"; textOnlyBookmarks for the append menu. Null for no such project.
    static std::unique_ptr<platform::Menu> binderMenuOfProject(const QString& projectPath,
        const platform::CommandId& action, platform::Responder* target, bool textOnlyBookmarks);
    // Whether the item the represented object stands for takes appended text, or has children (its submenu opens).
    static bool representedItemIsText(const QVariant& representedObject);
    static bool representedItemHasChildren(const QVariant& representedObject);
    // Appends the text to the represented item, after the separator when the item's text is not empty; the
    // item's undo history is cleared. False when there is no such text item.
    static bool appendText_separator_toItemOf(
        const platform::AttributedString& text, const QString& separator, const QVariant& representedObject);
    // Adds one text item per note at the end of the represented item (the research folder when the sender stands
    // for none) and selects them in the binder. False without a project.
    static bool importNotes_intoItemOf(const QList<Note>& notes, const QVariant& representedObject);

    // The send-to-project menu: one submenu per open project with "Append Text To" and the import submenu.
    void fillSendToMenu(QMenu& menu);
    // The title of a project's import submenu for the selection.
    QString importSubmenuTitle() const;
    // Append to the item the sender stands for / import under it; beep when it cannot be done.
    void appendTextFromSelection(QObject* sender);
    void createNewBinderDocumentsFromSelection(QObject* sender);

    // Return in the list: a new note with its name in editing when new items are made on Return, else the
    // selected note's name goes into editing (a beep without a selection).
    void insertNewlineInList();
    // Moves the focus between the list and the editor.
    void navigateToNextView();

    // The editor selections of each note, by file name, kept in the preferences.
    void saveTextSelection();
    // Drops the kept selections of notes no longer listed.
    void updateSavedTextSelections();
    // The dark-mode text colour of the preferences while the application is dark and the override is on.
    void updateTextColorOverride();
    JXLayoutManager& layoutManager() const { return *m_layoutManager; }
    PLMTextScaleHelper& textScaleHelper() const { return *m_textScaleHelper; }
    static QStringList preferencesToObserve();
    void preferenceDidChange(const QString& key);

    // TextViewDelegate
    void textDidChange(platform::TextView& textView) override;
    void textViewDidChangeSelection(platform::TextView& textView, const QList<platform::Range>& old) override;

protected:
    // The window's closing saves; its becoming active rescans the folder.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    // The send-to commands of the binder menus, deleting notes, the note editor's zoom and the next view.
    void registerCommands();
    bool isEditingNoteName() const;
    void reloadList();
    void listSelectionChanged();
    void itemChanged(QListWidgetItem* item);
    void saveListSelection() const;
    bool loadSavedListSelection();
    void showPlaceholder();
    void updateButtons();
    QString pathOfRow(int row) const;
    void startObservingPreferences();
    void stopObservingPreferences();
    void restoreTextSelection(const platform::AttributedString& text);
    void setTypingAttributesForEmptyNote();
    void moveSelectedNotesToTrash(const QStringList& paths);

    // The editor's text and its layout, which carries the dark-mode text colour override.
    std::shared_ptr<platform::TextStorage> m_textStorage;
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    std::unique_ptr<PLMTextScaleHelper> m_textScaleHelper;
    std::unique_ptr<QWidget> m_window;
    QPointer<QListWidget> m_list;
    QPointer<platform::TextView> m_textView;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QToolButton> m_sendToButton;
    QStringList m_folderContents;
    QString m_currentPath;
    bool m_needsSaving = false;
    bool m_reloadingList = false;
    // A listed note that fails the existence test makes one rescan per selection change, not more.
    bool m_rescannedForMissingNote = false;
    bool m_observingPreferences = false;
};
