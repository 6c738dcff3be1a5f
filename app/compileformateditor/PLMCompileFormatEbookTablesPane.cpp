/*
 * Edits the e-book styles of tables, numbered lists and bullets and draws a sample page with the
 * CSS they give. Choosing a style, loading a format or listing the pane ends in
 * updateEbookTableAndListPreview(), which writes the style sheet and the page to a temporary
 * folder and loads the page in the web view. The list pop-ups are refilled and bound again for the
 * output type, because Kindle KF8 and the other types keep their list styles under different keys.
 * The web view is reached through a guarded widget pointer, so updates before or after the view's
 * life do nothing.
 */
#include "app/compileformateditor/PLMCompileFormatEbookTablesPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/controls/PLMOptionsController.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "framework/conversion/JXCSSHelper.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLoggingCategory>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(plmEbookTablesPreview, "plumener.formateditor.tablespreview")

namespace compileformatebooktablespane {

bool isKindle(quint64 type)
{
    return type == PLMCompileOutputType::KindleKF8;
}

// Returns false after logging the reason. The write is atomic, so the web view finds either the
// old file or the complete new one, even when a reload follows closely on an earlier load.
bool writeFile(const QString& path, const QByteArray& data)
{
    platform::Error error;
    if (platform::writeDataToFileAtomically(data, path, &error))
        return true;
    qCWarning(plmEbookTablesPreview) << "cannot write" << path << error.localizedFailureReason();
    return false;
}

} // namespace compileformatebooktablespane

PLMCompileFormatEbookTablesPane::PLMCompileFormatEbookTablesPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("EBOOKTABLES"))
{
}

PLMCompileFormatEbookTablesPane::~PLMCompileFormatEbookTablesPane() = default;

PLMMediaWebViewing* PLMCompileFormatEbookTablesPane::ebookTableAndListWebView() const
{
    // m_webView is a plain pointer that does not notice when its widget is destroyed. The QPointer
    // to that widget does, so it decides whether m_webView may still be used.
    return m_webViewWidget ? m_webView : nullptr;
}

std::unique_ptr<QWidget> PLMCompileFormatEbookTablesPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* layout = new QVBoxLayout(root.get());
    auto* form = new QFormLayout();
    layout->addLayout(form);
    auto* holder = new QWidget(root.get());
    auto* formHolder = new QFormLayout(holder);
    formHolder->setContentsMargins(0, 0, 0, 0);
    m_tablePopUp = addPopUp(*formHolder, PLMCompileFormatEBookTableCSSStyle, platform::localized("Table style:"),
        {{0, platform::localized("Basic")}, {1, platform::localized("Gray Header")},
            {2, platform::localized("Elegant")}, {3, platform::localized("Ledger")}});
    // The two list pop-ups are filled by hand and not bound here, since both their key and their
    // choices depend on the output type. They start with the two entries common to all types;
    // updateEbookListPopUps() adds the rest and binds them.
    m_numberedPopUp = new QComboBox(holder);
    m_numberedPopUp->setObjectName(QStringLiteral("ebookNumberedListPopUp"));
    m_numberedPopUp->addItem(platform::localized("None"), qint64(0));
    m_numberedPopUp->addItem(platform::localized("Basic"), qint64(1));
    formHolder->addRow(platform::localized("Numbered lists:"), m_numberedPopUp);
    m_bulletsPopUp = new QComboBox(holder);
    m_bulletsPopUp->setObjectName(QStringLiteral("ebookBulletsPopUp"));
    m_bulletsPopUp->addItem(platform::localized("None"), qint64(0));
    m_bulletsPopUp->addItem(platform::localized("Basic"), qint64(1));
    formHolder->addRow(platform::localized("Bullets:"), m_bulletsPopUp);
    layout->addWidget(holder);
    for (QComboBox* popUp : {m_tablePopUp.data(), m_numberedPopUp.data(), m_bulletsPopUp.data()})
        QObject::connect(popUp, &QComboBox::activated, popUp, [this] { updateEbookTableAndListPreview(); });
    // The web engine's view where the program has it (the style sheet is what the preview shows); the plain
    // view only in a build without the engine.
    m_webView = PLMMediaController::makeWebView(root.get());
    m_webViewWidget = m_webView->widget();
    m_webViewWidget->setObjectName(QStringLiteral("ebookTableAndListWebView"));
    m_webViewWidget->setAccessibleName(platform::localized("Table and List Preview"));
    layout->addWidget(m_webViewWidget, 1);
    // Runs last because it needs both pop-ups and the web view: it completes the lists, binds them
    // and draws the first preview.
    updateEbookListPopUps();
    return root;
}

