#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMProjectSettingsPane.h"

#include "platform/appkit/ViewController.h"

#include <QComboBox>
#include <QPointer>

// The Special Folders page of the project settings sheet: the binder folder that holds document templates
// and the folder bookmarked files go to by default ("Ask Every Time" asks each time). Both pop-ups offer the
// project's groups in binder order, indented by depth; a folder whose title begins with "Template" is also
// suggested at the top of the templates pop-up.
class PLM_EXPORT PLMSpecialFoldersPane : public platform::ViewController, public PLMProjectSettingsPane {
public:
    PLMSpecialFoldersPane();
    ~PLMSpecialFoldersPane() override;

    // Fill the pop-ups from the project, and store the choices (on OK).
    void updateTemplatesFolderPopUp();
    void saveTemplatesFolder();
    void updateBookmarksFolderPopUp();
    void saveBookmarksFolder();

    // The pop-ups' entries: the UUID each stands for (empty for the no-folder entries and separators).
    QStringList templatesFolderChoices() const;
    QStringList bookmarksFolderChoices() const;
    // Selects the entry of the UUID (the first with it, or the "no folder" / "Ask Every Time" entry for an
    // empty UUID); false when there is none.
    bool selectTemplatesFolder(const QString& uuid);
    bool selectBookmarksFolder(const QString& uuid);
    QComboBox* templatesFolderPopUp() const { return m_templatesPopUp; }
    QComboBox* bookmarksFolderPopUp() const { return m_bookmarksPopUp; }

    QWidget* paneView() override { return view(); }
    void setProjectDocument(PLMProjectPort* document) override { m_document = document; }
    void synchronizeWithMainDocument() override;
    void saveToMainDocument() override;

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    // The groups the pop-up offers: every item that is not a leaf or has children, in project order,
    // without the excluded roots and what lies inside them.
    PLMBinderDocumentList candidateFolders(bool excludeDraftAndResearch) const;
    void addFolderItem(QComboBox& popUp, const PLMBinderDocumentPointer& item, int index, bool templatesFolderIcon);

    PLMProjectPort* m_document = nullptr;
    QPointer<QComboBox> m_templatesPopUp;
    QPointer<QComboBox> m_bookmarksPopUp;
};
