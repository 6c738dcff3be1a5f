/*
 * Shows one media file or web page at a time by choosing a tab in a main tab view and a matching
 * one in a footer tab view. showMediaFileAtPath_type_options settles the type, loads the view for
 * it and then selects both tabs. Web pages differ: they wait behind the message tab until the web
 * view reports progress. m_documentType and m_mediaURL record what is shown, and late web
 * callbacks check them before switching tabs. Changes in the views flow back into the footer and
 * into UI state kept by the project document, which needs both a main document and an autosave
 * name.
 */
#include "app/texteditor/PLMMediaController.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/texteditor/PLMMediaImageView.h"
#include "app/texteditor/PLMMediaPlayerView.h"
#include "app/commands/PLMTextEditorCommandIds.h"

#include "app/projectfiles/PLMWebArchive.h"
#include "app/texteditor/PLMMediaLinkedFileView.h"
#include "app/texteditor/PLMMediaPDFView.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "framework/controls/JXMessageView.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/TabView.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextStorage.h"
#include "platform/text/io/RtfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace plmmediacontroller {

// The two tab views share these identifiers, but not all exist in both. The main view has no OTHER
// tab, and the footer has no MESSAGE, IMAGE or LINK tab, so those three are shown together with
// OTHER.
const QString MessageTab = QStringLiteral("MESSAGE");
const QString ImageTab = QStringLiteral("IMAGE");
const QString PDFTab = QStringLiteral("PDF");
const QString PlayerTab = QStringLiteral("QUICKTIME");
const QString WebTab = QStringLiteral("WEB");
const QString LinkTab = QStringLiteral("LINK");
const QString TextTab = QStringLiteral("TEXT");
const QString OtherFooterTab = QStringLiteral("OTHER");

// The tracking requests of the social network's page plug-ins.
const QString TrackingHost = QStringLiteral("www.facebook.com");

constexpr int SpinnerSize = 32;

// The message view keeps a spinner centred while it resizes.
class MessageView : public JXMessageView {
public:
    using JXMessageView::JXMessageView;
    // setLoadingWebPage deletes the spinner while this view lives on. The guarded pointer then
    // turns null and centreSpinner does nothing.
    QPointer<QWidget> spinner;

    // In a view 200 wide and 101 high the spinner goes to x = (200 - 32) / 2 = 84 and y = 34.5,
    // rounded to 35.
    void centreSpinner()
    {
        if (spinner)
            spinner->move(
                int(std::round((width() - SpinnerSize) / 2.0)), int(std::round((height() - SpinnerSize) / 2.0)));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        JXMessageView::resizeEvent(event);
        centreSpinner();
    }
};

// The types of the extensions whose files show in the text tab.
const QSet<QString>& textTypes()
{
    // Built once, on the first call. The lookup goes by extension alone, so the made-up name
    // "file.rtf" need not exist on disk.
    static const QSet<QString> types = [] {
        QSet<QString> result;
        QMimeDatabase database;
        for (const char* extension :
            {"rtfd", "rtf", "txt", "doc", "docx", "odt", "fcf", "fdx", "xml", "tex", "opml", "md", "mmd", "markdown"}) {
            const QMimeType type = database.mimeTypeForFile(
                QStringLiteral("file.") + QLatin1String(extension), QMimeDatabase::MatchExtension);
            // An extension unknown to the database yields the default type. If that were inserted,
            // every file of unknown type would pass for text.
            if (type.isValid() && !type.isDefault())
                result.insert(type.name());
        }
        return result;
    }();
    return types;
}

// Except for rtfd, which is matched by its suffix, files are compared by type and not by
// extension. Another extension that maps to one of the collected types therefore counts as text
// without being listed.
bool isTextFile(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("rtfd"), Qt::CaseInsensitive) == 0)
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() && textTypes().contains(type.name());
}

bool isAudiovisualFile(const QMimeType& type)
{
    auto audiovisual = [](const QString& name) {
        return name.startsWith(QLatin1String("audio/")) || name.startsWith(QLatin1String("video/"));
    };
    if (audiovisual(type.name()))
        return true;
    // The ancestors are searched too, so that a type whose own name begins otherwise still counts
    // when it inherits from an audio or video type.
    for (const QString& parent : type.allAncestors())
        if (audiovisual(parent))
            return true;
    return false;
}

bool isReadableImageFile(const QMimeType& type)
{
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    if (readable.contains(type.name().toUtf8()))
        return true;
    // The image reader may list a format under a name that the mime database keeps only as an
    // alias, so a miss on the main name is not final.
    for (const QString& alias : type.aliases())
        if (readable.contains(alias.toUtf8()))
            return true;
    return false;
}

// The first match wins, so the order matters. A pdf is settled by its suffix before the image
// test, which would claim it wherever an installed image plug-in reads pdf. An html file matches
// no test here and ends as OtherFileType; showWebFile gets it only when the caller passes WebType.
qint64 typeOfFile(const QString& path, bool loadsTextWithQuickLook)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("pdf"))
        return PLMMediaController::PDFType;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (isReadableImageFile(type))
        return PLMMediaController::ImageType;
    if (isAudiovisualFile(type))
        return PLMMediaController::MediaType;
    if (extension == QLatin1String("webarchive") || extension == QLatin1String("mht"))
        return PLMMediaController::WebType;
    // With Quick Look loading on, text files go to the linked file view instead of the text view.
    if (isTextFile(path))
        return loadsTextWithQuickLook ? PLMMediaController::OtherFileType : PLMMediaController::TextType;
    return PLMMediaController::OtherFileType;
}

// hasKey tells a stored zero from a missing value. With a fallback of 3, a stored 0 comes back as
// 0 and an absent key as 3.
double preferenceDouble(const QString& key, double registered)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.doubleForKey(key) : registered;
}

bool preferenceBool(const QString& key, bool registered)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.boolForKey(key) : registered;
}

