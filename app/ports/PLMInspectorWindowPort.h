#pragma once

// What the inspector (PLMInspectorViewController and its panes) asks of its project window and its project:
// the editor it follows, the item's notes, synopsis and metadata, the project's UI state and the window's
// commands. PLMInspectorWindowAdapter (app/window) implements it; the inspector's tests use fakes.

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXComment;
class JXTextStorage;
class PLMEditorPaneWindowPort;
class PLMProjectBookmarksPort;
class PLMBinderProjectPort;
class PLMProjectKeywordsPort;
class PLMProjectPort;
class PLMSearchResultsPort;
class PLMSnapshotStorePort;
namespace platform {
struct DraggingInfo;
class TextStorage;
class TextView;
class UndoManager;
} // namespace platform

// The project's text switches the inspector's texts follow (notes, synopsis, comment cards).
struct PLMInspectorTextOptions {
    bool continuousSpellChecking = true;
    bool automaticQuoteSubstitution = false;
    bool automaticDashSubstitution = false;
    bool showsFootnoteNumbers = false;
};

// What the inspector asks of its project window and its project: the editor it follows, the project's
// UI state and the item's notes.
class PLM_EXPORT PLMInspectorWindowPort {
public:
    virtual ~PLMInspectorWindowPort();

    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    // Whether the followed editor (the locked one, else the current one) shows a snapshot in place of an item
    // (its docked copyholder's, when that has the keyboard focus).
    virtual bool followedEditorIsDisplayingSnapshot() const = 0;
    // The item that editor inspects, and the text view whose comments the inspector lists (null without one).
    virtual PLMBinderDocumentPointer followedEditorInspectedBinderDocument() const = 0;
    virtual platform::TextView* followedEditorInspectedTextView() const { return nullptr; }
    // The pane kept in the project's UI state (0 to 4).
    virtual qint64 storedInspectorViewMode() const = 0;
    virtual void setStoredInspectorViewMode(qint64 mode) = 0;
    // The item's notes, owned by the project; null when they cannot be read.
    virtual std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The item's synopsis, owned by the project; null when it cannot be read.
    virtual std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item)
        = 0;
    // Renames the item (with undo and the title notification).
    virtual void setTitleOfBinderDocument(const QString& uuid, const QString& title) = 0;
    // The picture stored for the item's card (a path that may not exist), and the item's own file.
    virtual QString pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual void setHasChanges() = 0;
    // The project's labels and statuses in list order, as (tag, name); tag -1 is "No Label" / "No Status".
    virtual QList<std::pair<qint64, QString>> labelEntries() const = 0;
    virtual QList<std::pair<qint64, QString>> statusEntries() const = 0;
    // Undoable changes of the item's general metadata.
    virtual void setLabelOfBinderDocument(const QString& uuid, qint64 tag) = 0;
    virtual void setStatusOfBinderDocument(const QString& uuid, qint64 tag) = 0;
    virtual void setIncludeInCompileOfBinderDocument(const QString& uuid, bool include) = 0;
    // Reports an edit of the item (change mask 2 text, 4 synopsis, 8 notes).
    virtual void markBinderDocumentHasChanges(const PLMBinderDocumentPointer& item, quint64 changes) = 0;
    virtual bool binderDocumentHasComments(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool projectHasProjectBookmarks() const = 0;
    virtual QString displayTitleForBinderDocument(const PLMBinderDocument& item) const = 0;
    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;
    // The undo manager of the item's notes (kept by the project per item), and the project's own (the synopsis
    // undoes there); null: the text view's own.
    virtual platform::UndoManager* notesUndoManagerForBinderDocument(const PLMBinderDocumentPointer& item)
    {
        Q_UNUSED(item);
        return nullptr;
    }
    virtual platform::UndoManager* projectUndoManager() { return nullptr; }
    // The colour of the project's current revision (invalid without one), for typing in the notes.
    virtual QColor currentRevisionColor() const { return {}; }
    // Shows the inspector when it is hidden; makeKey also gives it the keyboard focus.
    virtual void revealInspectorIfNecessaryAndMakeKey(bool makeKey) { Q_UNUSED(makeKey); }
    // The window's document-link operations (creating, retitling and typing "[[title]]" links) for the
    // inspector's notes; null without a window.
    virtual PLMEditorPaneWindowPort* documentLinkServices() { return nullptr; }
    // The project whose UI state keeps the notes' zoom; null without one.
    virtual PLMBinderProjectPort* projectDocumentServices() const { return nullptr; }
    // A click on a link in the inspector's notes or synopsis: an item link opens where the preference for
    // clicked links and the modifier keys say (an alert for a deleted item), an outside link as the editors
    // open theirs. False leaves the link to the text view.
    virtual bool openClickedLink(const QVariant& link, quint64 modifierFlags)
    {
        Q_UNUSED(link);
        Q_UNUSED(modifierFlags);
        return false;
    }
    // The window's project search, whose matches the inspector marks in the notes and the synopsis; null
    // without one.
    virtual PLMSearchResultsPort* searchResultsController() const { return nullptr; }
    // Where the item sits in the binder, as display titles joined by "/" (empty for none): the tool tip of a
    // link to it.
    virtual QString binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return {};
    }

    // The followed editor as the comments pane needs it. Whether it shows several texts joined (an edit of a
    // comment is then reported to the item whose text holds it), the items whose texts hold the ranges of
    // its text, its text zoom (1 without a text editor) and zooming that.
    virtual bool followedEditorShowsJoinedTexts() const { return false; }
    virtual PLMBinderDocumentList followedEditorBinderDocumentsAffectedByChangesToRanges(
        const QList<platform::Range>& ranges) const
    {
        Q_UNUSED(ranges);
        return {};
    }
    // Where the item's own text lies in the followed editor's text view: all of it for the item's text, its
    // component for a joined text; nullopt when that view shows another text.
    virtual std::optional<platform::Range> followedEditorRangeOfTextOfBinderDocument(
        const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return std::nullopt;
    }
    virtual double followedEditorTextScaleFactor() const { return 1; }
    virtual void zoomFollowedEditorText(bool zoomIn) { Q_UNUSED(zoomIn); }
    // The project's settings of the comments pane: the cards follow the editor's zoom, else a fixed factor;
    // the footnotes' attributes and marker (empty: none); completions for a word typed in a card.
    virtual bool commentsUseTextScale() const { return true; }
    virtual double commentsScaleFactor() const { return 1; }
    virtual platform::Attributes defaultInspectorFootnoteAttributes() const { return {}; }
    virtual QString inspectorFootnoteMarker() const { return {}; }
    virtual std::optional<QStringList> commentCompletions(const QString& partialWord, const QStringList& words) const
    {
        Q_UNUSED(partialWord);
        Q_UNUSED(words);
        return std::nullopt;
    }

    // The card's picture: stores a copy of the file (an empty path removes the picture) or of the data as the
    // item's own card picture; false when that failed. The first item of a binder drag from this project (null
    // for a drag from elsewhere; nullopt when the drag carries no binder items).
    virtual bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path)
    {
        Q_UNUSED(item);
        Q_UNUSED(path);
        return false;
    }
    virtual bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
    {
        Q_UNUSED(item);
        Q_UNUSED(data);
        Q_UNUSED(filename);
        return false;
    }
    virtual std::optional<PLMBinderDocumentPointer> firstLocallyDraggedBinderDocument(
        const platform::DraggingInfo& info) const
    {
        Q_UNUSED(info);
        return std::nullopt;
    }
    // The card's background when the project tints cards with label colours; invalid otherwise.
    virtual QColor tintedIndexCardColorForBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return {};
    }

    // Section types: the project's list in order as (identifier, name), the name of the type an item takes
    // from its place in the binder, the ancestor that decides that type (null: none), and undoable changes
    // of an item's own type and of the type its subdocuments take (an empty identifier: structure-based).
    virtual QList<std::pair<QString, QString>> sectionTypeEntries() const { return {}; }
    virtual QString effectiveSectionTypeNameForBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return {};
    }
    virtual PLMBinderDocumentPointer ancestorDeterminingDefaultSectionTypeForBinderDocument(
        const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return nullptr;
    }
    virtual void setSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier)
    {
        Q_UNUSED(uuid);
        Q_UNUSED(identifier);
    }
    virtual void setDefaultSubdocumentSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier)
    {
        Q_UNUSED(uuid);
        Q_UNUSED(identifier);
    }
    // Undoable change of the item's created date.
    virtual void setCreatedDateOfBinderDocument(const QString& uuid, const QDateTime& date)
    {
        Q_UNUSED(uuid);
        Q_UNUSED(date);
    }
    // The time stamp of the media player the window shows (the followed editor's, else the other editor's)
    // typed into the text view; false without a player.
    virtual bool hasMediaPlayerForTimeStamp() const { return false; }
    virtual bool insertMediaFileTimeStampIntoTextView(platform::TextView& textView)
    {
        Q_UNUSED(textView);
        return false;
    }
    virtual PLMInspectorTextOptions projectTextOptions() const { return {}; }
    // The project's snapshot store for the snapshots pane; null without a project.
    virtual PLMSnapshotStorePort* snapshotStoreServices() { return nullptr; }
    // Shows the snapshot description in the docked copyholder of the editor the inspector follows; false
    // without one.
    virtual bool loadSnapshotInfoInFollowedEditorCopyholder(const QVariantMap& description)
    {
        Q_UNUSED(description);
        return false;
    }
    // The project settings sheet on a tab (0 section types, 1 labels, 2 statuses, 3 custom metadata).
    virtual void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) { Q_UNUSED(tab); }
    // The project as the keyword list and the custom metadata rows use it; null without a project.
    virtual PLMProjectKeywordsPort* projectKeywordsServices() { return nullptr; }
    // The project as the bookmark and similar-texts lists use it; null without a project.
    virtual PLMProjectBookmarksPort* projectBookmarksServices() { return nullptr; }
    // The project the bookmarks pane's preview shows items of (opaque here); null without a project.
    virtual PLMProjectPort* previewMainDocument() const { return nullptr; }
    // Which list the bookmarks pane shows, kept in the project's cross-platform UI state.
    virtual bool storedInspectorShowsProjectBookmarks() const { return false; }
    virtual void setStoredInspectorShowsProjectBookmarks(bool shows) { Q_UNUSED(shows); }
    virtual bool storedInspectorShowsSimilarTexts() const { return false; }
    virtual void setStoredInspectorShowsSimilarTexts(bool shows) { Q_UNUSED(shows); }
    // The collapsed sections kept in the project's cross-platform UI state (0 synopsis, 1 notes, 2 general
    // metadata, 3 custom metadata, 4 keywords), whether that state came from the older property-list
    // settings, and whether the project defines custom metadata fields.
    virtual bool storedInspectorSectionCollapsed(qint64 section) const { return section == 3; }
    virtual void setStoredInspectorSectionCollapsed(qint64 section, bool collapsed)
    {
        Q_UNUSED(section);
        Q_UNUSED(collapsed);
    }
    virtual bool storedUIStateWasReadFromLegacySettings() const { return false; }
    virtual bool projectDefinesCustomMetaDataFields() const { return false; }
    // The project package's path; empty before the project is saved.
    virtual QString projectPackagePath() const { return {}; }
    // The project's stored UI state (the bookmarks pane's selections).
    virtual QVariant UIStateForKey(const QString& key) const
    {
        Q_UNUSED(key);
        return {};
    }
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key)
    {
        Q_UNUSED(value);
        Q_UNUSED(key);
    }
};
