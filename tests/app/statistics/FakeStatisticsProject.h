/*
 * Stands in for both ports the statistics code talks to, with one object playing the project and
 * its targets. The setters write plain values into one settings struct, which the getters read
 * back, so a change made through the targets port shows at once on the project side. Items added
 * by a test feed the draft list, the counts and the texts through a lookup by address. Nothing is
 * computed from anything else behind the caller's back: session counts, history and clock stay as
 * set until a test or a call changes them.
 */
#pragma once

// A project as the statistics area sees it, held in memory: settings, session counts, items with counts
// and texts, a clock and a writing history the tests set.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMStatisticsProjectPort.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "platform/foundation/IndexSet.h"

#include <QHash>

class FakeStatisticsProject final : public PLMStatisticsProjectPort, public PLMProjectTargetsPort {
public:
    struct Item {
        qint64 words = 0;
        qint64 characters = 0;
        QString text;
    };

    PLMProjectTargetSettings settings;
    QList<PLMBinderDocumentPointer> draftItems;
    // Keyed by the object's address, so a lookup finds an entry only through the very item that
    // was added, not through another one with equal content.
    QHash<const PLMBinderDocument*, Item> items;
    PLMBinderDocumentList selection;
    // Stands still at two in the afternoon, so results that depend on the time repeat exactly; a
    // test moves it by assigning a new value.
    QDateTime clock {QDate(2024, 5, 10), QTime(14, 0)};
    QVariantList history;
    QVariantMap uiState;
    // Raised only by setHasChanges(). The target setters below leave it alone, so it shows what
    // the code under test reported itself.
    int changes = 0;
    int historyUpdates = 0;

    // Adds the item to the draft but not to the selection, which a test fills separately.
    PLMBinderDocumentPointer addItem(qint64 words, const QString& text = QString(), bool included = true)
    {
        PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
        item->setType(PLMBinderDocument::TextType);
        item->setIncludeInExport(included);
        // The word count is taken as given, never counted from the text. Without a text, five
        // characters stand for each word: 100 words give 1500 characters for 300 words and 500 for
        // 100, while the text itself stays empty.
        items.insert(item.get(), {words, text.isEmpty() ? words * 5 : text.size(), text});
        draftItems.append(item);
        return item;
    }
    // Leaves characters and text as they were: an item added with 100 words and then set to 200
    // still has 500 characters. An item not yet known gets a new entry with zero characters.
    void setWords(const PLMBinderDocumentPointer& item, qint64 words) { items[item.get()].words = words; }

    const void* notificationObject() const override { return this; }
    QString projectPath() const override { return QStringLiteral("/tmp/Book.plum"); }
    QString projectName() const override { return QStringLiteral("Book"); }
    QWidget* sheetParentWindow() const override { return nullptr; }
    QDateTime now() const override { return clock; }
    void setHasChanges() override { ++changes; }
    // A key that was never set gives an invalid QVariant.
    QVariant UIStateForKey(const QString& key) const override { return uiState.value(key); }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override { uiState.insert(key, value); }

    const PLMProjectTargetSettings& targetSettings() const override { return settings; }
    // The same object serves as the targets port, so no second copy of the settings can drift
    // apart.
    PLMProjectTargetsPort& targets() override { return *this; }
    void setDraftTarget(qint64 v) override { settings.draftTarget = v; }
    void setDraftTargetType(qint64 v) override { settings.draftTargetType = v; }
    void setSessionTarget(qint64 v) override { settings.sessionTarget = v; }
    void setSessionTargetType(qint64 v) override { settings.sessionTargetType = v; }
    void setDraftTargetOnlyCountsExportable(bool v) override { settings.draftTargetOnlyCountsExportable = v; }
    void setDraftTargetCountsCurrentCompileGroup(bool v) override { settings.draftTargetCountsCurrentCompileGroup = v; }
    void setHasDraftTargetDeadline(bool v) override { settings.hasDraftTargetDeadline = v; }
    void setDraftTargetDeadlineDate(const QDateTime& v) override { settings.draftTargetDeadlineDate = v; }
    void setDraftTargetShowsOverrun(bool v) override { settings.draftTargetShowsOverrun = v; }
    void setDraftTargetOverrunAllowance(qint64 v) override { settings.draftTargetOverrunAllowance = v; }
    void setAllowsNegativesInSessionTargets(bool v) override { settings.allowsNegativesInSessionTargets = v; }
    void setSessionCountResetType(quint64 v) override { settings.sessionCountResetType = v; }
    void setSessionCountResetTime(JXTime v) override { settings.sessionCountResetTime = v; }
    void setNextSessionCountResetDate(const QDateTime& v) override { settings.nextSessionCountResetDate = v; }
    void setAutomaticallyCalculatesSessionTargetFromDeadline(bool v) override
    {
        settings.automaticallyCalculatesSessionTargetFromDeadline = v;
    }
    void setAutomaticSessionTargetWritingDays(const std::optional<platform::IndexSet>& v) override
    {
        settings.automaticSessionTargetWritingDays = v;
    }
    void setSessionTargetAllowsWritingOnDeadlineDate(bool v) override
    {
        settings.sessionTargetAllowsWritingOnDeadlineDate = v;
    }
    void setProjectTargetsShowUserNotifications(bool v) override { settings.projectTargetsShowUserNotifications = v; }
    void setSessionTargetsIncludeAll(bool v) override { settings.sessionTargetsIncludeAll = v; }
    // The statistics area sets no item's target.
    void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString&, quint64, qint64, quint64, bool, bool, quint64, bool) override
    {
    }

    // Read from the settings, not summed over the items: setWords() does not move it.
    qint64 sessionWordCount() const override { return settings.sessionWordCount; }
    qint64 sessionCharacterCount() const override { return settings.sessionCharacterCount; }
    // Leaves the session start date alone; that takes a separate call to updateSessionStartDate().
    void resetSessionCounts() override { settings.sessionWordCount = settings.sessionCharacterCount = 0; }
    void updateSessionStartDate() override { settings.sessionStartDate = clock; }

    // Keeps the order of adding. An item added with included set to false drops out only while the
    // exportable-only setting is on.
    PLMBinderDocumentList draftTargetItems() const override
    {
        PLMBinderDocumentList counted;
        for (const PLMBinderDocumentPointer& item : draftItems)
            if (!settings.draftTargetOnlyCountsExportable || item->includeInExport())
                counted.append(item);
        return counted;
    }
    QString countedGroupTitle(bool) const override { return QStringLiteral("Draft"); }
    qint64 wordCountForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        // An unknown item counts as zero, and asking does not create an entry.
        return items.value(item.get()).words;
    }
    qint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return items.value(item.get()).characters;
    }
    PLMBinderDocumentList compilableBinderDocuments(bool) override { return draftTargetItems(); }
    PLMBinderDocumentList selectedBinderDocuments() const override { return selection; }
    platform::AttributedString textForCounting(const PLMBinderDocumentPointer& item, bool, bool) override
    {
        return platform::AttributedString(items.value(item.get()).text);
    }
    QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return items.value(item.get()).text;
    }
    PLMCompiledStatistics compiledStatistics(const PLMBinderDocumentList&, bool) override { return {}; }
    QVariantList writingHistory() const override { return history; }
    // Only counts the call; the history keeps what the test put there.
    void bringWritingHistoryUpToDate() override { ++historyUpdates; }
};