// Reads the modifiers of the current event, not the keyboard itself. Without an application object
// the key counts as up.
bool isOptionKeyDown()
{
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

QToolButton* makeFooterButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace plmmediacontroller

using namespace plmmediacontroller;

PLMMediaController::PLMMediaController()
{
    // The views must come first: buildFooters hands the backtrack button to m_playerView, and the
    // settings below need the views as well.
    buildViews();
    buildFooters();
    m_pdfView->setScaleFactor(1.0);
    m_imageView->setAllowsDragLoading(false);
    m_imageView->setAllowsTIFFDragOuts(true);
    m_messageButton->setVisible(false);
    selectTabs(MessageTab, OtherFooterTab);
    platform::UserDefaults::standard().addObserver(
        PLMQuickTimeBacktrackAmount, this, [this](const QString&) { backtrackPreferenceDidChange(); });
    platform::NotificationCenter::defaultCenter().addObserver(
        this, PLMFlagsDidChangeNotification, nullptr, [this](const platform::Notification&) { flagsDidChange(); });
}

PLMMediaController::~PLMMediaController()
{
    // The observers were registered under this pointer and their lambdas capture it, so they have
    // to go before the object does.
    platform::UserDefaults::standard().removeObservers(this);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The views live only as long as the tab view (an owner may take them down first).
    if (m_tabView) {
        // The callbacks of both views capture this controller, so loading stops and the document
        // is let go while its members still exist.
        m_webView->stopLoading();
        m_pdfView->setDocument(nullptr);
    }
    // The tab views go with their owner's views when placed there; else with this object.
    delete m_tabView.data();
    delete m_footerTabView.data();
}

PLMMediaController::WebViewMaker& PLMMediaController::webViewMaker()
{
    static WebViewMaker maker;
    return maker;
}

// One maker serves all controllers, and a controller reads it while it is being constructed.
// Setting it later affects only controllers built afterwards.
void PLMMediaController::setWebViewMaker(WebViewMaker maker)
{
    webViewMaker() = std::move(maker);
}

PLMMediaWebViewing* PLMMediaController::makeWebView(QWidget* parent)
{
    return webViewMaker() ? webViewMaker()(parent) : new PLMStandInWebView(parent);
}

void PLMMediaController::buildViews()
{
    m_tabView = new platform::TabView();
    m_tabView->setObjectName(QStringLiteral("mediaTabView"));

    auto* message = new MessageView(m_tabView);
    message->setObjectName(QStringLiteral("messageView"));
    m_messageView = message;
    auto* layout = new QVBoxLayout(message);
    layout->addStretch(1);
    m_messageButton = new QPushButton(message);
    // The button is also the context object, so the connection ends with it. The action is looked
    // up at click time, which lets showMessageViewButtonWithAction_target_title replace it without
    // connecting again.
    QObject::connect(m_messageButton, &QPushButton::clicked, m_messageButton, [this] {
        if (m_messageButtonAction)
            m_messageButtonAction();
    });
    layout->addWidget(m_messageButton, 0, Qt::AlignCenter);
    layout->addStretch(1);
    m_tabView->addTabViewItem(MessageTab, message);

    auto* image = new PLMMediaImageView(m_tabView);
    m_imageView = image;
    // The footer shows the zoom percentage, which depends on both the factor and the scaling type,
    // so a change of either refreshes it.
    image->scaleFactorDidChange = [this] { updateImageDocTypeTextField(); };
    image->scaleTypeDidChange = [this] { updateImageDocTypeTextField(); };
    m_tabView->addTabViewItem(ImageTab, image);

    auto* pdf = new PLMMediaPDFView(m_tabView);
    m_pdfView = pdf;
    pdf->didChange = [this](PLMMediaPDFViewing::Change change) { pdfViewDidChange(change); };
    m_tabView->addTabViewItem(PDFTab, pdf);

    auto* player = new PLMMediaPlayerView(m_tabView);
    m_playerView = player;
    m_tabView->addTabViewItem(PlayerTab, player);

    PLMMediaWebViewing* web = makeWebView(m_tabView);
    m_webView = web;
    web->decideNavigation = [this](const QUrl& url, PLMMediaWebViewing::NavigationType type, bool newWindow) {
        return decideWebNavigation(url, type, newWindow);
    };
    web->didCommitLoad = [this] { switchToWebTabIfLoaded(); };
    // A second chance for a page that did not switch tabs when it was committed. Once the web tab
    // is up, the finish signal has nothing left to do.
    web->didFinishLoad = [this] {
        if (selectedTab() != WebTab)
            switchToWebTabIfLoaded();
    };
    web->didFailLoad = [this] { webLoadDidFail(); };
    m_tabView->addTabViewItem(WebTab, web->widget());

    auto* linked = new PLMMediaLinkedFileView(m_tabView);
    m_linkedFileView = linked;
    m_tabView->addTabViewItem(LinkTab, linked);

    m_textView = new JXBaseTextView(m_tabView);
    m_textView->setObjectName(QStringLiteral("mediaTextView"));
    m_textView->setEditable(false);
    m_tabView->addTabViewItem(TextTab, m_textView);
}

void PLMMediaController::buildFooters()
{
    m_footerTabView = new platform::TabView();
    m_footerTabView->setObjectName(QStringLiteral("mediaFooterTabView"));
    auto makeLabel = [this] {
        auto* label = new QLabel(m_footerTabView);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    m_docTypeTextField = makeLabel();
    m_footerTabView->addTabViewItem(OtherFooterTab, m_docTypeTextField);
    m_textDocTypeTextField = makeLabel();
    m_footerTabView->addTabViewItem(TextTab, m_textDocTypeTextField);

    auto* pdfFooter = new QWidget(m_footerTabView);
    auto* pdfLayout = new QHBoxLayout(pdfFooter);
    pdfLayout->setContentsMargins(4, 0, 4, 0);
    m_pdfBackButton = makeFooterButton(QStringLiteral("\u25C0"), pdfFooter);
    m_pdfForwardButton = makeFooterButton(QStringLiteral("\u25B6"), pdfFooter);
    m_pdfPageCountTextField = new QLabel(pdfFooter);
    m_goToPDFPageTextField = new QLineEdit(pdfFooter);
    m_goToPDFPageTextField->setFixedWidth(48);
    m_goToPDFPageTextField->setToolTip(platform::localized("Go to Page"));
    pdfLayout->addWidget(m_pdfBackButton);
    pdfLayout->addWidget(m_pdfForwardButton);
    pdfLayout->addStretch(1);
    pdfLayout->addWidget(m_pdfPageCountTextField);
    pdfLayout->addStretch(1);
    pdfLayout->addWidget(m_goToPDFPageTextField);
    QObject::connect(m_pdfBackButton, &QToolButton::clicked, m_pdfBackButton, [this] { goToPreviousPDFPage(); });
    QObject::connect(m_pdfForwardButton, &QToolButton::clicked, m_pdfForwardButton, [this] { goToNextPDFPage(); });
    // Text that is not a number converts to 0, which goToPDFPage refuses with a beep, so the field
    // needs no validator.
    QObject::connect(m_goToPDFPageTextField, &QLineEdit::returnPressed, m_goToPDFPageTextField,
        [this] { goToPDFPage(m_goToPDFPageTextField->text().toInt()); });
    m_footerTabView->addTabViewItem(PDFTab, pdfFooter);

    auto* playerFooter = new QWidget(m_footerTabView);
    auto* playerLayout = new QHBoxLayout(playerFooter);
    playerLayout->setContentsMargins(4, 0, 4, 0);
    m_backtrackButton = makeFooterButton(platform::localized("Backtrack"), playerFooter);
    m_backtrackButton->setCheckable(true);
    playerLayout->addStretch(1);
    playerLayout->addWidget(m_backtrackButton);
    QObject::connect(m_backtrackButton, &QToolButton::clicked, m_backtrackButton, [this] { toggleBacktrack(); });
    m_playerView->setBacktrackButton(m_backtrackButton);
    m_footerTabView->addTabViewItem(PlayerTab, playerFooter);

    m_webLinkField = new QPushButton(m_footerTabView);
    m_webLinkField->setFlat(true);
    QObject::connect(m_webLinkField, &QPushButton::clicked, m_webLinkField, [this] {
        if (m_webLinkURL.isValid() && !m_webLinkURL.isEmpty())
            platform::Workspace::openURL(m_webLinkURL);
    });
    m_footerTabView->addTabViewItem(WebTab, m_webLinkField);
}

void PLMMediaController::setMainDocument_isQuickReferencePanel(
    PLMBinderProjectPort* document, bool isQuickReferencePanel)
{
    // Media is cleared whenever a document was already set, even if the same one is passed again.
    // This happens before m_mainDocument changes, so any state stored during the clearing still
    // goes to the old document.
    if (m_mainDocument)
        clearMedia();
    m_mainDocument = document;
    m_isQuickReferencePanel = isQuickReferencePanel;
    // Without a document the colours and the smoothing setting stay as they were.
    if (!document)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QColor media
        = defaults.colorForKey(isQuickReferencePanel ? PLMQuickReferenceMediaBackgroundColor : PLMMediaBackgroundColor);
    const QColor page = defaults.colorForKey(
        isQuickReferencePanel ? PLMQuickReferencePageBackgroundColor : QStringLiteral("PLMPageBackgroundColor"));
    // An unset colour leaves the view's own palette alone. Both Window and Base are set because
    // widgets differ in which of the two roles they fill their background with.
    auto paint = [](QWidget* view, const QColor& color) {
        if (!color.isValid())
            return;
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Base, color);
        view->setPalette(palette);
        view->setAutoFillBackground(true);
    };
    paint(m_imageView->widget(), media);
    paint(m_linkedFileView->widget(), media);
    paint(m_pdfView->widget(), page);
    m_pdfView->setShouldAntiAlias(preferenceBool(PLMAntiAliasAndSmoothPDFFiles, true));
}

// --- UI state

QString PLMMediaController::keyWithFormat(const QString& suffix) const
{
    // With the autosave name "Main" and the suffix ".PDFScale" the key is "Main.PDFScale". An
    // empty name gives an empty key, not a bare suffix that several controllers would share.
    return m_autosaveName.isEmpty() ? QString() : m_autosaveName + suffix;
}

// Silently does nothing until both a main document and an autosave name are set. The values go to
// the project document, not to the user defaults.
void PLMMediaController::storeUIState(const QString& suffix, const QVariant& value) const
{
    if (m_mainDocument && !m_autosaveName.isEmpty())
        m_mainDocument->setUIElementState_forKey(value, keyWithFormat(suffix));
}

QVariant PLMMediaController::storedUIState(const QString& suffix) const
{
    if (!m_mainDocument || m_autosaveName.isEmpty())
        return {};
    return m_mainDocument->UIStateForKey(keyWithFormat(suffix));
}

// The name is set first because storedUIState builds its keys from it. The main document has to be
// set before this call too; without it nothing is restored and the scale is simply 1.0.
void PLMMediaController::setAutosaveName(const QString& name)
{
    m_autosaveName = name;
    m_pdfView->setScaleFactor(1.0);
    // A stored value that is not a number converts to 0 and is ignored like any scale that is not
    // positive.
    if (const QVariant scale = storedUIState(QStringLiteral(".PDFScale")); scale.isValid() && scale.toDouble() > 0)
        m_pdfView->setScaleFactor(scale.toDouble());
    if (const QVariant autoScales = storedUIState(QStringLiteral(".PDFAutoScales")); autoScales.isValid())
        m_pdfView->setAutoScales(autoScales.toBool());
    if (const QVariant mode = storedUIState(QStringLiteral(".PDFDisplayMode")); mode.isValid())
        m_pdfView->setDisplayMode(int(mode.toLongLong()));
    // Only the on/off state is stored per document. The amount comes from the preference, or is 3
    // when none is set, so a changed preference applies here as well.
    if (storedUIState(QStringLiteral(".QTBackTrack")).toBool())
        m_playerView->setBacktrackAmount(int(preferenceDouble(PLMQuickTimeBacktrackAmount, 3)));
}

// Holds view preferences, not the position in the file, which
// updateMediaSettings_withCurrentViewSettingsForType gathers. Other types give an empty map, and
// loadSettings skips missing keys.
QVariantMap PLMMediaController::currentSettings() const
{
    if (m_documentType == PDFType)
        return {{QStringLiteral("PDFScale"), m_pdfView->scaleFactor()},
            {QStringLiteral("PDFAutoScales"), m_pdfView->autoScales()},
            {QStringLiteral("PDFDisplayMode"), qint64(m_pdfView->displayMode())}};
    if (m_documentType == MediaType)
        return {{QStringLiteral("PlayerBacktrackAmount"), double(m_playerView->backtrackAmount())}};
    return {};
}

void PLMMediaController::loadSettings(const QVariantMap& settings)
{
    // Reset first, so that a map without PDFScale does not keep the scale of the previous
    // settings. The other values stay unchanged when their key is missing.
    m_pdfView->setScaleFactor(1.0);
    if (settings.contains(QStringLiteral("PDFScale")))
        m_pdfView->setScaleFactor(settings.value(QStringLiteral("PDFScale")).toDouble());
    if (settings.contains(QStringLiteral("PDFAutoScales")))
        m_pdfView->setAutoScales(settings.value(QStringLiteral("PDFAutoScales")).toBool());
    if (settings.contains(QStringLiteral("PDFDisplayMode")))
        m_pdfView->setDisplayMode(int(settings.value(QStringLiteral("PDFDisplayMode")).toLongLong()));
    if (settings.contains(QStringLiteral("PlayerBacktrackAmount")))
        m_playerView->setBacktrackAmount(int(settings.value(QStringLiteral("PlayerBacktrackAmount")).toDouble()));
}

// Adds to the map under the same keys that showMediaFileAtPath_type_options reads from its
// options, so the two must change together. For a type without such settings the map is left
// untouched and the result is false.
bool PLMMediaController::updateMediaSettings_withCurrentViewSettingsForType(QVariantMap& settings, qint64 type) const
{
    switch (type) {
    case ImageType:
        settings.insert(QStringLiteral("ImageScaleFactor"), m_imageView->scaleFactor());
        settings.insert(QStringLiteral("ImageRotation"), qint64(m_imageView->imageRotation()));
        settings.insert(QStringLiteral("ImageScalesProportionally"),
            m_imageView->imageScaling() == PLMMediaImageViewing::ScaleProportionallyFitting);
        settings.insert(QStringLiteral("ImageFlippedHorizontally"), m_imageView->isFlippedHorizontally());
        settings.insert(QStringLiteral("ImageFlippedVertically"), m_imageView->isFlippedVertically());
        return true;
    case PDFType:
        settings.insert(QStringLiteral("PDFPage"), qint64(m_pdfView->currentPageIndex()));
        return true;
    case MediaType:
        // The player's time counts only while its tab is showing; otherwise the position is stored
        // as 0, the start.
        settings.insert(QStringLiteral("MediaPlaybackPosition"),
            selectedTab() == PlayerTab ? m_playerView->currentTimeInSeconds() : 0.0);
        return true;
    default:
        return false;
    }
}

// --- Showing

void PLMMediaController::selectTabs(const QString& main, const QString& footer)
{
    m_tabView->selectTabViewItemWithIdentifier(main);
    m_footerTabView->selectTabViewItemWithIdentifier(footer);
}

QString PLMMediaController::selectedTab() const
{
    return m_tabView->selectedIdentifier();
}

QString PLMMediaController::selectedFooterTab() const
{
    return m_footerTabView->selectedIdentifier();
}

void PLMMediaController::setMessage(const QString& message)
{
    m_messageView->setStringValue(message);
}

bool PLMMediaController::showMediaFileAtPath_type_options(const QString& path, qint64 type, const QVariantMap& options)
{
    // A file that is already shown is not loaded again, and the new options are not applied
    // either. A caller that needs a reload has to call clearMedia first, which empties m_mediaURL.
    if (!path.isEmpty() && m_mediaURL.isLocalFile()
        && (m_mediaURL.toLocalFile() == path
            || JXFileManagerExtensions::fileURL_isEqualToFileURL(m_mediaURL, QUrl::fromLocalFile(path))))
        return true;
    const QFileInfo info(path);
    const bool isAlias = !path.isEmpty() && JXFileManagerExtensions::isAliasAtPath(path);
    // QFileInfo follows links, so an alias whose target is gone would seem missing. It still
    // counts as existing here and is shown as a linked file.
    bool exists = !path.isEmpty() && (info.exists() || isAlias);
    // A .lnk file counts as found only when the caller asks for OtherFileType.
    if (exists && type != OtherFileType && info.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0)
        exists = false;
    // This also blanks the message text, so it has to run before any setMessage call below.
    setLoadingWebPage(false);
    QString mainTab = MessageTab;
    QString footerTab = OtherFooterTab;

    // An alias is shown as such and not followed. For other files a type between TextType and
    // OtherFileType is taken as given, and anything outside that range is worked out from the
    // file.
    if (isAlias)
        type = OtherFileType;
    else if (exists && (type < TextType || type > OtherFileType))
        type = typeOfFile(path, m_loadsTextWithQuickLook);
    m_documentType = type;

    // Since m_mediaURL ends up empty, a later call with the same path gets past the early return
    // and looks at the disk again.
    if (!exists) {
        clearMedia();
        m_documentType = NotFoundType;
        m_messageView->setIcon(QImage());
        setMessage(platform::localized("File Not Found"));
        m_docTypeTextField->clear();
        m_mediaURL.clear();
        selectTabs(MessageTab, OtherFooterTab);
        return false;
    }

    m_mediaURL = QUrl::fromLocalFile(path);
    m_docTypeTextField->clear();
    bool shown = true;
    // The tabs start as message and OTHER, and each case overrides only what it needs. The actual
    // selection comes after the switch, once the view is loaded, except where a case selects tabs
    // itself.
    switch (type) {
    case TextType:
        mainTab = footerTab = TextTab;
        showTextFile(path);
        break;
    case ImageType:
        mainTab = ImageTab;
        m_imageView->loadFromFile(path);
        if (options.contains(QStringLiteral("ImageScaleFactor")))
            m_imageView->setScaleFactor(options.value(QStringLiteral("ImageScaleFactor")).toDouble());
        if (options.contains(QStringLiteral("ImageRotation")))
            m_imageView->setImageRotation(int(options.value(QStringLiteral("ImageRotation")).toLongLong()));
        // The flips and the scaling mode are set even when their keys are missing, which means
        // unflipped and unscaled, so the previous image's state does not carry over. Scale factor
        // and rotation are touched only when given.
        m_imageView->setFlippedHorizontally(options.value(QStringLiteral("ImageFlippedHorizontally")).toBool());
        m_imageView->setFlippedVertically(options.value(QStringLiteral("ImageFlippedVertically")).toBool());
        m_imageView->setImageScaling(options.value(QStringLiteral("ImageScalesProportionally")).toBool()
                ? PLMMediaImageViewing::ScaleProportionallyFitting
                : PLMMediaImageViewing::ScaleNone);
        // Selected ahead of the common selection below, because updateImageDocTypeTextField
        // returns early unless the image tab is up, and the label would stay empty.
        m_tabView->selectTabViewItemWithIdentifier(ImageTab);
        updateImageDocTypeTextField();
        break;
    case PDFType:
        if (!loadPDFDocumentFromFile_allowMarkUps(path, options.value(QStringLiteral("AllowPDFMarkUp")).toBool())) {
            // A damaged or locked file: say so rather than show an empty page.
            m_messageView->setIcon(QImage());
            setMessage(platform::localized("Cannot Open PDF File"));
            break;
        }
        mainTab = footerTab = PDFTab;
        // PDFPage is a zero-based index. A document of one page has nowhere to go, so it just
        // starts at the top, as does one opened without a stored page.
        if (m_pdfView->document()->pageCount() > 1 && options.contains(QStringLiteral("PDFPage")))
            m_pdfView->goToPageIndex(int(options.value(QStringLiteral("PDFPage")).toLongLong()));
        else
            m_pdfView->scrollToTop();
        break;
    case MediaType:
        mainTab = footerTab = PlayerTab;
        m_docTypeTextField->setText(platform::localized("Media"));
        m_playerView->loadMediaFromURL_atTime(
            m_mediaURL, options.value(QStringLiteral("MediaPlaybackPosition")).toDouble());
        break;
    case WebType:
        footerTab = WebTab;
        // The web view may show the page at once, so the tabs are chosen before loading.
        selectTabs(MessageTab, WebTab);
        showWebFile(path, options);
        // Leaves before the common selectTabs call, which would put the message tab back over a
        // page the web view has already shown.
        return true;
    case NothingType:
        shown = false;
        break;
    case OtherFileType: {
        mainTab = LinkTab;
        m_docTypeTextField->setText(JXFileManagerExtensions::fileKindForPath(path));
        const QString title = options.value(QStringLiteral("LinkedFileTitle")).toString();
        const QString extension = info.suffix();
        // With the title "Budget" and a file ending in .xlsx the view gets "Budget.xlsx". Without
        // an extension the title is used alone, and without a title the whole path.
        m_linkedFileView->setFilePath_title(
            path, title.isEmpty() ? path : (extension.isEmpty() ? title : title + QLatin1Char('.') + extension));
        break;
    }
    default:
        shown = false;
        break;
    }
    selectTabs(mainTab, footerTab);
    return shown;
}

// Each branch fills text only if reading works. When it stays unset, because the file cannot be
// read or no branch handles its format, the footer names the kind of file and the view is emptied.
// An empty plain text file does set text, so its footer stays blank. The storage is replaced in
// either case, so the previous file's text never remains.
void PLMMediaController::showTextFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    m_textDocTypeTextField->clear();
    std::optional<platform::AttributedString> text;
    if (extension == QLatin1String("rtfd")) {
        if (std::shared_ptr<platform::FileWrapper> package = platform::FileWrapper::fromPath(path))
            text = platform::RtfReader::readRTFD(*package);
    } else if (extension == QLatin1String("rtf")) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text = platform::RtfReader::read(file.readAll());
    } else if (QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name()
            == QLatin1String("text/plain")
        || QStringList {QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("mmd"), QStringLiteral("markdown"),
            QStringLiteral("tex")}
               .contains(extension)) {
        // The extension list catches formats such as Markdown, whose mime type is not text/plain
        // although the contents are plain text. The bytes are read as UTF-8, and invalid ones turn
        // into replacement characters.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text = platform::AttributedString(QString::fromUtf8(file.readAll()));
    }
    if (!text)
        m_textDocTypeTextField->setText(JXFileManagerExtensions::fileKindForPath(path));
    m_textView->textStorage()->setAttributedString(text.value_or(platform::AttributedString()));
}

