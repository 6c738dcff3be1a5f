#pragma once

#include "app/PlumenerExport.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/ports/PLMSynopsisFinderWindowPort.h"
#include "framework/controls/JXMessageView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextView.h"

#include <QAction>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QString>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <vector>

// User default: the Synopsis Finder searches with a regular expression.
inline const QString PLMSynopsisFinderUsesRegEx = QStringLiteral("PLMSynopsisFinderUsesRegEx");

// One found item: its UUID and the one-line summary the list shows.
struct PLM_EXPORT PLMSynopsisFinderResult {
    QString binderUUID;
    platform::AttributedString attributedString;
};

// The Synopsis Finder of one project: a panel that finds items by title and synopsis and shows the found item's
// index card, whose synopsis is the item's own synopsis text (an edit there is an edit of the item), or its
// card picture. Found items open as quick reference panels, are revealed in the binder, copied, linked to and
// dragged like binder items. Main thread only.
class PLM_EXPORT PLMFindSynopsisPanelController : public QMainWindow,
                                                  public PLMSynopsisFinderPanel,
                                                  private platform::TableViewDataSource,
                                                  private platform::TableViewDelegate,
                                                  private platform::TextViewDelegate {
    Q_OBJECT
public:
    explicit PLMFindSynopsisPanelController(PLMSynopsisFinderWindowPort& window);
    ~PLMFindSynopsisPanelController() override;
    // Lets project windows make their Synopsis Finder.
    static void install();

    // The one-line summary: the title (empty when it is automatic and a synopsis stands beside it, italic
    // when automatic), an em dash between title and synopsis, the synopsis on one line in dark grey.
    static platform::AttributedString attributedStringForTitle_isAutoTitle_andSynopsis(
        const QString& title, bool isAutoTitle, const QString& synopsis);
    // The items whose title or synopsis match: with usesRegEx a valid pattern is matched case-insensitively,
    // otherwise (an invalid pattern too) the string is looked for ignoring case and diacritics. An empty string
    // finds nothing; root folders are never found.
    static QList<PLMSynopsisFinderResult> searchResults(
        const PLMSynopsisFinderWindowPort& window, const QString& string, bool usesRegEx);

    // PLMSynopsisFinderPanel
    void showWindow() override;
    QWidget* window() const override { return const_cast<PLMFindSynopsisPanelController*>(this); }
    // Puts the string into the search field and searches for it.
    void searchWithString(const QString& string) override;

    // The search field's action: the string goes to the find pasteboard too.
    void updateSearch();
    void updateSearchResultsWithString(const QString& string);
    const QList<PLMSynopsisFinderResult>& currentSearchResults() const { return m_searchResults; }

    // The item on the card (none: the message "No Synopsis").
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    PLMBinderDocumentPointer binderDocument() const;
    void reloadSynopsisText();
    void removeSynopsisText();
    void reloadIndexCardImage();
    // Selects the search string's first occurrence in the shown synopsis; false when there is none.
    bool updateSelectedRangeWithSearchRange();
    // Shows the selected result's item (none: the card goes blank).
    void reloadCurrentBinderDocumentFromSelection();
    // Rebuilds the summary of the item's row; false when no row shows it.
    bool reloadCurrentSearchResultsAttributedStringForBinderDocument(const PLMBinderDocumentPointer& item);

    // Commands.
    void renameBinderDocument();
    void openSelectedBinderDocumentAsQuickReference();
    void revealInBinder();
    void chooseShowSynopsisOrPicture(int tag);
    void clearIndexCardPicture();
    bool canClearIndexCardPicture() const;
    void toggleRegEx();
    bool usesRegEx() const { return m_usesRegEx; }
    void goToNextBinderDocument();
    void goToPreviousBinderDocument();
    bool canGoToNextBinderDocument() const;
    bool canGoToPreviousBinderDocument() const;
    // Escape: in a non-empty search field empties it; in an empty one closes the panel; elsewhere focuses it.
    void cancelOperation();
    void copy();
    void copyDocumentLink();

    // Image drops on the card picture (binder image items of this project, a text of one image, image files).
    bool imageView_validateDrop(const platform::DraggingInfo& info) const;
    bool imageView_acceptDrop(const platform::DraggingInfo& info);
    bool hasCustomIndexCardImage() const { return m_hasCustomIndexCardImage; }

    // The views, by the names the program and its tests use.
    QLineEdit* searchField() const { return m_searchField; }
    QMenu* searchMenu() const { return m_searchMenu; }
    QToolBar* toolbar() const { return m_toolbar; }
    QSplitter* splitView() const { return m_splitView; }
    platform::TableView* tableView() const { return m_tableView; }
    QStackedWidget* tabView() const { return m_tabView; }
    QString currentTabIdentifier() const;
    JXIndexCardView* indexCardView() const { return m_indexCardView; }
    JXMessageView* messageView() const { return m_messageView; }
    PLMQuickReferencePictureView* imageView() const { return m_imageView; }
    QMenu* contextualMenu() const { return m_contextualMenu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildInterface();
    void observeProject();
    // The search field's keys; true when the key was taken.
    bool searchFieldKey(QKeyEvent& event);
    void selectAndRevealRow(int row);
    PLMBinderDocumentPointer selectedResultItem() const;
    void reloadTableKeepingSelection();
    void updateIndexCardBackground();
    void updateIndexCardTitleHeight();
    void showOwnPicture();
    bool storePictureFile(const QString& path);
    bool isShownItemNotification(const platform::Notification& n) const;
    void saveFrames() const;

    // platform::TableViewDataSource
    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    // platform::TableViewDelegate
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    void selectionDidChange(platform::TableView& view) override;
    void draggingSessionEnded(platform::TableView& view, quint64 operation) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;
    QMenu* menuForRows(platform::TableView& view, const platform::IndexSet& rows) override;
    // platform::TextViewDelegate
    std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView& textView,
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    void textDidChange(platform::TextView& textView) override;
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;

    PLMSynopsisFinderWindowPort& m_window;
    QList<PLMSynopsisFinderResult> m_searchResults;
    QString m_searchString;
    QString m_binderDocumentUUID;
    std::shared_ptr<platform::TextStorage> m_synopsisTextStorage;
    qsizetype m_lengthBeforeChange = 0;
    quint64 m_indexCardType = ~quint64(0);
    bool m_hasCustomIndexCardImage = false;
    bool m_usesRegEx = false;
    QPointer<QToolBar> m_toolbar;
    QPointer<QLineEdit> m_searchField;
    QPointer<QMenu> m_searchMenu;
    QPointer<QAction> m_regExItem;
    QPointer<QSplitter> m_splitView;
    QPointer<platform::TableView> m_tableView;
    QPointer<QStackedWidget> m_tabView;
    QPointer<JXIndexCardView> m_indexCardView;
    QPointer<JXMessageView> m_messageView;
    QPointer<PLMQuickReferencePictureView> m_imageView;
    QPointer<QMenu> m_contextualMenu;
    QPointer<QMenu> m_rowMenu;
    QTimer m_showSelectionTimer;
    std::vector<platform::ObserverToken> m_observers;
};
