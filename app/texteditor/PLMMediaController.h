#pragma once

#include "app/PlumenerExport.h"
#include "app/texteditor/PLMMediaViews.h"
#include "framework/controls/JXMessageView.h"
#include "platform/appkit/TabView.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>

class JXBaseTextView;
namespace platform {
class CommandRegistry;
}
class PLMBinderProjectPort;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// Preference keys the media viewer reads (with their registered values where the key is missing).
inline const QString PLMMediaBackgroundColor = QStringLiteral("PLMMediaBackgroundColor");
inline const QString PLMQuickReferenceMediaBackgroundColor = QStringLiteral("PLMQuickReferenceMediaBackgroundColor");
inline const QString PLMQuickReferencePageBackgroundColor = QStringLiteral("PLMQuickReferencePageBackgroundColor");
inline const QString PLMAntiAliasAndSmoothPDFFiles = QStringLiteral("PLMAntiAliasAndSmoothPDFFiles"); // yes
inline const QString PLMQuickTimeBacktrackAmount = QStringLiteral("PLMQuickTimeBacktrackAmount"); // 3
inline const QString PLMAllowNavigationInWebPages = QStringLiteral("PLMAllowNavigationInWebPages"); // no

// Shows a document that is not edited as text: a PDF file, a saved web page or a web page, an image, an
// audio or video file, any other file as a preview with its kind, or a message in its place. One lives in
// each editor pane (and each quick-reference view). It picks the view that suits the file, keeps the
// per-type view settings (PDF scale and page layout, web text size, backtrack) under its autosave name in
// the project's UI state, and hands the view state (image scale and rotation, PDF page, playback position)
// back to its owner, which keeps it in the item's media settings.
//
// Its views stand in two tab views that the owner places: the main views ("MESSAGE", "IMAGE", "PDF",
// "QUICKTIME", "WEB", "LINK", "TEXT") and the footer controls ("OTHER", "PDF", "QUICKTIME", "WEB", "TEXT").
class PLM_EXPORT PLMMediaController {
public:
    // Document types (the binder's type codes where there are ones).
    enum DocumentType : qint64 {
        NotFoundType = -1,
        NoType = 0,
        TextType = 20,
        ImageType = 21,
        PDFType = 22,
        MediaType = 23,
        WebType = 24,
        NothingType = 25,
        OtherFileType = 26,
    };
    enum class NavigationDecision { Use, Ignore, OpenInBrowser };

    PLMMediaController();
    ~PLMMediaController();
    PLMMediaController(const PLMMediaController&) = delete;
    PLMMediaController& operator=(const PLMMediaController&) = delete;

    // The project (not owned; nothing detaches): its UI state keeps the view settings.
    void setMainDocument_isQuickReferencePanel(PLMBinderProjectPort* document, bool isQuickReferencePanel);
    PLMBinderProjectPort* mainDocument() const { return m_mainDocument; }
    void setAutosaveName(const QString& name);
    const QString& autosaveName() const { return m_autosaveName; }

    // True when something was shown; the file shown already stays as it is.
    bool showMediaFileAtPath_type_options(const QString& path, qint64 type, const QVariantMap& options);
    void loadWebURL(const QUrl& url);
    void clearMedia();
    // Writes the view state of types 21, 22 and 23 into the settings (true), nothing for other types.
    bool updateMediaSettings_withCurrentViewSettingsForType(QVariantMap& settings, qint64 type) const;
    QVariantMap currentSettings() const;
    void loadSettings(const QVariantMap& settings);
    void showMessageViewButtonWithAction_target_title(std::function<void()> action, const QString& title);

    // Queries.
    QWidget* currentView() const;
    qint64 documentType() const { return m_documentType; }
    const QUrl& mediaURL() const { return m_mediaURL; }
    QImage currentImage() const;
    PLMMediaPlayerViewing* activeMediaPlayerView() const;
    bool inPDFMode() const;
    bool PDFViewUsesFacingPages() const;
    bool PDFViewUsesPageBreaks() const;
    bool isBacktrackEnabled() const;
    bool loadsTextWithQuickLook() const { return m_loadsTextWithQuickLook; }
    void setLoadsTextWithQuickLook(bool loads) { m_loadsTextWithQuickLook = loads; }
    // The PDF's outline depth first: "Title", "Indent", "Destination" and "Page" (0-based); empty when none.
    const QVariantList& pdfOutlineList() const { return m_pdfOutlineList; }
    // The shown tabs' identifiers.
    QString selectedTab() const;
    QString selectedFooterTab() const;

    // PDF commands; the tags are those of the page-layout menu items (3003 single page, 3004 two pages,
    // 3005 continuous, 3006 page breaks).
    void togglePDFViewAutoScales();
    void makePDFViewActualSize();
    void sizePDFViewToFit();
    void togglePDFPagesMode(int tag);
    void togglePDFContinuousMode(int tag);
    // View > PDF Display, into the registry of the pane that shows this controller: enabled while a PDF shows;
    // the sender's tag picks the layout.
    void registerPDFDisplayCommands(platform::CommandRegistry& registry);
    // 1-based; beeps out of range.
    void goToPDFPage(int pageNumber);
    void goToPreviousPDFPage();
    void goToNextPDFPage();

