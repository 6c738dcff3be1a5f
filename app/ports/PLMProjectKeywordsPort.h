#pragma once

// What the keyword views (the project keywords panel and pop-over, the inspector's keyword list and custom
// metadata pane) ask of their project and its window, and what the project asks of the floating keywords panel,
// with the makers of the panel and the pop-over's view (installed by the inspector at start). The project
// document answers through PLMDocumentKeywords (app/document), its window through PLMWindowKeywords
// (app/window); the keyword views' tests use a fake.

#include "app/PlumenerExport.h"
#include "framework/corkboard/PLMKeywordFormatter.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

class PLMProjectKeywordsModel;
class QWidget;
namespace platform {
class UndoManager;
class ViewController;
} // namespace platform

// Keyword notifications of the keyword views (object: the project's notification object unless said).
// After a rename or a removal of keywords items used ("Source": the posting controller).
inline const QString PLMProjectKeywordsWereUpdatedNotification
    = QStringLiteral("PLMProjectKeywordsWereUpdatedNotification");
// After an insertion into the tree (object: the posting controller; "NextKeywordID").
inline const QString PLMKeywordsDidUpdateNextKeywordIDNotification
    = QStringLiteral("PLMKeywordsDidUpdateNextKeywordIDNotification");
inline const QString PLMNextKeywordIDKey = QStringLiteral("NextKeywordID");
// After a keyword list of an item changed in a list view ("KeywordsController": the posting list).
inline const QString PLMKeywordsArrayControllerDidChangeKeywordsNotification
    = QStringLiteral("PLMKeywordsArrayControllerDidChangeKeywordsNotification");
inline const QString PLMKeywordsControllerKey = QStringLiteral("KeywordsController");
// The pasteboard form of copied keywords: {"KeywordIDs": [numbers], "ProjectID": the project's identifier}.
inline const QString PLMPasteboardTypeKeywordsCopyPaste
    = QStringLiteral("com.quorvane.plumener.pasteboard.private-keywords-copy-paste");

class PLMKeywordsPanelPort;

// What the keyword views (the project keywords panel and pop-over, the inspector's keyword list and custom
// metadata pane) need of a project: its keyword tree and model, undo, UI state, its items, its window's
// selection and search, and the custom metadata fields. The project document owns one.
class PLM_EXPORT PLMProjectKeywordsPort : public PLMKeywordFormatterSource {
public:
    ~PLMProjectKeywordsPort() override;

    virtual PLMProjectKeywordsModel& keywordsModel() = 0;
    // The project's own root list: edits change the project's tree.
    virtual PLMKeywordList& keywordRoots() = 0;
    virtual const void* notificationObject() const = 0;
    virtual platform::UndoManager* undoManager() = 0;
    virtual void setHasChanges() = 0;
    // Every item below the draft, research and trash roots, the roots included.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    // Names the open project while it is open.
    virtual QString uniqueIdentifier() const = 0;
    // The package's file name with its extension ("Novel.plum"); empty for an unsaved project.
    virtual QString projectFileName() const = 0;
    virtual QList<qint64> keywordExpandedItemIDs() const = 0;
    virtual void setKeywordExpandedItemIDs(const QList<qint64>& identifiers) = 0;
    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key) = 0;

    // The project window: its current selection (the binder's or the editors'), its keyword search, and
    // the window panels float above (null without one).
    virtual PLMBinderDocumentList currentSelectionIncludingAllEditorDocuments() const = 0;
    virtual void keywordSearchWithString_type_includesMultipleKeywords(
        const QString& searchString, qint64 type, bool multipleKeywords)
        = 0;
    virtual QWidget* projectWindow() const = 0;

    // The project keywords panel, made on first need.
    virtual PLMKeywordsPanelPort* keywordsPanelCreatingIfNecessary() = 0;
    void toggleKeywordsPanelVisible();
    void showKeywordsPanelAndRevealKeywordWithID(qint64 keywordID);

    // Custom metadata: the field list, the undoable setter, the settings sheet (tab 3, or at one field).
    virtual QVariantList customMetaDataList() const = 0;
    virtual void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& identifier)
        = 0;
    virtual void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) = 0;
    virtual void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier) = 0;
};

// The floating project keywords panel of one project.
class PLM_EXPORT PLMKeywordsPanelPort {
public:
    virtual ~PLMKeywordsPanelPort();
    virtual QWidget* window() const = 0;
    virtual bool isVisible() const = 0;
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
    virtual void revealKeywordWithID(qint64 keywordID) = 0;
};

// Makers of the keyword views, installed once by the program at start: the panel, and the view of the
// toolbar's keywords pop-over (paired with the panel's so that both stay in step). Without them there is
// no panel and the pop-over shows nothing.
using PLMKeywordsPanelMaker = std::function<std::unique_ptr<PLMKeywordsPanelPort>(PLMProjectKeywordsPort&)>;
using PLMKeywordsPopoverMaker = std::function<std::unique_ptr<platform::ViewController>(PLMProjectKeywordsPort&)>;
PLM_EXPORT void setKeywordsPanelMaker(PLMKeywordsPanelMaker maker);
PLM_EXPORT const PLMKeywordsPanelMaker& keywordsPanelMaker();
PLM_EXPORT void setKeywordsPopoverMaker(PLMKeywordsPopoverMaker maker);
PLM_EXPORT const PLMKeywordsPopoverMaker& keywordsPopoverMaker();
