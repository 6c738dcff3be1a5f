#pragma once

// The draft's totals as the targets panel gives them with its default options (the included texts of the
// Draft folder), for project tests that run without the statistics area. Installed for the projects opened
// while it lives.

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectTargetsServices.h"

#include <memory>
#include <utility>

class DraftTotalsFake final : public PLMProjectTargetsServices {
public:
    void getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
        qint64* words, qint64* characters, PLMProjectPort& document) override
    {
        qint64 wordSum = 0;
        qint64 characterSum = 0;
        for (const PLMBinderDocumentPointer& item :
            document.binderController()->draftFolder()->exportableDescendants()) {
            wordSum += qint64(document.wordCountForBinderDocument(item));
            characterSum += qint64(document.characterCountForBinderDocument(item));
        }
        if (words)
            *words = wordSum;
        if (characters)
            *characters = characterSum;
    }
    bool hasProjectTargetsPanel() const override { return false; }
    bool projectTargetsPanelIsVisible(const PLMProjectPort&) const override { return false; }
    void toggleProjectTargetsPanel(PLMProjectPort&) override { }
};

// Puts the fake in place of the installed answers, and the previous ones back at the end.
class DraftTotalsFakeScope {
public:
    DraftTotalsFakeScope()
        : m_previous(
            std::exchange(PLMMainDocumentNeighbours::shared().projectTargets, std::make_shared<DraftTotalsFake>()))
    {
    }
    ~DraftTotalsFakeScope() { PLMMainDocumentNeighbours::shared().projectTargets = m_previous; }
    DraftTotalsFakeScope(const DraftTotalsFakeScope&) = delete;
    DraftTotalsFakeScope& operator=(const DraftTotalsFakeScope&) = delete;

private:
    std::shared_ptr<PLMProjectTargetsServices> m_previous;
};
