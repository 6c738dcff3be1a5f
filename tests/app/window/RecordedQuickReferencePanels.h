#pragma once

// Quick reference panels that open nothing: they keep the titles of the items the window shows in them.

#include "app/window/PLMQuickReferencePanels.h"

#include <QStringList>

namespace windowtest {

class RecordedPanels final : public PLMQuickReferencePanels {
public:
    explicit RecordedPanels(QStringList& titles)
        : m_titles(titles)
    {
    }
    void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        m_titles << item->title();
    }

private:
    QStringList& m_titles;
};

} // namespace windowtest
