#pragma once

// What the targets panel and the statistics and history sheets (app/statistics) ask of their project and its
// window: its settings and session counts, the items the targets count, their texts and a statistics compile,
// the writing history; the targets' setters through PLMProjectTargetsPort. The window implements it over the
// project document (made through the maker PLMWindowMakers installs); the statistics tests use a fake.

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "platform/text/AttributedString.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class PLMProjectPort;
struct PLMProjectTargetSettings;
class QWidget;

// A statistics-only compile of some items: the compiled text and the compile engine's counts of it.
struct PLM_EXPORT PLMCompiledStatistics {
    platform::AttributedString text;
    qint64 words = 0;
    qint64 characters = 0;
    qint64 charactersWithoutSpaces = 0;
    qint64 paragraphs = 0;
    qint64 sentences = 0;
};

class PLM_EXPORT PLMStatisticsProjectPort {
public:
    virtual ~PLMStatisticsProjectPort();

    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;
    // The project file's full path, and its name without the extension.
    virtual QString projectPath() const = 0;
    virtual QString projectName() const = 0;
    // The window sheets go on: the composition window while it shows, else the project window.
    virtual QWidget* sheetParentWindow() const = 0;
    virtual bool isInCompositionMode() const { return false; }
    // The time the session and the history go by.
    virtual QDateTime now() const = 0;
    virtual void setHasChanges() = 0;
    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key) = 0;

    // --- Target settings
    virtual const PLMProjectTargetSettings& targetSettings() const = 0;
    // The setters (for a real project, the project itself).
    virtual PLMProjectTargetsPort& targets() = 0;

    // --- The session
    virtual qint64 sessionWordCount() const = 0;
    virtual qint64 sessionCharacterCount() const = 0;

    // --- Items and their counts
    // The items the draft target counts (the group itself never counted; empty without a group).
    virtual PLMBinderDocumentList draftTargetItems() const = 0;
    // The title of the group the draft target or the statistics count: the compile group or the Draft folder.
    virtual QString countedGroupTitle(bool compileGroup) const = 0;
    virtual qint64 wordCountForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual qint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The items a compile of the group would take (the compile group or the Draft folder).
    virtual PLMBinderDocumentList compilableBinderDocuments(bool compileGroup) = 0;
    // The compile group is looked up afresh from now on.
    virtual void clearCachedCompileGroup() { }
    // The selected items: the composition window's while it is key, else the project window's selection
    // with every document its editors show.
    virtual PLMBinderDocumentList selectedBinderDocuments() const = 0;
    // The item's text as last saved (linked notes inline unless left out); non-text items their index text.
    virtual platform::AttributedString textForCounting(
        const PLMBinderDocumentPointer& item, bool excludeAnnotations, bool excludeFootnotes)
        = 0;
    virtual QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual PLMCompiledStatistics compiledStatistics(const PLMBinderDocumentList& items, bool includeFootnotes) = 0;
    // The text laid out on the compile's printed pages; 0 when it cannot be laid out.
    virtual qint64 printedPageCount(const platform::AttributedString& text) { return 0; }

    // --- The writing history
    virtual QVariantList writingHistory() const = 0;
    // Brings the history up to date now, with the draft totals refreshed.
    virtual void bringWritingHistoryUpToDate() = 0;
};

// The statistics area's view of a real project and its window; null while no maker is installed.
PLM_EXPORT std::unique_ptr<PLMStatisticsProjectPort> makeStatisticsProject(PLMProjectPort& document);
// Made by the maker the project window installs (PLMWindowMakers); null without one.
using PLMStatisticsProjectMaker = std::function<std::unique_ptr<PLMStatisticsProjectPort>(PLMProjectPort& document)>;
PLM_EXPORT void setStatisticsProjectMaker(PLMStatisticsProjectMaker maker);
