// Items opened from an item link's query, and the polling for changes made by the mobile edition.
#include "PLMMainDocument.h"

#include "PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectSync.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectTextMenus.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QRegularExpression>
#include <QTimer>

PLMDocumentLinkTarget::~PLMDocumentLinkTarget() = default;

namespace plmdocumentlinks {

// Where an item link opens without a "view": 0 the current editor, 1 the other, 2 a quick reference panel,
// 3 the docked copyholder.
const QString clickedLinksOpenMode = QStringLiteral("PLMClickedPlumenerLinksOpenMode");

// "id2", "doc13": the key's name and its number (0 for any other key).
quint64 numberOfKey(const QString& key, const QString& name)
{
    static const QRegularExpression numbered(QStringLiteral("^(id|doc)([0-9]+)$"));
    const QRegularExpressionMatch match = numbered.match(key);
    if (!match.hasMatch() || match.captured(1) != name)
        return 0;
    return match.captured(2).toULongLong();
}

} // namespace plmdocumentlinks

void PLMMainDocument::openBinderDocumentsFromURLQueryPairs(const QVariantMap& query)
{
    m_textMenus->openBinderDocumentsFromURLQueryPairs(query);
}

// --- PLMProjectTextMenus

void PLMProjectTextMenus::openBinderDocumentsFromURLQueryPairs(const QVariantMap& query)
{
    const std::shared_ptr<PLMDocumentLinkTarget> target = documentLinkTarget();
    if (query.isEmpty() || !target)
        return;
    const auto itemFor = [this, &query](const QString& idKey, const QString& titleKey) -> PLMBinderDocumentPointer {
        if (const QString uuid = query.value(idKey).toString(); !uuid.isEmpty()) {
            if (const PLMBinderDocumentPointer item
                = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid))
                return item;
        }
        const QString title = query.value(titleKey).toString();
        return title.isEmpty()
            ? nullptr
            : m_project.binderController()->firstBinderDocumentWithTitle_withLoosePunctuation(title, true);
    };

    bool splitOpened = false;
    if (const PLMBinderDocumentPointer item = itemFor(QStringLiteral("id"), QStringLiteral("doc"))) {
        const QString view = query.value(QStringLiteral("view")).toString().toLower();
        if (view == QLatin1String("qr")) {
            target->showQuickReferencePanelForBinderDocument(item);
        } else if (view == QLatin1String("current")) {
            target->showBinderDocumentInCurrentEditor(item);
        } else if (view == QLatin1String("copyholder") || view == QLatin1String("ch")) {
            target->openBinderDocumentInDockedCopyholder(item);
        } else if (view == QLatin1String("no-split") || view == QLatin1String("split-v")
            || view == QLatin1String("split-h") || view == QLatin1String("split")) {
            target->showBinderDocumentInCurrentEditor(item);
            if (view == QLatin1String("no-split")) {
                target->setDocumentSplitType(0);
            } else if (const PLMBinderDocumentPointer second = itemFor(QStringLiteral("id1"), QStringLiteral("doc1"))) {
                quint64 split = view == QLatin1String("split-v") ? 2 : 1;
                if (view == QLatin1String("split"))
                    split = target->documentSplitType() != 0 ? target->documentSplitType()
                                                             : target->splitTypeOfSplitButton();
                target->setDocumentSplitType(split);
                target->showBinderDocumentInOtherEditor(second);
                splitOpened = true;
            }
        } else {
            const qint64 mode
                = platform::UserDefaults::standard().integerForKey(plmdocumentlinks::clickedLinksOpenMode);
            if (mode == 1) {
                target->showBinderDocumentInOtherEditor(item);
                if (!target->editorShowsExactlyBinderDocument(item, true))
                    target->showQuickReferencePanelForBinderDocument(item);
            } else if (mode == 3) {
                target->openBinderDocumentInDockedCopyholder(item);
            } else if (mode == 2) {
                target->showQuickReferencePanelForBinderDocument(item);
            } else {
                target->showBinderDocumentInCurrentEditor(item);
                if (!target->editorShowsExactlyBinderDocument(item, false))
                    target->showQuickReferencePanelForBinderDocument(item);
            }
        }
    }

    // Further items open in quick reference panels, in the order of their numbers.
    QMap<std::pair<quint64, int>, PLMBinderDocumentPointer> further;
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        const QString value = it.value().toString();
        if (const quint64 number = plmdocumentlinks::numberOfKey(it.key(), QStringLiteral("id"));
            number != 0 && !(number == 1 && splitOpened)) {
            if (const PLMBinderDocumentPointer item
                = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(value))
                further.insert({number, 0}, item);
        } else if (const quint64 titled = plmdocumentlinks::numberOfKey(it.key(), QStringLiteral("doc")); titled > 1) {
            if (const PLMBinderDocumentPointer item
                = m_project.binderController()->firstBinderDocumentWithTitle_withLoosePunctuation(value, true))
                further.insert({titled, 1}, item);
        }
    }
    for (const PLMBinderDocumentPointer& item : std::as_const(further))
        target->showQuickReferencePanelForBinderDocument(item);
}

// --- Mobile polling --------------------------------------------------------------------------------------------

void PLMMainDocument::resetMobileFolderPollingTimer()
{
    m_importExport->resetMobileFolderPollingTimer();
}

void PLMMainDocument::mobileFolderPollingTimerFired()
{
    const platform::Application* application = platform::Application::instance();
    if (m_changeTracker.isAutomaticWorkHeld() || !application || !application->isActive()
        || !m_neighbours.sync->projectAtPathHasMobileBinder(projectPath()))
        return;
    if (platform::DocumentController::shared().currentDocument().get() != this)
        return;
    m_neighbours.sync->checkForMobileChangesAndSyncIfNecessaryForMainDocument(*this);
}

// --- Drags -------------------------------------------------------------------------------------------------

bool PLMMainDocument::containsSourceOfDrag(const platform::DraggingInfo& info) const
{
    return m_textMenus->containsSourceOfDrag(info);
}

