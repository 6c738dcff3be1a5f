/*
 * Manages a project's keyword tree and the keyword lists of its binder documents. Documents do not
 * hold keywords themselves but small maps with a keyword ID, which the colour and tooltip methods
 * resolve against m_keywords and skip when no keyword has that ID. New keywords enter the tree
 * through insertTopLevelKeyword, which together with removeTopLevelKeyword forms an undo pair.
 * Adding and removing keywords on documents both compute complete new lists and pass them to
 * setKeywordArrays_forBinderDocumentsWithUniqueIDs, where undo, modification dates, the change
 * mark and the notification are handled.
 */
#include "app/metadata/PLMProjectKeywordsModel.h"

#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMColorAdditions.h"
#include "app/metadata/PLMMetadataModelSupport.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "framework/foundation/PLMAppearance.h"

#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UndoManager.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

namespace projectkeywords {

// An entry that lacks the ID key, or is not a map at all, reads as 0.
qint64 keywordIDOf(const QVariant& entry)
{
    return entry.toMap().value(PLMKeywordIDKey).toLongLong();
}

QVariantMap entryFor(qint64 keywordID)
{
    return {{PLMKeywordIDKey, keywordID}};
}

// Collects the titles from the top level down to the keyword. A title is appended only for the
// keyword itself or for a branch in which the search finds the ID, so nothing has to be taken off
// again and a failed top-level search leaves titles empty.
bool pathToKeyword(const PLMKeywordList& level, qint64 keywordID, QStringList& titles)
{
    for (const PLMKeywordPointer& keyword : level) {
        // A keyword counts as one of its own ancestors here.
        const bool isIt = keyword->keywordID() == keywordID;
        if (!isIt && !PLMKeyword::keywordWithID_inKeywordsArray(keywordID, keyword->keywordChildren()))
            continue;
        titles.append(keyword->title());
        return isIt || pathToKeyword(keyword->keywordChildren(), keywordID, titles);
    }
    return false;
}

} // namespace projectkeywords

PLMProjectKeywordsModel::PLMProjectKeywordsModel(PLMMetadataProjectPort& document)
    : m_document(document)
    , m_keywords(m_ownKeywords)
{
}

// Takes the keyword tree from the caller in place of the model's own m_ownKeywords.
PLMProjectKeywordsModel::PLMProjectKeywordsModel(PLMMetadataProjectPort& document, PLMKeywordList& tree)
    : m_document(document)
    , m_keywords(tree)
{
}

PLMProjectKeywordsModel::~PLMProjectKeywordsModel() = default;

std::optional<PLMKeywordInfo> PLMProjectKeywordsModel::Lookup::keywordWithID(qint64 keywordID) const
{
    const PLMKeywordPointer keyword = m_model.keywordWithID(keywordID);
    if (!keyword)
        return std::nullopt;
    // Hands out title and colour instead of the keyword, so users of the lookup get no handle
    // through which they could change the tree.
    return PLMKeywordInfo {keyword->title(), keyword->color()};
}

void PLMProjectKeywordsModel::setKeywords(const PLMKeywordList& keywords)
{
    // A list that still shares its data with the current one has the same content, so there is
    // nothing to store or announce. Empty lists are exempt, because two empty lists can count as
    // shared without one having been assigned from the other; setting an empty list therefore
    // always posts.
    if (keywords.isSharedWith(m_keywords) && !keywords.isEmpty())
        return;
    m_keywords = keywords;
    // Separates the list from the caller's at once, so a later call with the caller's list is not
    // mistaken for the current one. Only the list is split; its entries still point to the same
    // keyword objects.
    m_keywords.detach();
    PLMMetadataModelSupport::post(m_document, PLMKeywordsDidChangeNotification);
}

PLMKeywordPointer PLMProjectKeywordsModel::keywordWithID(qint64 keywordID) const
{
    return PLMKeyword::keywordWithID_inKeywordsArray(keywordID, m_keywords);
}

PLMKeywordPointer PLMProjectKeywordsModel::keywordWithTitle_creatingIfNecessary(const QString& title, bool create)
{
    return keywordWithTitle_creatingIfNecessary_preferredColor(title, create, QColor());
}

