#pragma once

// The draft's totals as the targets panel gives them with its default options (the included texts of the
// Draft folder), for project tests that run without the statistics area: a statistics area without panel or
// sheets, made for the projects opened while it is installed.

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMStatisticsWindowsPort.h"

#include <memory>

class DraftTotalsFake final : public PLMStatisticsWindowsPort {
public:
    explicit DraftTotalsFake(PLMProjectPort& document)
        : m_document(document)
    {
    }

    void getCurrentCompiledDraftWordCount_characterCount(qint64* words, qint64* characters) override
    {
        qint64 wordSum = 0;
        qint64 characterSum = 0;
        for (const PLMBinderDocumentPointer& item :
            m_document.binderController()->draftFolder()->exportableDescendants()) {
            wordSum += qint64(PLMItemTextQueriesPort::of(m_document).wordCountForBinderDocument(item));
            characterSum += qint64(PLMItemTextQueriesPort::of(m_document).characterCountForBinderDocument(item));
        }
        if (words)
            *words = wordSum;
        if (characters)
            *characters = characterSum;
    }
    bool projectTargetsPanelIsVisible() const override { return false; }
    void toggleProjectTargetsPanel() override { }
    void orderFrontProjectStatisticsSheet() override { }
    void orderFrontWritingHistorySheet() override { }

private:
    PLMProjectPort& m_document;
};

// Installs the fake's maker in place of the installed one, and the previous one back at the end.
class DraftTotalsFakeScope {
public:
    DraftTotalsFakeScope()
        : m_previous(statisticsWindowsMaker())
    {
        installStatisticsWindowsMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMStatisticsWindowsPort> {
            return std::make_unique<DraftTotalsFake>(document);
        });
    }
    ~DraftTotalsFakeScope() { installStatisticsWindowsMaker(m_previous); }
    DraftTotalsFakeScope(const DraftTotalsFakeScope&) = delete;
    DraftTotalsFakeScope& operator=(const DraftTotalsFakeScope&) = delete;

private:
    PLMStatisticsWindowsMaker m_previous;
};