void PLMMediaController::clearMedia()
{
    // Emptied before the views are unloaded, so that a web callback arriving during or after the
    // clearing fails the check in switchToWebTabIfLoaded. The selected tabs, m_documentType and
    // the contents of the text view stay as they are; callers set those.
    m_mediaURL.clear();
    setLoadingWebPage(false);
    m_messageButton->setVisible(false);
    // An empty URL unloads the player, which is needed only when it holds something.
    if (m_playerView->isDisplayingMedia())
        m_playerView->loadMediaFromURL_atTime(QUrl(), 0);
    m_pdfView->goToPageIndex(0);
    m_pdfView->setDocument(nullptr);
    m_pdfOutlineList.clear();
    m_imageView->setImage(QImage());
    m_webView->stopLoading();
    m_linkedFileView->setFilePath_title(QString(), QString());
}

// Fills the message view but does not select its tab, so the caller has to see that it is showing.
// Once shown, the button is hidden again only by clearMedia.
void PLMMediaController::showMessageViewButtonWithAction_target_title(
    std::function<void()> action, const QString& title)
{
    m_messageView->setStringValue(QString());
    m_messageView->setIcon(QImage());
    m_messageButtonAction = std::move(action);
    m_messageButton->setText(title);
    m_messageButton->setVisible(true);
}

