/*
 * Turns a clipped selection into a new document, asking in a sheet for its title and destination
 * group. The request is stored in members before the sheet opens; canEndSheetWithOK() turns down
 * an empty title, and sheetDidEnd() builds the document and then clears the request whatever the
 * outcome. The source is held weakly, and announcing its deletion while the sheet is up cancels
 * the sheet.
 */
#include "app/window/PLMNewClippingSheetController.h"

#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include <QCheckBox>
#include <QComboBox>

#include <QLineEdit>

PLMNewClippingSheetController::PLMNewClippingSheetController()
    : PLMItemCreationSheetController(PLMNewClippingSheetDestinationPopUpShowsContainersOnly,
        QStringLiteral("NewAppendSelectionClippingDestinationGroupUUID"))
{
}

QString PLMNewClippingSheetController::sheetTitle() const
{
    return platform::localized("New Document from Selection");
}

void PLMNewClippingSheetController::createNewDocumentWithClipping_fromBinderDocument_inWindow_favoritesListKey(
    const platform::AttributedString& clipping, const PLMBinderDocumentPointer& source, QWidget* parentWindow,
    const QString& favoritesKey)
{
    if (clipping.isEmpty()) {
        platform::beep();
        return;
    }
    // An earlier sheet must be ended before the new request is stored, because sheetDidEnd()
    // clears the same members.
    if (isSheetShowing())
        endSheetWithReturnCode(0);
    m_clipping = clipping;
    m_source = source;
    m_favoritesKey = favoritesKey;
    window();
    updateInterface();
    selectStoredDestinationGroup();
    // The first line, unless the clipping begins with one.
    QString text = clipping.string();
    // The Unicode paragraph and line separators count as line ends too.
    text.replace(QChar(0x2029), u'\n').replace(QChar(0x2028), u'\n');
    const qsizetype newline = text.indexOf(u'\n');
    // "Intro\nBody" has its break at 5 and gives "Intro". "\nBody" has it at 0, where cutting
    // would leave an empty title, so the whole text is passed on.
    if (newline > 0)
        text = text.left(newline);
    titleTextField()->setText(PLMProposedTitleFromText(text));
    beginSheetOnWindow(parentWindow);
}

bool PLMNewClippingSheetController::canEndSheetWithOK()
{
    if (!titleTextField()->text().isEmpty())
        return true;
    JXRunAlertPanel(platform::localized("No title provided"),
        platform::localized("Please enter a title for the new document that will contain the clipping."), QString(),
        QString(), QString(), QString());
    return false;
}

void PLMNewClippingSheetController::sheetDidEnd(qint64 returnCode)
{
    PLMProjectPort* project = mainDocument();
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer source = m_source.lock();
    // Code 1 alone creates a document; the 0 used for cancelling goes straight to the clean-up
    // below.
    if (returnCode == 1 && project && binder && m_clipping) {
        const PLMBinderDocumentPointer group = selectedDestinationGroup();
        storeDestinationGroup(group);
        QString title = titleTextField()->text();
        // Line breaks and tabs become spaces to keep the title on one line: "One\tTwo" is stored
        // as "One Two".
        title.replace(u'\n', u' ').replace(u'\t', u' ');
        const PLMBinderDocumentPointer item
            = binder->preparedNewDefaultDocumentForGroup_title_currentTextMode(group, title, 0);
        // If no item could be prepared, nothing is inserted and m_lastCreated keeps its earlier
        // value.
        if (item) {
            // The synopsis names the source only if it still exists; the back link below depends
            // on it as well.
            const QString synopsis = source ? QStringLiteral("%1 %2").arg(platform::localized("Clipping from:"),
                                         source->displayTitleForMainDocument(project))
                                            : platform::localized("Clipping");
            PLMProjectSearchStringsPort::of(project)
                ->setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
                    item, QString(), synopsis, QString(), QString());
            binder->insertBinderDocument_inParent_atIndex(item, group, -1);
            if (PLMMainWindowController* window = mainWindowController(); window && source)
                window->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(item, source);
            PLMItemEditsPort::of(project)->appendAttributedString_toBinderDocument(*m_clipping, item);
            // An empty key means that no favorites list is to be updated.
            if (!m_favoritesKey.isEmpty())
                PLMProjectMenusPort::of(project)->updateFavoritesListWithKey_withBinderDocument(m_favoritesKey, item);
            m_lastCreated = item;
        }
    }
    // Runs after OK and cancel alike, so that no later sheet can pick up an old clipping, source
    // or key.
    m_clipping.reset();
    m_source.reset();
    m_favoritesKey.clear();
}

void PLMNewClippingSheetController::binderDocumentsWillBeDeleted(const PLMBinderDocumentList& items)
{
    const PLMBinderDocumentPointer source = m_source.lock();
    // Code 0 makes sheetDidEnd() skip the creation. A source that is already gone locks to null
    // and leaves the sheet open.
    if (isSheetShowing() && source && items.contains(source))
        endSheetWithReturnCode(0);
}
