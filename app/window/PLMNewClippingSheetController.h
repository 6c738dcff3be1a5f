#pragma once

#include "app/window/PLMItemCreationSheetController.h"
#include "platform/text/AttributedString.h"

#include <optional>

inline const QString PLMNewClippingSheetDestinationPopUpShowsContainersOnly
    = QStringLiteral("PLMNewClippingSheetDestinationPopUpShowsContainersOnly");

// The sheet that makes a new text item from a clipping: the user confirms the proposed title and picks the
// group that receives it; the item is created there with the clipping as its text (it is not opened).
class PLM_EXPORT PLMNewClippingSheetController : public PLMItemCreationSheetController {
public:
    PLMNewClippingSheetController();

    // An empty clipping beeps. A sheet already showing ends cancelled first.
    void createNewDocumentWithClipping_fromBinderDocument_inWindow_favoritesListKey(
        const platform::AttributedString& clipping, const PLMBinderDocumentPointer& source, QWidget* window,
        const QString& favoritesKey);
    void createNewDocumentWithClipping_fromBinderDocument_inWindow(
        const platform::AttributedString& clipping, const PLMBinderDocumentPointer& source, QWidget* window)
    {
        createNewDocumentWithClipping_fromBinderDocument_inWindow_favoritesListKey(clipping, source, window, QString());
    }
    const std::optional<platform::AttributedString>& currentClippingText() const { return m_clipping; }
    PLMBinderDocumentPointer currentBinderDocument() const { return m_source.lock(); }
    // The item the last OK made (tests and callers that want to show it).
    PLMBinderDocumentPointer lastCreatedBinderDocument() const { return m_lastCreated.lock(); }

protected:
    QString sheetTitle() const override;
    bool canEndSheetWithOK() override;
    void sheetDidEnd(qint64 returnCode) override;
    void binderDocumentsWillBeDeleted(const PLMBinderDocumentList& items) override;

private:
    std::optional<platform::AttributedString> m_clipping;
    std::weak_ptr<PLMBinderDocument> m_source;
    std::weak_ptr<PLMBinderDocument> m_lastCreated;
    QString m_favoritesKey;
};