// --- Queries

QWidget* PLMMediaController::currentView() const
{
    // Goes by the document type and not by the selected tab. While a page is still loading this
    // gives the web view, although the user sees the message tab. currentImage,
    // activeMediaPlayerView and inPDFMode go by the tab instead.
    switch (m_documentType) {
    case TextType:
        return m_textView;
    case ImageType:
        return m_imageView->widget();
    case PDFType:
        return m_pdfView->widget();
    case MediaType:
        return m_playerView->widget();
    case WebType:
        return m_webView->widget();
    case OtherFileType:
        return m_linkedFileView->widget();
    default:
        return m_messageView;
    }
}

QImage PLMMediaController::currentImage() const
{
    return selectedTab() == ImageTab ? m_imageView->image() : QImage();
}

PLMMediaPlayerViewing* PLMMediaController::activeMediaPlayerView() const
{
    return selectedTab() == PlayerTab ? m_playerView : nullptr;
}

bool PLMMediaController::inPDFMode() const
{
    return selectedTab() == PDFTab;
}

bool PLMMediaController::PDFViewUsesFacingPages() const
{
    // The display mode packs two choices into one number: 2 is added for facing pages and 1 for
    // continuous scrolling. Mode 3 is thus facing and continuous, and mode 2 facing with page
    // breaks.
    return m_pdfView->displayMode() >= 2;
}