PLMKeywordPointer PLMProjectKeywordsModel::keywordWithTitle_creatingIfNecessary_preferredColor(
    const QString& title, bool create, const QColor& preferredColor)
{
    // An existing keyword is returned as it is and the preferred colour is ignored. With create
    // false, a title that is not found gives a null pointer.
    if (PLMKeywordPointer found = PLMKeyword::firstKeywordWithTitle_inKeywordsArray(title, m_keywords);
        found || !create)
        return found;
    const PLMKeywordList all = PLMKeyword::allKeywordsFromRootArray(m_keywords);
    // Starting at -1 gives the first keyword of an empty project the ID 0. With the IDs 0, 4 and 7
    // in use the new one gets 8; gaps are not filled, so a document entry that still carries a
    // lower, removed ID does not suddenly name the new keyword.
    qint64 highest = -1;
    for (const PLMKeywordPointer& keyword : all)
        highest = std::max(highest, keyword->keywordID());
    PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setTitle(title);
    const QList<QColor>& palette = PLMColorAdditions::keywordColors();
    // Without a valid preferred colour the palette is used in turn by keyword count: with 3
    // keywords present the new one gets the colour at index 3, and once the count reaches the
    // palette size it starts again at index 0.
    keyword->setColor(preferredColor.isValid() ? preferredColor : palette.at(all.size() % palette.size()));
    keyword->setKeywordID(highest + 1);
    insertTopLevelKeyword(keyword, m_keywords.size());
    // Sent after the insertion, with m_creationSource attached so that receivers can tell where
    // the keyword was created. The undo steps post the same notification without a source.
    PLMMetadataModelSupport::post(m_document, PLMKeywordsDidChangeNotification,
        {{PLMKeywordsDidChangeSourceKey, QVariant::fromValue(const_cast<void*>(m_creationSource))}});
    return keyword;
}

void PLMProjectKeywordsModel::insertTopLevelKeyword(const PLMKeywordPointer& keyword, qsizetype index)
{
    // The closure keeps the keyword itself, so undoing and redoing bring back the same object with
    // its ID, and document entries naming that ID resolve again. It posts on its own because the
    // insert and remove methods leave announcing to their caller.
    if (platform::UndoManager* undo = m_document.undoManager())
        undo->registerUndo(this, [this, keyword] {
            removeTopLevelKeyword(keyword);
            PLMMetadataModelSupport::post(m_document, PLMKeywordsDidChangeNotification);
        });
    // The index comes from an earlier state when an undo step calls this, and the list may have
    // become shorter since. Clamping turns index 5 in a list of 3 into 3, which appends.
    m_keywords.insert(std::clamp<qsizetype>(index, 0, m_keywords.size()), keyword);
}

void PLMProjectKeywordsModel::removeTopLevelKeyword(const PLMKeywordPointer& keyword)
{
    const qsizetype index = m_keywords.indexOf(keyword);
    // A keyword that is no longer at the top level is left alone, and no undo step is registered
    // for it.
    if (index < 0)
        return;
    if (platform::UndoManager* undo = m_document.undoManager())
        undo->registerUndo(this, [this, keyword, index] {
            insertTopLevelKeyword(keyword, index);
            PLMMetadataModelSupport::post(m_document, PLMKeywordsDidChangeNotification);
        });
    m_keywords.removeAt(index);
}

QColor PLMProjectKeywordsModel::colorForKeywordWithTitle_caseSensitive(const QString& title, bool caseSensitive) const
{
    const PLMKeywordPointer keyword
        = PLMKeyword::firstKeywordWithTitle_inKeywordsArray_caseSensitive(title, m_keywords, caseSensitive);
    // An invalid colour is returned both for an unknown title and for a keyword without a colour,
    // so callers cannot tell the two apart.
    return keyword ? keyword->color() : QColor();
}

bool PLMProjectKeywordsModel::keywordsArray_containsTitle(const PLMKeywordList& keywords, const QString& title)
{
    return bool(PLMKeyword::firstKeywordWithTitle_inKeywordsArray_caseSensitive(title, keywords, false));
}

