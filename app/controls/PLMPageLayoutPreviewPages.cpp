/*
 * Answers a print preview's questions from a list of maps, one map per page. The answers about a
 * single page go through entryForPage, which yields an empty map for a page outside the list, so
 * such a page has no texts, an empty description and unreversed margins. The code here only reads
 * the list; subclasses can reach and fill it.
 */
#include "app/controls/PLMPageLayoutPreviewPages.h"

QVariantMap PLMPageLayoutPreviewPages::entryForPage(quint64 page) const
{
    // Pages count from 1: with three entries, page 1 reads index 0, while 0 and 4 give an empty
    // map. The test comes first because 0 - 1 would wrap round in unsigned arithmetic.
    if (page < 1 || page > quint64(m_pageLayoutPreviews.size()))
        return {};
    return m_pageLayoutPreviews.at(qsizetype(page - 1)).toMap();
}

std::optional<platform::AttributedString> PLMPageLayoutPreviewPages::textForPage(quint64 page, const char* key) const
{
    const QVariant text = entryForPage(page).value(QString::fromLatin1(key));
    // A missing key or a value of another, unconvertible type gives no text at all, which the
    // caller can tell from a stored but empty text.
    if (!text.canConvert<platform::AttributedString>())
        return std::nullopt;
    return text.value<platform::AttributedString>();
}

quint64 PLMPageLayoutPreviewPages::numberOfPagesForPrintInfoPreviewView(JXPrintInfoPreviewView&)
{
    return quint64(m_pageLayoutPreviews.size());
}

std::optional<platform::AttributedString> PLMPageLayoutPreviewPages::printInfoPreviewView_leftHeaderTextForPage(
    JXPrintInfoPreviewView&, quint64 page)
{
    return textForPage(page, "leftHeader");
}

std::optional<platform::AttributedString> PLMPageLayoutPreviewPages::printInfoPreviewView_centerHeaderTextForPage(
    JXPrintInfoPreviewView&, quint64 page)
{
    return textForPage(page, "centerHeader");
}

std::optional<platform::AttributedString> PLMPageLayoutPreviewPages::printInfoPreviewView_rightHeaderTextForPage(
    JXPrintInfoPreviewView&, quint64 page)
{
    return textForPage(page, "rightHeader");
}

std::optional<platform::AttributedString> PLMPageLayoutPreviewPages::printInfoPreviewView_leftFooterTextForPage(
    JXPrintInfoPreviewView&, quint64 page)
{
    return textForPage(page, "leftFooter");
}

std::optional<platform::AttributedString> PLMPageLayoutPreviewPages::printInfoPreviewView_centerFooterTextForPage(
    JXPrintInfoPreviewView&, quint64 page)
{
    return textForPage(page, "centerFooter");
}

std::optional<platform::AttributedString> PLMPageLayoutPreviewPages::printInfoPreviewView_rightFooterTextForPage(
    JXPrintInfoPreviewView&, quint64 page)
{
    return textForPage(page, "rightFooter");
}

QString PLMPageLayoutPreviewPages::printInfoPreviewView_descriptionForPage(JXPrintInfoPreviewView&, quint64 page)
{
    return entryForPage(page).value(QStringLiteral("description")).toString();
}

bool PLMPageLayoutPreviewPages::printInfoPreviewView_pageShouldReverseMargins(JXPrintInfoPreviewView&, quint64 page)
{
    // An entry without this key counts as false.
    return entryForPage(page).value(QStringLiteral("isVerso")).toBool();
}
