#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectBookmarksPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

class PLMProjectBookmarksPort;
class QWidget;

// Makes a new text document for a bookmark list's new-document button: it asks in a sheet which folder new
// bookmarked documents go into (unless the project says not to ask), creates the document there, or right
// after the selected bookmark's item when that lies in the folder, and hands it back. One request each.
class PLM_EXPORT PLMNewBookmarkFolderChooser {
public:
    PLMNewBookmarkFolderChooser();
    ~PLMNewBookmarkFolderChooser();

    using Completion = std::function<void(const PLMBinderDocumentPointer& created)>;
    void createBookmarkedBinderDocumentForWindow_mainDocument_selectedBookmark_completion(QWidget* window,
        PLMProjectBookmarksPort& document, const std::optional<QVariantMap>& selectedBookmark, Completion completion);

    // The folders offered: every container of the project but the trash and what lies in it.
    static PLMBinderDocumentList candidateFolders(PLMProjectBookmarksPort& document);
    // The sheet (while it is shown) and its parts.
    QDialog* sheet() const { return m_sheet; }
    QComboBox* bookmarksFolderPopUp() const { return m_folderPopUp; }
    QCheckBox* bookmarksFolderCheckButton() const { return m_checkButton; }
    // OK and Cancel.
    void createDocument();
    void cancel();
    // Creates the document with the project's current default folder.
    PLMBinderDocumentPointer createBookmarkedBinderDocumentWithCurrentSettings();

private:
    void updateButtons();

    PLMProjectBookmarksPort* m_document = nullptr;
    QString m_selectedBookmarkUUID;
    PLMBinderDocumentPointer m_created;
    QPointer<QDialog> m_sheet;
    QPointer<QComboBox> m_folderPopUp;
    QPointer<QCheckBox> m_checkButton;
};
