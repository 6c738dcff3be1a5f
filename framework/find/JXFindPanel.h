#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class JXFindPanelPDFSearching;
class JXFindPanelWebSearching;
class JXFindTextField;
class JXTextCommentsView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class TextView;
}
namespace jxfindpanelreplacing {
struct Replacements;
}

// Posted (object: the panel) when showing it made it key, and at the start of every Find Next ("Forward"
// true) and Find Previous ("Forward" false).
inline const QString JXFindPanelWasOrderedFrontNotification = QStringLiteral("JXFindPanelWasOrderedFrontNotification");
inline const QString JXFindPanelWillStartFindNotification = QStringLiteral("JXFindPanelWillStartFindNotification");
// Posted (object: the text view) after a text view handed a find command to the panel; "ActionTag".
inline const QString JXTextViewDidPerformCustomFindPanelActionNotification
    = QStringLiteral("NSTextViewDidPerformCustomFindPanelAction");
// The user default that keeps the panel open after Return found a match.
inline const QString JXSuppressFindPanelAutoCloseKey = QStringLiteral("PLMSuppressFindPanelAutoClose");

// The application's one Find panel. It searches the window that was key before it: a text view and the
// comments margin its delegate names as one chain, a comments margin on its own, a PDF view or a web view.
// Find commands reach it as one action whose tag names the command: 1 show, 2 next, 3 previous,
// 4 replace all, 5 replace, 6 replace and find, 7 use selection for find.
class JX_EXPORT JXFindPanel : public QObject {
    Q_OBJECT
public:
    static JXFindPanel& sharedInstance();
    ~JXFindPanel() override;

    // The panel window, built on first use.
    QWidget* findPanel();
    void orderFrontFindPanel();
    void orderOutFindPanel();

    void doFindAction(int tag);
    bool findNext();
    bool findPrevious();
    void findNextAndOrderFindPanelOut();
    void setFindStringWithSelection();
    static bool canUseSelectionForFindString();
    void updateSearchType();
    void replace();
    void replaceAndFind();
    void replaceAll();

    QString findString() const { return m_findString; }
    void setFindString(const QString& string);
    QString replaceString() const;
    void setReplaceString(const QString& string);
    int findType() const;
    void setFindType(int type);
    bool isCaseSensitive() const;
    void setCaseSensitive(bool caseSensitive);
    bool ignoresDiacritics() const;
    void setIgnoresDiacritics(bool ignores);
    // Replace All over the whole text (true) or the selection.
    bool replacesAllInWholeText() const;
    void setReplacesAllInWholeText(bool whole);
    bool lastFindWasSuccessful() const { return m_lastFindWasSuccessful; }
    QString statusText() const;

    // The window searched, and what in it.
    QWidget* keyWindow() const;
    platform::TextView* textObjectToSearchIn() const;
    JXTextCommentsView* commentsViewToSearchIn() const;
    JXFindPanelPDFSearching* pdfViewToSearchIn() const;
    JXFindPanelWebSearching* webViewToSearchIn() const;

    // The find routine: searches forwards or backwards; supporting continues a search begun in the other
    // member of a text and its margin, finalPass may not hand it over again.
    bool find_isSupportingView_finalPass(bool forwards, bool supporting, bool finalPass);
    void showLoopNotificationPanel(bool forwards);
    // Shows the wrap picture, a brief panel over the searched window; a handler set here takes its place
    // (tests count the wraps with it).
    void setLoopNotificationHandler(std::function<void(bool forwards)> handler);

    // Replace All's engine for literal find types on one range of one text view: answers the count.
    qsizetype doRegularReplaceAllInTextView_range_options_findType(
        platform::TextView& textView, platform::Range range, platform::StringCompareOptions options, int findType);

    void loadFindStringFromPasteboard();
    void loadFindStringToPasteboard();
    // Enables the controls for what the searched window offers.
    void windowDidUpdate();

    // The controls, for the window's layout and for tests.
    JXFindTextField* findTextField() const { return m_findTextField; }
    JXFindTextField* replaceTextField() const { return m_replaceTextField; }
    QPushButton* findNextButton() const { return m_findNextButton; }
    QPushButton* findPreviousButton() const { return m_findPreviousButton; }
    QPushButton* replaceButton() const { return m_replaceButton; }
    QPushButton* replaceAndFindButton() const { return m_replaceAndFindButton; }
    QPushButton* replaceAllButton() const { return m_replaceAllButton; }
    QCheckBox* ignoreCaseButton() const { return m_ignoreCaseButton; }
    QCheckBox* ignoreDiacriticsButton() const { return m_ignoreDiacriticsButton; }
    QComboBox* searchTypePopUp() const { return m_searchTypePopUp; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    JXFindPanel();
    void loadUI();
    void setStatus(const QString& text);
    void notFound();
    platform::StringCompareOptions findOptions(bool forwards) const;
    bool findInText(platform::TextView& text, bool forwards, bool supporting, bool finalPass);
    bool findInComments(JXTextCommentsView& margin, bool forwards, bool supporting, bool finalPass);
    bool findInPDF(JXFindPanelPDFSearching& pdf, bool forwards);
    bool findInWeb(JXFindPanelWebSearching& web, bool forwards);
    bool selectionMatchesFindString(platform::TextView& editor) const;
    void replaceInTarget(platform::TextView& target);
    qsizetype replaceAllRegularExpression(platform::TextView* text, JXTextCommentsView* margin);
    qsizetype replaceAllLiteral(platform::TextView* text, JXTextCommentsView* margin);
    // Replace All over the scope of the text (its anchored comments included) or over the margin's comments,
    // with the replacements a find type makes in a string's range (NotFound: the whole string).
    qsizetype replaceAllWith(platform::TextView* text, JXTextCommentsView* margin,
        const std::function<jxfindpanelreplacing::Replacements(const QString& string, platform::Range range)>&
            replacementsIn);
    QColor replaceColor(platform::TextView& textView) const;

    QPointer<QWidget> m_keyWindow;
    bool m_findStringChangedSinceLastPasteboardUpdate = false;
    bool m_lastFindWasSuccessful = false;
    // The wrap picture shows once per command, however many legs of the chain wrapped.
    bool m_loopShownThisFind = false;
    std::unique_ptr<QWidget> m_window;
    JXFindTextField* m_findTextField = nullptr;
    JXFindTextField* m_replaceTextField = nullptr;
    QPushButton* m_findNextButton = nullptr;
    QPushButton* m_findPreviousButton = nullptr;
    QCheckBox* m_ignoreCaseButton = nullptr;
    QCheckBox* m_ignoreDiacriticsButton = nullptr;
    QComboBox* m_searchTypePopUp = nullptr;
    QButtonGroup* m_replaceAllScopeMatrix = nullptr;
    QPushButton* m_replaceButton = nullptr;
    QPushButton* m_replaceAndFindButton = nullptr;
    QPushButton* m_replaceAllButton = nullptr;
    QLabel* m_statusField = nullptr;
    QString m_findString;
    std::function<void(bool forwards)> m_loopNotificationHandler;
    std::unique_ptr<QWidget> m_loopNotificationPanel;
    platform::ObserverToken m_pasteboardObservation;
};
