#pragma once

#include "app/window/PLMItemCreationSheetController.h"
#include "platform/foundation/Range.h"

#include <QColumnView>
#include <QStandardItemModel>
#include <QTabWidget>

namespace platform {
class TextView;
} // namespace platform

inline const QString PLMNewLinkSheetDestinationPopUpShowsContainersOnly
    = QStringLiteral("PLMNewLinkSheetDestinationPopUpShowsContainersOnly");
inline const QString PLMNewPlumenerLinksOpenMode = QStringLiteral("PLMNewPlumenerLinksOpenMode");

// The sheet that turns a text view's selection into a document link: to an item picked in a column browser
// of the binder (tab 1), or to a new text item made in a chosen group and titled from the selection (tab 0),
// which then opens where PLMNewPlumenerLinksOpenMode says (0 the editor, 1 the other editor, 2 a quick
// reference panel, 3 the editor's copyholder).
class PLM_EXPORT PLMNewPlumenerLinkSheetController : public PLMItemCreationSheetController {
public:
    PLMNewPlumenerLinkSheetController();
    ~PLMNewPlumenerLinkSheetController() override;

    void createNewPlumenerLinkInTextView_forBinderDocument(
        platform::TextView& textView, const PLMBinderDocumentPointer& item)
    {
        editPlumenerLinkInTextView_forBinderDocument_existingLink(textView, item, nullptr);
    }
    void editPlumenerLinkInTextView_forBinderDocument_existingLink(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& linkedItem);

    void updateInterface() override;
    void selectFirstBinderDocumentMatchingTitleInLinkBrowser(const QString& title);
    void selectBinderDocumentInLinksBrowser(const PLMBinderDocumentPointer& item);
    PLMBinderDocumentPointer binderDocumentSelectedInLinksBrowser() const;

    QTabWidget* tabView() const { return m_tabView; }
    QColumnView* plumenerLinksBrowser() const { return m_browser; }
    platform::TextView* textView() const;
    PLMBinderDocumentPointer currentBinderDocument() const { return m_currentItem.lock(); }
    platform::Range rangeForLink() const { return m_rangeForLink; }

protected:
    QString sheetTitle() const override;
    void placeNewDocumentPane(QVBoxLayout& layout, QWidget* pane) override;
    bool canEndSheetWithOK() override;
    void sheetDidEnd(qint64 returnCode) override;
    void binderDocumentsWillBeDeleted(const PLMBinderDocumentList& items) override;

private:
    void linkToExistingItem();
    void linkToNewItem();
    void openNewLinkedItem(const PLMBinderDocumentPointer& item, QWidget* textViewWidget);
    void clearLinkState();

    QPointer<QTabWidget> m_tabView;
    QPointer<QColumnView> m_browser;
    QPointer<QStandardItemModel> m_browserModel;
    QPointer<QObject> m_textView;
    std::weak_ptr<PLMBinderDocument> m_currentItem;
    platform::Range m_rangeForLink {platform::Range::NotFound, 0};
};