bool PLMMediaController::PDFViewUsesPageBreaks() const
{
    return m_pdfView->displayMode() % 2 == 0;
}

QProgressBar* PLMMediaController::webProgressIndicator() const
{
    return m_webProgressIndicator;
}

bool PLMMediaController::isBacktrackEnabled() const
{
    // There is no separate flag: an amount of 0 is what switched off means.
    return m_playerView->backtrackAmount() > 0;
}

// --- Image

void PLMMediaController::updateImageDocTypeTextField()
{
    // The image view can report a change while another tab is up, and the label is shared by
    // everything that uses the OTHER footer. Without this check another file's description would
    // be overwritten.
    if (selectedTab() != ImageTab)
        return;
    // A factor of 0.333 becomes 33.3 and is rounded to 33, giving " (33%)". When the image is
    // fitted to the view the percentage is left out.
    const QString scale = m_imageView->imageScaling() == PLMMediaImageViewing::ScaleNone
        ? QStringLiteral(" (%1%)").arg(std::lround(m_imageView->scaleFactor() * 100))
        : QString();
    m_docTypeTextField->setText(platform::localized("Image Document%1").arg(scale));
}

// --- PDF

bool PLMMediaController::loadPDFDocumentFromFile_allowMarkUps(const QString& path, bool allowMarkUps)
{
    std::shared_ptr<platform::PDFDocument> document = platform::PDFDocument::documentWithPath(path);
    // Set even when the file could not be opened, so that the previous document goes away.
    // rebuildPDFOutline reads the document back from the view and must therefore come afterwards.
    m_pdfView->setDocument(document);
    m_pdfView->setAllowsMarkUp(allowMarkUps);
    rebuildPDFOutline();
    if (!document) {
        m_pdfPageCountTextField->clear();
        return false;
    }
    const int count = document->pageCount();
    // The footer starts at page one. A later jump to a stored page corrects it through the view's
    // page change callback and updatePDFPageControls.
    m_pdfPageCountTextField->setText(platform::localized("1 of %1 pages").arg(count));
    m_goToPDFPageTextField->setText(QStringLiteral("1"));
    m_pdfBackButton->setEnabled(false);
    m_pdfForwardButton->setEnabled(count > 1);
    return true;
}

