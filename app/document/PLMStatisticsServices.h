#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "framework/foundation/JXTime.h"
#include "platform/foundation/IndexSet.h"
#include "platform/text/AttributedString.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class PLMProjectPort;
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

// What the targets panel and the statistics and history sheets ask of their project and its window.
class PLM_EXPORT PLMStatisticsDocumentServices {
public:
    virtual ~PLMStatisticsDocumentServices();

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

    // --- Target settings (each setter marks the project changed and announces the change)
    virtual const PLMProjectTargetSettings& targetSettings() const = 0;
    virtual void setDraftTarget(qint64 target) = 0;
    virtual void setDraftTargetType(qint64 type) = 0;
    virtual void setSessionTarget(qint64 target) = 0;
    virtual void setSessionTargetType(qint64 type) = 0;
    virtual void setDraftTargetOnlyCountsExportable(bool only) = 0;
    virtual void setDraftTargetCountsCurrentCompileGroup(bool counts) = 0;
    virtual void setHasDraftTargetDeadline(bool has) = 0;
    virtual void setDraftTargetDeadlineDate(const QDateTime& date) = 0;
    virtual void setDraftTargetShowsOverrun(bool shows) = 0;
    virtual void setDraftTargetOverrunAllowance(qint64 allowance) = 0;
    virtual void setAllowsNegativesInSessionTargets(bool allows) = 0;
    virtual void setSessionCountResetType(quint64 type) = 0;
    virtual void setSessionCountResetTime(JXTime time) = 0;
    virtual void setNextSessionCountResetDate(const QDateTime& date) = 0;
    virtual void setAutomaticallyCalculatesSessionTargetFromDeadline(bool calculates) = 0;
    virtual void setAutomaticSessionTargetWritingDays(const std::optional<platform::IndexSet>& days) = 0;
    virtual void setSessionTargetAllowsWritingOnDeadlineDate(bool allows) = 0;
    virtual void setProjectTargetsShowUserNotifications(bool shows) = 0;
    virtual void setSessionTargetsIncludeAll(bool includeAll) = 0;

    // --- The session
    virtual qint64 sessionWordCount() const = 0;
    virtual qint64 sessionCharacterCount() const = 0;
    virtual void resetSessionCounts() = 0;
    virtual void updateSessionStartDate() = 0;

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

// What a project asks of its statistics area (targets panel, statistics sheet, writing history sheet): one
// object per project, made on first use by the maker the program installs at start.
class PLM_EXPORT PLMStatisticsWindowsServices {
public:
    virtual ~PLMStatisticsWindowsServices();

    // The draft's size: the one definition of what the draft target, the history and the challenge count.
    virtual void getCurrentCompiledDraftWordCount_characterCount(qint64* words, qint64* characters) = 0;
    virtual bool projectTargetsPanelIsVisible() const = 0;
    virtual void toggleProjectTargetsPanel() = 0;
    virtual void orderFrontProjectStatisticsSheet() = 0;
    virtual void orderFrontWritingHistorySheet() = 0;
};

using PLMStatisticsWindowsMaker
    = std::function<std::unique_ptr<PLMStatisticsWindowsServices>(PLMProjectPort& document)>;
PLM_EXPORT void setStatisticsWindowsMaker(PLMStatisticsWindowsMaker maker);
// Sets the maker and lets the projects ask their targets questions of the area made by it (none: no panel).
PLM_EXPORT void installStatisticsWindowsMaker(PLMStatisticsWindowsMaker maker);
PLM_EXPORT const PLMStatisticsWindowsMaker& statisticsWindowsMaker();
// The project's statistics area, made on first use; null while no maker is installed.
PLM_EXPORT PLMStatisticsWindowsServices* statisticsWindowsOfDocument(PLMProjectPort& document);
// The services of a real project and its window.
PLM_EXPORT std::unique_ptr<PLMStatisticsDocumentServices> makeStatisticsDocumentServices(PLMProjectPort& document);
// Made by the maker the project window installs (PLMWindowMakers); null without one.
using PLMStatisticsServicesMaker
    = std::function<std::unique_ptr<PLMStatisticsDocumentServices>(PLMProjectPort& document)>;
PLM_EXPORT void setStatisticsServicesMaker(PLMStatisticsServicesMaker maker);
