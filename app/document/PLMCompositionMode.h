#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMCompositionModeEntry.h"
#include "app/document/PLMCompositionTextActions.h"
#include "platform/appkit/CommandId.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class JXAggregateTextStorage;
class JXBaseTextView;
class JXComment;
class QObject;
class PLMInspectorWindowPort;
class PLMProjectPort;
struct PLMTextEditorTextSettings;
class QWidget;
namespace platform {
class AttributedString;
class Menu;
class MenuItem;
class Responder;
class TextStorage;
class TextView;
class UndoManager;
} // namespace platform

// What a project asks of its composition mode (the full-screen writing window): one object per project, made
// on first use by the maker the program installs at start and kept until the project closes.
class PLM_EXPORT PLMCompositionMode {
public:
    virtual ~PLMCompositionMode();

    // Whether the composition window is shown.
    virtual bool isShowing() const = 0;
    // Takes the chosen documents and the editor's state, then shows the window.
    virtual void enterCompositionMode(const PLMCompositionModeEntry& entry) = 0;
    // The one way the rest of the program asks composition mode to end (with the fade when preferred).
    virtual void closeFullScreenGracefully() = 0;
    // Ends it at once, without fade (the project closing).
    virtual void closeWithoutFade() = 0;
    // The composition window; null before the first entry.
    virtual QWidget* compositionWindow() const = 0;
    // The items the composition window shows.
    virtual PLMBinderDocumentList binderDocuments() const { return {}; }
    // Shows these items in the open composition window instead (a bookmark or the binder sending texts).
    virtual void showBinderDocuments(const PLMBinderDocumentList& items) { (void)items; }
    // What a search through the texts works in while the composition window is in front: its text view, the
    // joined text it shows (null when it shows one item's own text), its current item; and a found range of
    // an item's own text selected there (the item shown on its own when the window does not show its text).
    virtual JXBaseTextView* compositionTextView() const { return nullptr; }
    virtual JXAggregateTextStorage* compositionJoinedText() const { return nullptr; }
    virtual PLMBinderDocumentPointer compositionCurrentItem() const { return nullptr; }
    virtual void selectRangeOfBinderDocument(const PLMBinderDocumentPointer& item, platform::Range range)
    {
        (void)item;
        (void)range;
    }
    // What the main menu shows while the composition window is in front.
    virtual bool isInspectorVisible() const { return false; }
    virtual bool hasMultiplePages() const { return false; }
    // The inspector's mode (0 to 6); -100 without one.
    virtual qint64 inspectorViewMode() const { return -100; }
};

// Makes a project's composition mode; set once by the program at start. Without one the project has none and
// its toggle command stays disabled.
using PLMCompositionModeMaker = std::function<std::unique_ptr<PLMCompositionMode>(PLMProjectPort& document)>;
PLM_EXPORT void setCompositionModeMaker(PLMCompositionModeMaker maker);
PLM_EXPORT const PLMCompositionModeMaker& compositionModeMaker();
// The project's composition mode when it has been made (for callers outside the project's own code).
PLM_EXPORT PLMCompositionMode* compositionModeOfDocument(const PLMProjectPort& document);

// The editor the user was in when composition mode began, as composition mode takes it over.
struct PLM_EXPORT PLMCompositionEditorState {
    QList<platform::Range> selectedRanges;
    std::optional<platform::Attributes> typingAttributes;
    quint64 textMode = 0;
    bool showsLineNumbers = false;
    quint64 lineNumberingInterval = 1;
};

// What composition mode asks of its project and of the project's window.
class PLM_EXPORT PLMCompositionProject {
public:
    virtual ~PLMCompositionProject();

    // The project for the text editor's own use (null for a project-less host, as in tests).
    virtual PLMProjectPort* mainDocument() const = 0;
    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;
    // The project on the responder chain: commands composition mode does not handle go there.
    virtual platform::Responder* projectResponder() const { return nullptr; }
    // The project file's name without its extension.
    virtual QString projectName() const = 0;
    // The project file's path (names the inspector's stored frames); empty without one.
    virtual QString projectFilePath() const { return {}; }