void PLMMediaController::rebuildPDFOutline()
{
    m_pdfOutlineList.clear();
    platform::PDFDocument* document = m_pdfView->document();
    if (!document)
        return;
    for (const platform::PDFOutlineEntry& item : document->engineDocument().outline()) {
        // Entries that lead nowhere are dropped. The list is flat, and the depth kept under Indent
        // is what still shows the nesting.
        if (!item.hasDestination)
            continue;
        QVariantMap entry {{QStringLiteral("Title"), item.title}, {QStringLiteral("Indent"), qint64(item.depth)},
            {QStringLiteral("Destination"), item.destination}};
        // The outline counts pages from one and the list from zero, so page 3 is stored as 2. An
        // unknown page, 0 or less, leaves the key out, so readers must check for it.
        if (item.destinationPageNumber > 0)
            entry.insert(QStringLiteral("Page"), qint64(item.destinationPageNumber - 1));
        m_pdfOutlineList.append(entry);
    }
}

void PLMMediaController::updatePDFPageControls()
{
    platform::PDFDocument* document = m_pdfView->document();
    if (!document)
        return;
    // The index counts from zero and the footer from one. In a document of five pages index 4
    // reads "5 of 5 pages", and the forward button is off because 4 < 4 is false.
    const int index = m_pdfView->currentPageIndex();
    const int count = document->pageCount();
    m_pdfBackButton->setEnabled(index > 0);
    m_pdfForwardButton->setEnabled(index < count - 1);
    m_pdfPageCountTextField->setText(platform::localized("%1 of %2 pages").arg(index + 1).arg(count));
    m_goToPDFPageTextField->setText(QString::number(index + 1));
}

void PLMMediaController::pdfViewDidChange(PLMMediaPDFViewing::Change change)
{
    if (change == PLMMediaPDFViewing::Change::Page) {
        updatePDFPageControls();
        return;
    }
    // Without a document, changes to the empty view are not stored, so resetting its scale does
    // not overwrite the user's saved value.
    if (!m_pdfView->document())
        return;
    // Every change that is neither page, scale nor auto scale is stored as the display mode, so a
    // new kind of change needs a branch of its own.
    if (change == PLMMediaPDFViewing::Change::Scale)
        storeUIState(QStringLiteral(".PDFScale"), m_pdfView->scaleFactor());
    else if (change == PLMMediaPDFViewing::Change::AutoScale)
        storeUIState(QStringLiteral(".PDFAutoScales"), m_pdfView->autoScales());
    else
        storeUIState(QStringLiteral(".PDFDisplayMode"), qint64(m_pdfView->displayMode()));
}

// Takes the number as the user types it, counted from one. With ten pages, 1 to 10 are accepted
// and 10 goes to index 9; anything else beeps. The footer's number is not changed here but by the
// page change callback.
void PLMMediaController::goToPDFPage(int pageNumber)
{
    platform::PDFDocument* document = m_pdfView->document();
    if (!document || pageNumber < 1 || pageNumber > document->pageCount()) {
        platform::beep();
        return;
    }
    m_pdfView->goToPageIndex(pageNumber - 1);
}

void PLMMediaController::goToPreviousPDFPage()
{
    if (m_pdfView->document() && m_pdfView->currentPageIndex() > 0)
        m_pdfView->goToPageIndex(m_pdfView->currentPageIndex() - 1);
}

void PLMMediaController::goToNextPDFPage()
{
    // Stops silently on the last page: with five pages index 4 is not below 4. The footer buttons
    // are already disabled at the ends, but other callers may not check.
    if (platform::PDFDocument* document = m_pdfView->document();
        document && m_pdfView->currentPageIndex() < document->pageCount() - 1)
        m_pdfView->goToPageIndex(m_pdfView->currentPageIndex() + 1);
}

void PLMMediaController::togglePDFPagesMode(int tag)
{
    int mode = m_pdfView->displayMode();
    // Tag 3004 asks for facing pages and 3003 for single ones. Adding or taking away 2 keeps the
    // continuous setting, so mode 1 becomes 3 and back. The comparisons make a repeated command
    // harmless: without them 3 would become 5.
    if (tag == 3004 && mode < 2)
        mode += 2;
    else if (tag == 3003 && mode >= 2)
        mode -= 2;
    m_pdfView->setDisplayMode(mode);
    // Stores what the view reports after the change, which need not be the mode that was asked
    // for.
    storeUIState(QStringLiteral(".PDFDisplayMode"), qint64(m_pdfView->displayMode()));
}

