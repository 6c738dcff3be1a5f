/*
 * Finds which untitled folders should lend their name to the book file that one of their items
 * begins. The constructor does all the searching: one pass over the text notes the order of the
 * items and which show a title, then a climb through the binder picks an ancestor for each
 * untitled item that qualifies. Both const methods only read the resulting table, one rewriting
 * title records and the other adding link targets.
 */
#include "PLMEBookFileStartTitles.h"

#include "app/compile/PLMCompileAttributeNames.h"

#include <QList>
#include <QSet>

PLMEBookFileStartTitles::PLMEBookFileStartTitles(const platform::AttributedString& book, const ItemFinder& itemForUUID,
    const QHash<QString, qint64>& compiledItems, const PLMBinderProjectPort* project)
    : m_project(project)
{
    // The table then stays empty and both methods leave their maps unchanged.
    if (!itemForUUID || compiledItems.isEmpty())
        return;
    // The items in the order their text comes, and those whose title the book shows.
    QStringList order;
    QSet<QString> withText;
    QSet<QString> titled;
    const platform::Range all(0, book.length());
    book.enumerateAttribute(PLMBinderDocTitleInfo, all, {}, [&](const QVariant& value, platform::Range run, bool&) {
        const QString uuid = value.isValid() ? value.toMap().value(QStringLiteral("BinderUUID")).toString() : QString();
        if (uuid.isEmpty())
            return;
        if (!withText.contains(uuid)) {
            withText.insert(uuid);
            order.append(uuid);
        }
        // An item's text may come in several runs; one title mark in any of them settles it.
        if (titled.contains(uuid))
            return;
        book.enumerateAttribute(PLMTitle, run, {}, [&](const QVariant& mark, platform::Range, bool& stop) {
            if (mark.isValid()) {
                titled.insert(uuid);
                stop = true;
            }
        });
    });
    PLMBinderDocumentPointer previous;
    for (const QString& uuid : std::as_const(order)) {
        const PLMBinderDocumentPointer item = itemForUUID(uuid);
        if (item && !titled.contains(uuid)) {
            // Climb while the ancestor is compiled, gives no text and has had none of its items' text yet.
            PLMBinderDocumentPointer credited;
            for (PLMBinderDocumentPointer ancestor = item->binderParent(); ancestor;
                 ancestor = ancestor->binderParent()) {
                // Say Part holds Chapter, which holds two untitled scenes, and neither folder has
                // text. Scene 1 climbs past Chapter to Part and is credited with Part; scene 2
                // stops at Chapter at once, because scene 1 came before it.
                if (!compiledItems.contains(ancestor->uniqueID()) || withText.contains(ancestor->uniqueID())
                    || (previous && previous->isDescendantOfNode(ancestor)))
                    break;
                credited = ancestor;
            }
            if (credited)
                m_ancestorForFirstItem.insert(uuid, credited);
        }
        // Titled items count too, so a later untitled sibling can't claim their folder.
        if (item)
            previous = item;
    }
}

void PLMEBookFileStartTitles::creditFileStart(QVariantMap& titleInfo) const
{
    const auto found = m_ancestorForFirstItem.constFind(titleInfo.value(QStringLiteral("BinderUUID")).toString());
    if (found == m_ancestorForFirstItem.constEnd())
        return;
    const QString title = found.value()->displayTitleForMainDocument(m_project);
    titleInfo.insert(QStringLiteral("FullTitle"), title);
    titleInfo.insert(QStringLiteral("TitleOnly"), title);
    titleInfo.insert(QStringLiteral("BinderUUID"), found.value()->uniqueID());
}

void PLMEBookFileStartTitles::addAncestorLinks(QVariantMap& linkInfo) const
{
    for (auto it = m_ancestorForFirstItem.cbegin(); it != m_ancestorForFirstItem.cend(); ++it) {
        const QString target = linkInfo.value(it.key()).toString();
        // A link the ancestor already has wins. The fragment is cut so that the link opens the
        // file's top: "body3.xhtml#doc2" becomes "body3.xhtml".
        if (!target.isEmpty() && !linkInfo.contains(it.value()->uniqueID()))
            linkInfo.insert(it.value()->uniqueID(), target.section(u'#', 0, 0));
    }
}
