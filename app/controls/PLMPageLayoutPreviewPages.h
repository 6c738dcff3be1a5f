#pragma once

#include "app/PlumenerExport.h"
#include "framework/pagelayout/JXPrintInfoPreviewView.h"

#include <QVariantList>
#include <QVariantMap>

// A page preview's answers from a list of page entries, one per kind of page: "leftHeader" to
// "rightFooter" (attributed texts), "description" and "isVerso". The compile sheet's preview and the format
// editor's page settings pane show their lists through it.
class PLM_EXPORT PLMPageLayoutPreviewPages : public JXPrintInfoPreviewViewDelegate {
public:
    const QVariantList& pageLayoutPreviews() const { return m_pageLayoutPreviews; }

    quint64 numberOfPagesForPrintInfoPreviewView(JXPrintInfoPreviewView& view) override;
    std::optional<platform::AttributedString> printInfoPreviewView_leftHeaderTextForPage(
        JXPrintInfoPreviewView& view, quint64 page) override;
    std::optional<platform::AttributedString> printInfoPreviewView_centerHeaderTextForPage(
        JXPrintInfoPreviewView& view, quint64 page) override;
    std::optional<platform::AttributedString> printInfoPreviewView_rightHeaderTextForPage(
        JXPrintInfoPreviewView& view, quint64 page) override;
    std::optional<platform::AttributedString> printInfoPreviewView_leftFooterTextForPage(
        JXPrintInfoPreviewView& view, quint64 page) override;
    std::optional<platform::AttributedString> printInfoPreviewView_centerFooterTextForPage(
        JXPrintInfoPreviewView& view, quint64 page) override;
    std::optional<platform::AttributedString> printInfoPreviewView_rightFooterTextForPage(
        JXPrintInfoPreviewView& view, quint64 page) override;
    QString printInfoPreviewView_descriptionForPage(JXPrintInfoPreviewView& view, quint64 page) override;
    bool printInfoPreviewView_pageShouldReverseMargins(JXPrintInfoPreviewView& view, quint64 page) override;

protected:
    QVariantList m_pageLayoutPreviews;

private:
    QVariantMap entryForPage(quint64 page) const;
    std::optional<platform::AttributedString> textForPage(quint64 page, const char* key) const;
};