void PLMMediaController::togglePDFContinuousMode(int tag)
{
    int mode = m_pdfView->displayMode();
    // Tag 3005 turns continuous scrolling on and 3006 turns it off. Changing only the lowest bit
    // keeps the facing pages, so mode 2 becomes 3 and back.
    if (tag == 3005 && mode % 2 == 0)
        mode += 1;
    else if (tag == 3006 && mode % 2 == 1)
        mode -= 1;
    m_pdfView->setDisplayMode(mode);
    storeUIState(QStringLiteral(".PDFDisplayMode"), qint64(m_pdfView->displayMode()));
}

void PLMMediaController::registerPDFDisplayCommands(platform::CommandRegistry& registry)
{
    const auto enabled = [this](platform::MenuItemState&) { return inPDFMode(); };
    // Wraps either toggle in a handler that takes the menu tag from the sender. It checks for PDF
    // mode again, as a handler may be called without its enabled state having been asked. Both
    // lambdas hold this controller, so the registry must not call them after it is gone.
    const auto tagged = [this](void (PLMMediaController::*toggle)(int)) {
        return [this, toggle](QObject* sender) {
            if (inPDFMode())
                (this->*toggle)(int(platform::senderTag(sender)));
        };
    };
    registry.add(plmcommand::togglePDFPagesMode, tagged(&PLMMediaController::togglePDFPagesMode), enabled);
    registry.add(plmcommand::togglePDFContinuousMode, tagged(&PLMMediaController::togglePDFContinuousMode), enabled);
}

void PLMMediaController::togglePDFViewAutoScales()
{
    m_pdfView->setAutoScales(!m_pdfView->autoScales());
    storeUIState(QStringLiteral(".PDFAutoScales"), m_pdfView->autoScales());
}

void PLMMediaController::makePDFViewActualSize()
{
    // Switched off before the factor is set, since a view that still scales automatically could
    // fit the page again and lose the 1.0.
    m_pdfView->setAutoScales(false);
    m_pdfView->setScaleFactor(1.0);
    storeUIState(QStringLiteral(".PDFAutoScales"), false);
}

void PLMMediaController::sizePDFViewToFit()
{
    // Fitted once, then the page keeps that scale.
    m_pdfView->setAutoScales(true);
    m_pdfView->setAutoScales(false);
    storeUIState(QStringLiteral(".PDFAutoScales"), false);
}

// --- Player

void PLMMediaController::toggleBacktrack()
{
    // Off becomes the preferred amount, or 3 without a preference, cut to a whole number. A
    // preference of 0.5 therefore gives 0 and backtracking stays off, which is why the line below
    // stores the player's resulting state and not the wish.
    m_playerView->setBacktrackAmount(
        m_playerView->backtrackAmount() > 0 ? 0 : int(preferenceDouble(PLMQuickTimeBacktrackAmount, 3)));
    storeUIState(QStringLiteral(".QTBackTrack"), isBacktrackEnabled());
}

void PLMMediaController::setBacktrackButton(QAbstractButton* button)
{
    m_playerView->setBacktrackButton(button);
}

void PLMMediaController::backtrackPreferenceDidChange()
{
    // Only an active backtrack takes the new amount; otherwise changing the preference would
    // switch it on.
    if (isBacktrackEnabled())
        m_playerView->setBacktrackAmount(int(preferenceDouble(PLMQuickTimeBacktrackAmount, 3)));
}

void PLMMediaController::flagsDidChange()
{
    // Set from the key's state on every flags change, so the frame stepping buttons go away again
    // when Option is released.
    m_playerView->setShowsFrameSteppingButtons(isOptionKeyDown());
}

// --- Zoom

bool PLMMediaController::canZoomIn() const
{
    // The visible tab decides, not the document type, so a web page still behind the message tab
    // cannot be zoomed. canZoomOut, zoomIn and zoomOut choose in the same way.
    const QString tab = selectedTab();
    if (tab == PDFTab)
        return m_pdfView->canZoomIn();
    if (tab == WebTab)
        return m_webView->canMakeTextLarger();
    if (tab == ImageTab)
        return m_imageView->canZoomIn();
    return false;
}

bool PLMMediaController::canZoomOut() const
{
    const QString tab = selectedTab();
    if (tab == PDFTab)
        return m_pdfView->canZoomOut();
    if (tab == WebTab)
        return m_webView->canMakeTextSmaller();
    if (tab == ImageTab)
        return m_imageView->canZoomOut();
    return false;
}

void PLMMediaController::zoomIn()
{
    const QString tab = selectedTab();
    if (tab == PDFTab) {
        m_pdfView->zoomIn();
    } else if (tab == WebTab) {
        m_webView->makeTextLarger();
        // The text size is stored here because the web view has no change callback for it. The PDF
        // scale is stored through pdfViewDidChange, and the image scale is gathered with the media
        // settings.
        storeUIState(QStringLiteral(".webScale"), m_webView->textSizeMultiplier());
    } else if (tab == ImageTab) {
        m_imageView->zoomIn();
    }
}

void PLMMediaController::zoomOut()
{
    const QString tab = selectedTab();
    if (tab == PDFTab) {
        m_pdfView->zoomOut();
    } else if (tab == WebTab) {
        m_webView->makeTextSmaller();
        storeUIState(QStringLiteral(".webScale"), m_webView->textSizeMultiplier());
    } else if (tab == ImageTab) {
        m_imageView->zoomOut();
    }
}

// --- Web

void PLMMediaController::setLoadingWebPage(bool loading)
{
    // The text is blanked whether loading starts or ends, so a message has to be set after this
    // call to be seen.
    m_messageView->setStringValue(QString());
    // The cast holds because buildViews creates the message view as a MessageView.
    auto* message = static_cast<MessageView*>(m_messageView.data());
    if (loading) {
        if (!m_webProgressIndicator) {
            m_webProgressIndicator = new QProgressBar(message);
            // An empty range from 0 to 0 makes Qt draw a busy indicator instead of a percentage.
            m_webProgressIndicator->setRange(0, 0);
            m_webProgressIndicator->setTextVisible(false);
            m_webProgressIndicator->setFixedSize(SpinnerSize, SpinnerSize);
            message->spinner = m_webProgressIndicator;
            message->centreSpinner();
        }
        m_webProgressIndicator->show();
        return;
    }
    // Deleting resets both guarded pointers, this one and the message view's, so the next load
    // creates a new spinner. When there is none, deleting null does nothing.
    delete m_webProgressIndicator.data();
}

void PLMMediaController::setWebLink(const QUrl& url, const QString& title)
{
    m_webLinkURL = url;
    // An empty URL still shows its title but cannot be clicked, as for an archive whose original
    // address is not known.
    m_webLinkField->setEnabled(!url.isEmpty());
    m_webLinkField->setText(title);
}