QStringList PLMProjectKeywordsModel::allKeywordStrings() const
{
    QStringList titles;
    QSet<QString> taken;
    for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(m_keywords)) {
        // Titles that differ only in case count as one, and the spelling met first is kept: "Hero"
        // followed by "hero" yields just "Hero".
        const QString folded = keyword->title().toLower();
        if (taken.contains(folded))
            continue;
        taken.insert(folded);
        titles.append(keyword->title());
    }
    std::stable_sort(titles.begin(), titles.end(),
        [](const QString& a, const QString& b) { return platform::localizedStandardCompare(a, b) < 0; });
    return titles;
}

// Gives the document at each position the list at the same position. Undo calls this method again
// with the former lists, and that call registers the opposite step in turn.
void PLMProjectKeywordsModel::setKeywordArrays_forBinderDocumentsWithUniqueIDs(
    const QList<QVariantList>& lists, const QStringList& uuids)
{
    if (lists.isEmpty())
        return;
    const PLMBinderDocumentList items = PLMMetadataModelSupport::binderDocumentsForUniqueIDs(m_document, uuids);
    QList<QVariantList> previous;
    // Read before anything is changed, in the order of items, because undo pairs the lists with
    // the documents by position.
    for (const PLMBinderDocumentPointer& item : items)
        previous.append(item->keywords());
    // Taken from the documents that were found rather than from the caller's uuids, so that the
    // former lists and the IDs line up when undo runs.
    const QStringList foundUUIDs = PLMMetadataModelSupport::uniqueIDsOf(items);
    PLMMetadataModelSupport::registerUndo(
        m_document, this,
        [this, previous, foundUUIDs] { setKeywordArrays_forBinderDocumentsWithUniqueIDs(previous, foundUUIDs); },
        platform::localized("Change Keywords"));
    // The loop pairs by index. If the lookup finds fewer documents than there are lists, the lists
    // after the gap would land on the wrong documents, so nothing is set at all.
    if (items.size() != lists.size()) {
        qWarning("** Error in -setKeywordArrays:forBinderDocumentsWithUniqueIDs: mismatching document and keyword "
                 "setting numbers.");
        return;
    }
    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        PLMBinderDocument& item = *items.at(i);
        // Root folders take no keywords. An unchanged list is skipped too, so that its document
        // keeps its modification date.
        if (PLMMetadataModelSupport::isRootFolder(item) || lists.at(i) == item.keywords())
            continue;
        item.setKeywords(lists.at(i));
        item.setModifiedDate(QDateTime::currentDateTime());
        changed = true;
    }
    // When no list differed, the project is not marked as changed and no notification goes out.
    if (!changed)
        return;
    m_document.setHasChanges(true);
    // Reports all documents of the call, including those the loop skipped.
    PLMMetadataModelSupport::postChangedItems(m_document, PLMBinderDocumentsKeywordsWereUpdatedNotification, items);
}

void PLMProjectKeywordsModel::addKeywords_toBinderDocuments(
    const PLMKeywordList& keywords, const PLMBinderDocumentList& items)
{
    QList<QVariantList> lists;
    for (const PLMBinderDocumentPointer& item : items) {
        QVariantList list = item->keywords();
        for (const PLMKeywordPointer& keyword : keywords) {
            const QVariantMap entry = projectkeywords::entryFor(keyword->keywordID());
            // Keeps a keyword from appearing twice: a document with ID 3 that is given 3 and 5
            // ends up with 3, 5. Existing entries keep their order and new ones follow.
            if (!list.contains(entry))
                list.append(entry);
        }
        lists.append(list);
    }
    setKeywordArrays_forBinderDocumentsWithUniqueIDs(lists, PLMMetadataModelSupport::uniqueIDsOf(items));
}