    // Player.
    void toggleBacktrack();
    void setBacktrackButton(QAbstractButton* button);

    // Zoom of the shown view.
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();

    // What the web view does with a request (the rules for saved pages and pages from the web): a tracking
    // request of the social network is ignored; with navigation allowed (the preference, inverted while
    // Option is held) everything is used; else link clicks and form submissions open in the default browser.
    static NavigationDecision navigationPolicy(
        const QUrl& url, PLMMediaWebViewing::NavigationType type, bool newWindow, bool navigationAllowed);

    // The web view media viewers make from now on: the plain view unless the web engine's is installed (at
    // launch; tests without it keep the plain view). An empty maker restores the plain view.
    using WebViewMaker = std::function<PLMMediaWebViewing*(QWidget* parent)>;
    static void setWebViewMaker(WebViewMaker maker);
    // Installs the web engine's view when the program was built with it; answers whether it was.
    static bool installWebEngineView();
    // A web view as the media viewers make it (the program's own pages use it too): the installed one, else
    // the plain view.
    static PLMMediaWebViewing* makeWebView(QWidget* parent);

    // Views and controls.
    platform::TabView* tabView() const { return m_tabView; }
    platform::TabView* footerTabView() const { return m_footerTabView; }
    PLMMediaImageViewing* imageView() const { return m_imageView; }
    PLMMediaPDFViewing* pdfView() const { return m_pdfView; }
    PLMMediaPlayerViewing* playerView() const { return m_playerView; }
    PLMMediaWebViewing* webView() const { return m_webView; }
    PLMMediaLinkedFileViewing* linkedFileView() const { return m_linkedFileView; }
    JXBaseTextView* textView() const { return m_textView; }
    JXMessageView* messageView() const { return m_messageView; }
    QPushButton* messageViewButton() const { return m_messageButton; }
    QProgressBar* webProgressIndicator() const;
    QPushButton* webLinkField() const { return m_webLinkField; }
    const QUrl& webLinkURL() const { return m_webLinkURL; }
    QLabel* PDFPageCountTextField() const { return m_pdfPageCountTextField; }
    QToolButton* pdfBackButton() const { return m_pdfBackButton; }
    QToolButton* pdfForwardButton() const { return m_pdfForwardButton; }
    QLineEdit* goToPDFPageTextField() const { return m_goToPDFPageTextField; }
    QLabel* docTypeTextField() const { return m_docTypeTextField; }
    QToolButton* backtrackButton() const { return m_backtrackButton; }

private:
    static WebViewMaker& webViewMaker();
    void buildViews();
    void buildFooters();
    void selectTabs(const QString& main, const QString& footer);
    void setMessage(const QString& message);
    void setLoadingWebPage(bool loading);
    bool loadPDFDocumentFromFile_allowMarkUps(const QString& path, bool allowMarkUps);
    void rebuildPDFOutline();
    void pdfViewDidChange(PLMMediaPDFViewing::Change change);
    void updatePDFPageControls();
    void updateImageDocTypeTextField();
    void showTextFile(const QString& path);
    void showWebFile(const QString& path, const QVariantMap& options);
    void setWebLink(const QUrl& url, const QString& title);
    void switchToWebTabIfLoaded();
    void webLoadDidFail();
    bool decideWebNavigation(const QUrl& url, PLMMediaWebViewing::NavigationType type, bool newWindow) const;
    void backtrackPreferenceDidChange();
    void flagsDidChange();
    QString keyWithFormat(const QString& suffix) const;
    void storeUIState(const QString& suffix, const QVariant& value) const;
    QVariant storedUIState(const QString& suffix) const;

    QPointer<platform::TabView> m_tabView;
    QPointer<platform::TabView> m_footerTabView;
    QPointer<JXMessageView> m_messageView;
    QPushButton* m_messageButton = nullptr;
    QPointer<QProgressBar> m_webProgressIndicator;
    PLMMediaImageViewing* m_imageView = nullptr;
    PLMMediaPDFViewing* m_pdfView = nullptr;
    PLMMediaPlayerViewing* m_playerView = nullptr;
    PLMMediaWebViewing* m_webView = nullptr;
    PLMMediaLinkedFileViewing* m_linkedFileView = nullptr;
    JXBaseTextView* m_textView = nullptr;
    QPushButton* m_webLinkField = nullptr;
    QUrl m_webLinkURL;
    QLabel* m_pdfPageCountTextField = nullptr;
    QToolButton* m_pdfBackButton = nullptr;
    QToolButton* m_pdfForwardButton = nullptr;
    QLineEdit* m_goToPDFPageTextField = nullptr;
    QLabel* m_docTypeTextField = nullptr;
    QLabel* m_textDocTypeTextField = nullptr;
    QToolButton* m_backtrackButton = nullptr;
    std::function<void()> m_messageButtonAction;

    PLMBinderProjectPort* m_mainDocument = nullptr;
    bool m_isQuickReferencePanel = false;
    QUrl m_mediaURL;
    qint64 m_documentType = NoType;
    QString m_autosaveName;
    bool m_loadsTextWithQuickLook = false;
    QVariantList m_pdfOutlineList;
};