void PLMMediaController::showWebFile(const QString& path, const QVariantMap& options)
{
    const QUrl original(options.value(QStringLiteral("OriginalURL")).toString());
    if (!original.isEmpty())
        setWebLink(original, original.toString());
    else
        setWebLink(QUrl(), platform::localized("Web Archive Document"));
    const QString extension = QFileInfo(path).suffix().toLower();
    const QUrl fileURL = QUrl::fromLocalFile(path);
    if (extension == QLatin1String("webarchive") || extension == QLatin1String("mht")
        || extension == QLatin1String("mhtml")) {
        // The spinner goes up before the load starts. The web view may answer at once, and showing
        // the spinner afterwards would leave it running behind a finished page.
        setLoadingWebPage(true);
        m_messageView->setIcon(QImage());
        // An archive that cannot be read never reaches the web view, so no failure callback would
        // come; the failure is reported directly.
        if (std::optional<PLMWebArchive> archive = PLMWebArchive::fromFile(path))
            m_webView->loadArchive(*archive, fileURL);
        else
            webLoadDidFail();
    } else if (extension.startsWith(QLatin1String("htm"))) {
        setLoadingWebPage(true);
        m_messageView->setIcon(QImage());
        m_webView->loadHTMLFile(fileURL);
    } else {
        setMessage(platform::localized("Unknown Web Archive Format (.%1)").arg(QFileInfo(path).suffix()));
    }
}

void PLMMediaController::loadWebURL(const QUrl& url)
{
    if (url.toString() == m_mediaURL.toString())
        return;
    // The type, the URL and the message tab are all set before loading, because
    // switchToWebTabIfLoaded tests all three and may be called while the load is starting.
    m_documentType = WebType;
    m_mediaURL = url;
    setWebLink(url, url.toString());
    selectTabs(MessageTab, WebTab);
    setLoadingWebPage(true);
    m_messageView->setIcon(QImage());
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        // Here a local file is tried as an archive whatever its suffix, and only then as HTML.
        // showWebFile decides by the suffix alone.
        if (std::optional<PLMWebArchive> archive = PLMWebArchive::fromFile(path))
            m_webView->loadArchive(*archive, url);
        else if (QFileInfo(path).suffix().toLower().startsWith(QLatin1String("htm")))
            m_webView->loadHTMLFile(url);
        else
            webLoadDidFail();
    } else {
        m_webView->loadRequest(url);
    }
}

void PLMMediaController::switchToWebTabIfLoaded()
{
    // Filters out late or repeated signals: after clearMedia the URL is empty, after another file
    // the type differs, and once the page is up the tab is no longer the message tab. Following a
    // link inside the page thus does not reset the text size.
    if (m_mediaURL.isEmpty() || m_documentType != WebType || selectedTab() != MessageTab)
        return;
    setLoadingWebPage(false);
    m_webView->setTextSizeMultiplier(1.0);
    // A missing value converts to 0, which leaves the size at the 1.0 just set.
    if (const double scale = storedUIState(QStringLiteral(".webScale")).toDouble(); scale > 0)
        m_webView->setTextSizeMultiplier(scale);
    m_tabView->selectTabViewItemWithIdentifier(WebTab);
}

void PLMMediaController::webLoadDidFail()
{
    // Has to come first, as it blanks the message text. No tab is selected here, so a failure
    // after the page has appeared does not cover it with the message.
    setLoadingWebPage(false);
    setMessage(platform::localized("Failed to Load Web Archive"));
}

// Decides from its arguments alone and opens nothing; decideWebNavigation supplies the preference
// and carries the answer out. The order of the tests matters: tracking requests are dropped before
// the window and the preference are looked at.
PLMMediaController::NavigationDecision PLMMediaController::navigationPolicy(
    const QUrl& url, PLMMediaWebViewing::NavigationType type, bool newWindow, bool navigationAllowed)
{
    using Type = PLMMediaWebViewing::NavigationType;
    const QString address = url.toString();
    if (address.contains(QLatin1String("facebook"), Qt::CaseInsensitive)) {
        // The host is the text after "//" up to the next "/".
        const qsizetype slashes = address.indexOf(QLatin1String("//"));
        const qsizetype hostStart = slashes < 0 ? -1 : slashes + 2;
        const qsizetype hostEnd = hostStart < 0 ? -1 : address.indexOf(QLatin1Char('/'), hostStart);
        // With "//" found at position 6 the host starts at 8. If no slash follows, a length of -1
        // takes the rest of the address.
        const QString host = hostStart < 0 ? QString() : address.mid(hostStart, hostEnd < 0 ? -1 : hostEnd - hostStart);
        const QStringList path = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // value(0) gives an empty string when the path has no parts, so no length check is needed.
        // The first part must equal "tr" exactly; a page whose name merely begins with it is not
        // dropped.
        if (host == TrackingHost && path.value(0) == QLatin1String("tr"))
            return NavigationDecision::Ignore;
    }
    // A new window ignores the navigation setting: one asked for by type Other loads in this view,
    // while links and forms go to the browser.
    if (newWindow)
        return type == Type::Other ? NavigationDecision::Use : NavigationDecision::OpenInBrowser;
    if (navigationAllowed)
        return NavigationDecision::Use;
    // With navigation off, only what the user starts by a link or a form leaves for the browser.
    // Other kinds of loading go on in the view, or pages could not load at all.
    if (type == Type::LinkClicked || type == Type::FormSubmitted || type == Type::FormResubmitted)
        return NavigationDecision::OpenInBrowser;
    return NavigationDecision::Use;
}

bool PLMMediaController::decideWebNavigation(
    const QUrl& url, PLMMediaWebViewing::NavigationType type, bool newWindow) const
{
    // Comparing with != lets the Option key reverse the preference for this one navigation: off
    // with Option allows it, and on with Option sends links to the browser.
    const bool allowed = preferenceBool(PLMAllowNavigationInWebPages, false) != isOptionKeyDown();
    switch (navigationPolicy(url, type, newWindow, allowed)) {
    case NavigationDecision::Use:
        return true;
    case NavigationDecision::OpenInBrowser:
        // The result false makes the web view drop the request, so the address opens in the
        // browser only.
        platform::Workspace::openURL(url);
        return false;
    case NavigationDecision::Ignore:
        return false;
    }
    return false;
}