void PLMProjectKeywordsModel::removeKeywords_fromBinderDocuments(
    const PLMKeywordList& keywords, const PLMBinderDocumentList& items)
{
    QSet<qint64> removed;
    for (const PLMKeywordPointer& keyword : keywords)
        removed.insert(keyword->keywordID());
    QList<QVariantList> lists;
    for (const PLMBinderDocumentPointer& item : items) {
        QVariantList list;
        for (const QVariant& entry : item->keywords()) {
            // Compares by ID alone, whereas adding compares whole entries. What remains keeps its
            // order.
            if (!removed.contains(projectkeywords::keywordIDOf(entry)))
                list.append(entry);
        }
        lists.append(list);
    }
    setKeywordArrays_forBinderDocumentsWithUniqueIDs(lists, PLMMetadataModelSupport::uniqueIDsOf(items));
}

QList<qint64> PLMProjectKeywordsModel::keywordIDsOf(const PLMBinderDocument& item) const
{
    QList<qint64> ids;
    for (const QVariant& entry : item.keywords())
        ids.append(projectkeywords::keywordIDOf(entry));
    return ids;
}

std::optional<QList<QColor>> PLMProjectKeywordsModel::keywordColorsForBinderDocument(
    const PLMBinderDocument* item) const
{
    // No value means there is no document or it has no keywords. A document whose keywords are all
    // unknown or colourless gets an empty list instead, so callers have to tell the two cases
    // apart.
    if (!item || item->keywords().isEmpty())
        return std::nullopt;
    QList<QColor> colors;
    for (qint64 keywordID : keywordIDsOf(*item)) {
        if (const PLMKeywordPointer keyword = keywordWithID(keywordID); keyword && keyword->color().isValid())
            colors.append(keyword->color());
    }
    return colors;
}

QString PLMProjectKeywordsModel::keywordsToolTipForBinderDocument(const PLMBinderDocument* item) const
{
    if (!item)
        return QString(QStringLiteral(""));
    QStringList titles;
    for (qint64 keywordID : keywordIDsOf(*item)) {
        if (const PLMKeywordPointer keyword = keywordWithID(keywordID); keyword && !keyword->title().isEmpty())
            titles.append(keyword->title());
    }
    return titles.join(QStringLiteral(", "));
}

QString PLMProjectKeywordsModel::toolTipForKeywordWithID(qint64 keywordID) const
{
    QStringList titles;
    // On success titles holds at least the keyword's own title, which is what makes first() valid
    // below.
    if (!projectkeywords::pathToKeyword(m_keywords, keywordID, titles))
        return QString(QStringLiteral(""));
    QString path = titles.first();
    // Only the first separator is a colon: the titles A, B and C become "A: B - C", and a
    // top-level keyword shows its title alone.
    for (qsizetype i = 1; i < titles.size(); ++i)
        path += (i == 1 ? QStringLiteral(": ") : QStringLiteral(" - ")) + titles.at(i);
    return JXStringAdditions::drawingString(path);
}

platform::Image PLMProjectKeywordsModel::iconForKeywordWithID(qint64 keywordID) const
{
    return iconForKeywordWithID_inView(keywordID, nullptr);
}

platform::Image PLMProjectKeywordsModel::iconForKeywordWithID_inView(qint64 keywordID, const QWidget* view) const
{
    const PLMKeywordPointer keyword = keywordWithID(keywordID);
    // An unknown ID or a keyword without a colour fills with transparent, so the icon keeps its
    // size and, in light appearance, shows only the outline.
    const QColor color = keyword && keyword->color().isValid() ? keyword->color() : QColor(Qt::transparent);
    const bool outlined = !PLMAppearance::isDarkAppearance(view);
    return PLMApplicationImages::drawnImage(QSizeF(16, 16), [&](QPainter& painter) {
        QPainterPath square;
        square.addRoundedRect(QRectF(2, 2, 12, 12), 2, 2);
        painter.fillPath(square, color);
        if (outlined) {
            QPainterPath outline;
            // The half-unit inset puts a pen of width 1 inside the square: centred on 2.5 it
            // covers 2 to 3, and centred on 13.5 it covers 13 to 14, the edges of the fill.
            outline.addRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
            painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.1f), 1));
            painter.drawPath(outline);
        }
    });
}
