// The undoable item edits, the text display toggles and the commands on item links and selected text, as the
// item edits and the display toggles carry them out.
#include "PLMMainDocument.h"

void PLMMainDocument::setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title)
{
    m_itemEdits.setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

void PLMMainDocument::setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis)
{
    m_itemEdits.setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuid, synopsis);
}

void PLMMainDocument::setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
    const QVariantList& values, const QStringList& uuids, const QString& identifier)
{
    m_itemEdits.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, identifier);
}

void PLMMainDocument::setIncludeInExport_forBinderDocumentsWithUniqueIDs(
    const QList<bool>& flags, const QStringList& uuids)
{
    m_itemEdits.setIncludeInExport_forBinderDocumentsWithUniqueIDs(flags, uuids);
}

void PLMMainDocument::cacheEditsToSynopsis_ofBinderDocument(const QString& text, const Pointer& item)
{
    m_saver.cacheEditsToSynopsis_ofBinderDocument(text, item);
}

void PLMMainDocument::updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength)
{
    m_itemEdits.updateIconsAfterTextChangeWithNewLength_oldLength(newLength, oldLength);
}

bool PLMMainDocument::editPlumeningsShowsTitles() const
{
    return m_textDisplayToggles.editPlumeningsShowsTitles();
}

bool PLMMainDocument::onlyShowsPlumeningsTitlesGroups() const
{
    return m_textDisplayToggles.onlyShowsPlumeningsTitlesGroups();
}

bool PLMMainDocument::plumeningsShouldShowTitleForBinderDocument(const Pointer& item) const
{
    return m_textDisplayToggles.plumeningsShouldShowTitleForBinderDocument(item);
}

bool PLMMainDocument::showsInvisibles() const
{
    return m_textDisplayToggles.showsInvisibles();
}

bool PLMMainDocument::hidesMarkup() const
{
    return m_textDisplayToggles.hidesMarkup();
}

QString PLMMainDocument::annotationColorAutosaveName()
{
    return PLMTextDisplayToggles::annotationColorAutosaveName();
}

QString PLMMainDocument::hideMarkupAutosaveName()
{
    return PLMTextDisplayToggles::hideMarkupAutosaveName();
}

QColor PLMMainDocument::currentAnnotationColor() const
{
    return m_textDisplayToggles.currentAnnotationColor();
}

void PLMMainDocument::setCurrentAnnotationColor(const QColor& color)
{
    m_textDisplayToggles.setCurrentAnnotationColor(color);
}

void PLMMainDocument::orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(
    platform::TextView& textView, const Pointer& item)
{
    m_itemEdits.orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(textView, item);
}

void PLMMainDocument::orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
    platform::TextView& textView, const Pointer& item, const Pointer& linkedItem)
{
    m_itemEdits.orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(textView, item, linkedItem);
}

void PLMMainDocument::appendAttributedString_toBinderDocument(
    const platform::AttributedString& text, const Pointer& item)
{
    m_itemEdits.appendAttributedString_toBinderDocument(text, item);
}

void PLMMainDocument::updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView)
{
    m_itemEdits.updatePlumenerLinksInTextViewToUseTargetTitles(textView);
}

void PLMMainDocument::showQuickReferencePanelForBinderDocument(const Pointer& item)
{
    m_itemEdits.showQuickReferencePanelForBinderDocument(item);
}

void PLMMainDocument::deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items)
{
    m_itemEdits.deleteBinderDocumentsCompletely(items);
}