void PLMCompileFormatEbookTablesPane::updateEbookListPopUps()
{
    if (!m_numberedPopUp || !m_bulletsPopUp) {
        updateEbookTableAndListPreview();
        return;
    }
    // The old bindings go before the entries change, so that removing the selected entry cannot
    // reach the key of the previous output type.
    m_editor.formatController().unbind(m_numberedPopUp);
    m_editor.formatController().unbind(m_bulletsPopUp);
    // Entries 0 and 1, None and Basic, are kept and the rest are dropped. Going from ePub to
    // Kindle, the numbered list shrinks from five entries to two and then gains Academic, with tag
    // 5.
    for (QComboBox* popUp : {m_numberedPopUp.data(), m_bulletsPopUp.data()}) {
        while (popUp->count() > 2)
            popUp->removeItem(2);
    }
    const bool kindle = compileformatebooktablespane::isKindle(m_editor.selectedFileType());
    if (kindle) {
        m_numberedPopUp->addItem(platform::localized("Academic"), qint64(5));
        m_bulletsPopUp->addItem(platform::localized("Squares"), qint64(4));
    } else {
        m_numberedPopUp->addItem(platform::localized("Chicago"), qint64(2));
        m_numberedPopUp->addItem(platform::localized("APA"), qint64(3));
        m_numberedPopUp->addItem(platform::localized("Hierarchical"), qint64(4));
        m_bulletsPopUp->addItem(platform::localized("Arrows"), qint64(2));
        m_bulletsPopUp->addItem(platform::localized("Checkmarks"), qint64(3));
        m_bulletsPopUp->addItem(platform::localized("Squares"), qint64(4));
    }
    // Bound by tag and not by position: on Kindle, Squares is the third bullet entry but has tag
    // 4, the same tag it has as the fifth entry elsewhere. The binding follows the filling so that
    // the stored tag has an entry to match.
    m_editor.formatController().bindPopUpByTag(m_numberedPopUp,
        QStringLiteral("selection.")
            + (kindle ? PLMCompileFormatKindleNumberedListCSSStyle : PLMCompileFormatEPubNumberedListCSSStyle));
    m_editor.formatController().bindPopUpByTag(m_bulletsPopUp,
        QStringLiteral("selection.")
            + (kindle ? PLMCompileFormatKindleBulletsCSSStyle : PLMCompileFormatEPubBulletsCSSStyle));
    updateEbookTableAndListPreview();
}

QString PLMCompileFormatEbookTablesPane::previewStylesheet() const
{
    const QVariantMap& options = m_editor.formatCompileOptions();
    const bool kindle = compileformatebooktablespane::isKindle(m_editor.selectedFileType());
    const qint64 variant = kindle ? JXCSSHelper::KindleOutputType : 1;
    // The three texts go in through one arg() call, which fills the places in a single pass. With
    // chained calls, a percent sign followed by a digit in the CSS could be taken for a place.
    return QStringLiteral("%1\n%2\n%3")
        .arg(JXCSSHelper::cssStringForTableStyle(options.value(PLMCompileFormatEBookTableCSSStyle).toLongLong()),
            JXCSSHelper::cssStringForNumberedListStyle_outputType(
                options
                    .value(
                        kindle ? PLMCompileFormatKindleNumberedListCSSStyle : PLMCompileFormatEPubNumberedListCSSStyle)
                    .toLongLong(),
                variant),
            JXCSSHelper::cssStringForBulletsStyle_outputType(
                options.value(kindle ? PLMCompileFormatKindleBulletsCSSStyle : PLMCompileFormatEPubBulletsCSSStyle)
                    .toLongLong(),
                variant));
}

bool PLMCompileFormatEbookTablesPane::updateEbookTableAndListPreview()
{
    using namespace compileformatebooktablespane;
    // Without a live web view there is nothing to draw, which is the case when a format loads
    // before this pane was first shown.
    if (!m_webViewWidget)
        return false;
    const auto showNothing = [this] {
        // An empty page, never a page of an older style sheet.
        if (auto* plain = dynamic_cast<PLMStandInWebView*>(m_webView))
            plain->clear();
        else
            m_webView->loadRequest(QUrl(QStringLiteral("about:blank")));
        m_loaded = false;
        return false;
    };
    // The folder is made at the first preview and used again afterwards. After a failure the
    // pointer is reset, so the next update tries anew.
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/TblListPreview-XXXXXX"));
        if (!m_folder->isValid()) {
            qCWarning(plmEbookTablesPreview) << "cannot make the preview folder" << m_folder->errorString();
            m_folder.reset();
            return showNothing();
        }
        m_folderPath = m_folder->path();
    }
    const QString css = m_folder->filePath(QStringLiteral("style.css"));
    const QString page = m_folder->filePath(QStringLiteral("Preview.html"));
    QFile resource(QStringLiteral(":/TablesAndLists.html"));
    if (!resource.open(QIODevice::ReadOnly)) {
        qCWarning(plmEbookTablesPreview) << "the preview page is missing from the program's resources";
        return showNothing();
    }
    // The style sheet is written before the page, and the page is skipped if that fails, so a page
    // is loaded only when both files of this round are in place.
    if (!writeFile(css, previewStylesheet().toUtf8()) || !writeFile(page, resource.readAll()))
        return showNothing();
    m_webView->loadHTMLFile_allowingReadAccessToFolder(QUrl::fromLocalFile(page), m_folder->path());
    m_loaded = true;
    ++m_loads;
    return true;
}