    // --- Items and their texts
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    // All text-like items in binder order, trash included.
    virtual PLMBinderDocumentList allTextBinderDocuments() const = 0;
    virtual std::shared_ptr<platform::TextStorage> mainTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item)
        = 0;
    virtual platform::UndoManager* undoManagerForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual platform::UndoManager* projectUndoManager() = 0;
    virtual platform::Attributes typingAttributesForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual platform::Attributes defaultTextAttributes() const = 0;
    virtual quint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool editPlumeningsShowsTitles() const = 0;
    virtual bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual void updateRecentDocumentsWithBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // Renames the item (undoable, with the title notification).
    virtual void setTitleOfBinderDocument(const QString& uuid, const QString& title) = 0;

    // --- Project state
    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key) = 0;
    // Saves as an autosave does.
    virtual void autosave() = 0;
    virtual void setHasChanges() = 0;
    // The composition backdrop picture; null without one.
    virtual QImage fullScreenBackgroundImage() const = 0;
    // The composition editor's stored text settings (page view, zoom, typewriter scrolling ...).
    virtual PLMTextEditorTextSettings compositionTextSettings() const = 0;
    virtual void setCompositionTextSettings(const PLMTextEditorTextSettings& settings) = 0;
    virtual void updateQuickReferencePanelFloatSettings() { }

    // --- The project window
    virtual QWidget* projectWindow() const = 0;
    // The state of the editor the user works in (for the text coming into composition mode).
    virtual PLMCompositionEditorState currentEditorState() const = 0;
    // The project window's editor drops the empty titles of its joined text (entering with it as it is).
    virtual void removeEmptyTitlesInCurrentEditor() { }
    // The texts the project window's editors show (their undo actions stay when composition mode lets go).
    virtual QList<const platform::TextStorage*> textStoragesShownInProjectWindow() const { return {}; }
    // The composition window is closing: the project window's editor takes its documents and selection.
    virtual void compositionWindowWillClose(
        const PLMBinderDocumentList& shown, bool onSameScreen, JXBaseTextView* firstTextView)
        = 0;

    // --- The inspector panel: its panes are served as the project window's inspector is (null without a
    // window).
    virtual PLMInspectorWindowPort* inspectorWindowServices() const { return nullptr; }
    // Stores a copy of the file, or of the data, as the item's own card picture; false when that failed.
    virtual bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path);
    virtual bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename);
    // The text of a flat RTFD drag; nothing for bytes that are no such package.
    virtual std::optional<platform::AttributedString> textFromFlatRTFD(const QByteArray& data) const;
    // Stores the card picture's scaling (and alignment) picked in a picture view on the item; the change is
    // posted naming that view, so that it does not reload itself.
    virtual void setIndexCardImageScaling_alignment_forBinderDocument_editedImageView(
        quint64 scaling, quint64 alignment, const PLMBinderDocumentPointer& item, const QWidget* imageView)
    {
        (void)scaling;
        (void)alignment;
        (void)item;
        (void)imageView;
    }
    virtual QVariantList projectBookmarks() const { return {}; }
    virtual void setProjectBookmarks(const QVariantList& bookmarks) { (void)bookmarks; }
    virtual QColor currentRevisionColor() const { return {}; }
    // The colour of the project's label of the tag; invalid for none.
    virtual QColor labelColorForTag(qint64 tag) const
    {
        (void)tag;
        return {};
    }
    // Shows the comment in the shared popover at the text view (editable).
    virtual void showCommentPopover(const std::shared_ptr<JXComment>& comment, platform::TextView& textView)
    {
        (void)comment;
        (void)textView;
    }

    // --- Commands answered with the project window's help
    // Reveals and selects the items in the project window's binder.
    virtual void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) { (void)items; }
    virtual void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items) { (void)items; }
    // The format bar's highlight colour.
    virtual QColor currentHighlightColor() const { return QColor(Qt::yellow); }
    // Arbitrary collections by identifier: whether one exists, whether it holds the item, adding the item.
    virtual bool hasArbitraryCollection(const QString& identifier) const
    {
        (void)identifier;
        return false;
    }
    virtual bool arbitraryCollection_containsBinderDocument(
        const QString& identifier, const PLMBinderDocumentPointer& item) const
    {
        (void)identifier;
        (void)item;
        return false;
    }
    virtual void addBinderDocument_toArbitraryCollection(
        const PLMBinderDocumentPointer& item, const QString& identifier)
    {
        (void)item;
        (void)identifier;
    }
    // While the project window's sidebar shows an arbitrary collection, a new item joins it: right after
    // `after` when that is a member, else at its end.
    virtual void addNewBinderDocumentToShownArbitraryCollection(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& after)
    {
        (void)item;
        (void)after;
    }

    // --- The text views: icons, typed links, contextual menus, title colours and document links
    // The project updates the icons of an edited text from its old to its new length (empty or not).
    virtual void updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength)
    {
        (void)newLength;
        (void)oldLength;
    }
    // A typed "]]" closing "[[title]" becomes a document link: true when the project window made the change,
    // so the text view refuses the change as typed.
    virtual bool autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
        platform::TextView& textView, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings,
        const PLMBinderDocumentPointer& item)
    {
        (void)textView;
        (void)ranges;
        (void)strings;
        (void)item;
        return false;
    }
    // The project's own contextual menu items (menu type 2 the composition text, 3 its notes); the menu takes them.
    virtual platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        JXBaseTextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
    {
        (void)textView;
        (void)link;
        (void)controller;
        (void)menuType;
        return nullptr;
    }
    virtual QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        JXBaseTextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
    {
        (void)textView;
        (void)controller;
        (void)menuType;
        (void)isTextTable;
        return {};
    }
    virtual QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        JXBaseTextView& textView, const QString& lookUp, platform::Responder* controller, int menuType)
    {
        (void)textView;
        (void)lookUp;
        (void)controller;
        (void)menuType;
        return {};
    }
    // Titles of a joined text in their items' label colours.
    virtual bool showLabelColorsInPlumenings() const { return false; }
    // The item's label colour tinted over the background; invalid for none.
    virtual QColor tintedLabelColorForBinderDocument_backgroundColor_view(
        const PLMBinderDocumentPointer& item, const QColor& background, QWidget* view) const
    {
        (void)item;
        (void)background;
        (void)view;
        return {};
    }
    // Document links: the selected text becomes a link to the target (the new-link sheet without one).
    virtual void createPlumenerLinkInTextView_forBinderDocument_linkID(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const QString& targetUUID)
    {
        (void)textView;
        (void)item;
        (void)targetUUID;
    }
    virtual bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const
    {
        (void)textView;
        return false;
    }
    virtual void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) { (void)textView; }
    // The item a menu item or button names (its represented object or "representedObject" property).
    virtual QString binderDocumentUniqueIDForSender(const QObject* sender) const
    {
        (void)sender;
        return {};
    }

    // --- New items next to the shown ones
    // Kinds: 0 a text (a script in text mode 1), 1 a folder, 2 the group's default new child.
    enum class NewItemKind { Text, Group, DefaultForGroup };
    virtual PLMBinderDocumentPointer preparedNewBinderDocument(
        NewItemKind kind, quint64 textMode, const PLMBinderDocumentPointer& group)
    {
        (void)kind;
        (void)textMode;
        (void)group;
        return nullptr;
    }
    // A null parent is the top level.
    virtual void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
    {
        (void)item;
        (void)parent;
        (void)index;
    }
    virtual PLMBinderDocumentList topLevelBinderDocuments() const { return {}; }
    // The Trash folder or an item inside it.
    virtual bool isInTrash(const PLMBinderDocumentPointer& item) const
    {
        (void)item;
        return false;
    }
    virtual bool canAddNewTextFilesToParent(const PLMBinderDocumentPointer& parent) const
    {
        (void)parent;
        return true;
    }
    // The project's Go To menu of binder and bookmarks, the item ticked; for the shown items only when given.
    virtual std::unique_ptr<platform::Menu> goToMenu(
        const PLMBinderDocumentList& shownItems, const QString& tickedUUID, const platform::CommandId& action)
    {
        (void)shownItems;
        (void)tickedUUID;
        (void)action;
        return nullptr;
    }
    // The combined target of the items and its type (0 words, 1 characters).
    virtual quint64 cumulativeTargetForBinderDocuments(const PLMBinderDocumentList& items, qint64* type) const
    {
        (void)items;
        if (type)
            *type = 0;
        return 0;
    }
    // Leaves composition mode as the project's own command does.
    virtual void toggleFullScreenCompositionMode() { }
    // The item a menu item's represented object names.
    virtual PLMBinderDocumentPointer binderDocumentForRepresentedObject(const QVariant& representedObject) const
    {
        (void)representedObject;
        return nullptr;
    }
    // Composition mode answers the project's split command while it shows (null: the editors answer).
    virtual void setCompositionTextActions(std::shared_ptr<PLMCompositionTextActions> actions) { (void)actions; }
};

// The services of a real project and its window.
PLM_EXPORT std::unique_ptr<PLMCompositionProject> makeCompositionProject(PLMProjectPort& document);
// Made by the maker the project window installs (PLMWindowMakers); null without one.
using PLMCompositionProjectMaker = std::function<std::unique_ptr<PLMCompositionProject>(PLMProjectPort& document)>;
PLM_EXPORT void setCompositionProjectMaker(PLMCompositionProjectMaker maker);
