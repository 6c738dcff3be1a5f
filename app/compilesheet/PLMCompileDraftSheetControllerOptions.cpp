// The compile window's option tabs: switching them and the options tab's stack.
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileOptionsPane.h"
#include "app/controls/PLMOptionsController.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVariant>

// Gathers what the options tab needs to know about the chosen file type and format into one
// Conditions value, then refreshes the options stack, the metadata tab and the e-book identifier
// field in turn. contentsFormatOrTypeDidChange() runs it first on a format or type change.
void PLMCompileDraftSheetController::updateOptionsStackViewForCurrentFileFormat()
{
    if (!isWindowLoaded())
        return;
    const quint64 type = m_selectedCompileFileType;
    PLMCompileOptionsPane::Conditions conditions;
    conditions.type = type;
    // Without a helper the field keeps the default that Conditions gives it.
    if (PLMCompileDraftHelper* helper = compileDraftHelper())
        conditions.supportsFullRTFOptions
            = helper->compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, m_formatCompileOptions);
    // A format's flag counts only together with the file type it belongs to. A format that asks
    // for print on demand yields false here while the type is PlainText, and the XML flag below
    // likewise yields false while the type is PDF.
    conditions.printOnDemand = type == PLMCompileOutputType::PDF
        && m_formatCompileOptions.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool();
    conditions.xmlFriendly = type == PLMCompileOutputType::PlainText
        && m_formatCompileOptions.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    conditions.usesPostProcessing = m_formatCompileOptions.value(PLMCompileFormatUsesPostProcessing).toBool();
    conditions.pandoc = PLMCompileDraftHelper::isPandocFormat_formatCompileOptions(type, m_formatCompileOptions);
    // No Kindle Previewer with a converter inside exists on this platform.
    conditions.kindleGenInsideKindlePreviewer = false;
    m_optionsPane->update(conditions);
    updateAvailableMetaDataForCurrentFileFormat();
    updateEBookUUIDBinding();
}

// Keeps a single identifier field on the metadata page and points it at the project setting that
// fits the type. The field is built on the first call and reused afterwards; later calls only
// show, hide or rebind it.
void PLMCompileDraftSheetController::updateEBookUUIDBinding()
{
    const quint64 type = m_selectedCompileFileType;
    // PandocEPub is tested on its own, in addition to the range check.
    const bool eBook = (isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::LRF))
        || type == PLMCompileOutputType::PandocEPub;
    if (!m_eBookUUIDHolder) {
        QWidget* page = m_optionsTabView->widget(MetaDataTab);
        m_eBookUUIDHolder = new QWidget(page);
        m_eBookUUIDHolder->setObjectName(QStringLiteral("eBookUUIDHolder"));
        auto* layout = new QVBoxLayout(m_eBookUUIDHolder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(platform::localized("Unique Identifier:"), m_eBookUUIDHolder));
        m_eBookUUIDTextField = new QLineEdit(m_eBookUUIDHolder);
        m_eBookUUIDTextField->setObjectName(QStringLiteral("eBookUUIDTextField"));
        layout->addWidget(m_eBookUUIDTextField);
        // The cast relies on the metadata page having a QVBoxLayout. The index puts the holder
        // before the page's last item: with three items already there it goes in at index 2, and
        // the old last item stays at the bottom.
        auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
        pageLayout->insertWidget(pageLayout->count() - 1, m_eBookUUIDHolder);
    }
    m_eBookUUIDHolder->setVisible(eBook);
    // For other types the field is only hidden; its last binding stays until an e-book type is
    // chosen again.
    if (!eBook)
        return;
    // Text still being typed must be committed while the field is bound to the old key. After the
    // rebinding below it would be lost or end up under the other identifier.
    if (m_eBookUUIDTextField->hasFocus())
        m_projectOptionsController->commitEditing(m_eBookUUIDTextField);
    // The two Kindle types share one identifier and the remaining e-book types share the other, so
    // switching from KindleKF8 to KindleMobi keeps the same value, while switching to EPub3 shows
    // a different one.
    const QString key = type == PLMCompileOutputType::KindleKF8 || type == PLMCompileOutputType::KindleMobi
        ? QStringLiteral("PLMCompileProjectEBookKindleUniqueIdentifier")
        : QStringLiteral("PLMCompileProjectEBookEPUBUniqueIdentifier");
    m_projectOptionsController->unbind(m_eBookUUIDTextField);
    const QString placeholder = platform::localized("E.g. ISBN");
    m_projectOptionsController->bindLineEdit(
        m_eBookUUIDTextField, QStringLiteral("selection.") + key, {placeholder, placeholder});
}

// The sender carries its tab's number in the "tag" property. A sender without that property reads
// as 0 and so selects tab 0; a null sender changes nothing.
void PLMCompileDraftSheetController::changeOptionsTab(QObject* sender)
{
    if (sender)
        setSelectedOptionsTab(sender->property("tag").toLongLong());
}

// Builds the notice that takes the place of the option tabs when there is no converter. The given
// holder must already have a layout, and m_optionsPane must exist, because its reset button is
// connected here too.
void PLMCompileDraftSheetController::buildKindleGenInstallPane(QWidget& optionsHolder)
{
    m_kindleGenHolder = new QWidget(&optionsHolder);
    m_kindleGenHolder->setObjectName(QStringLiteral("kindleGenHolder"));
    m_kindleGenHolder->setMinimumSize(350, 100);
    auto* layout = new QVBoxLayout(m_kindleGenHolder);
    auto* message = new QLabel(platform::localized("Kindle files are made with calibre's \"ebook-convert\" tool, "
                                                   "which could not be found. Install calibre, or choose the "
                                                   "converter's location."),
        m_kindleGenHolder);
    message->setWordWrap(true);
    layout->addWidget(message);
    auto* choose = new QPushButton(platform::localized("Choose..."), m_kindleGenHolder);
    choose->setObjectName(QStringLiteral("chooseKindleGenButton"));
    // The button is also the connection's context object, so the connection ends when the button
    // is destroyed.
    QObject::connect(choose, &QPushButton::clicked, choose, [this] { chooseKindleGenPath(); });
    layout->addWidget(choose, 0, Qt::AlignLeft);
    layout->addStretch();
    optionsHolder.layout()->addWidget(m_kindleGenHolder);
    // Starts hidden; setShowsKindleGenInstallPane() swaps it with the tabs.
    m_kindleGenHolder->hide();
    if (QPushButton* reset = m_optionsPane->kindleGenResetButton())
        QObject::connect(reset, &QPushButton::clicked, reset, [this] { resetKindleGenLocation(); });
}

// Exactly one of the two is visible after a change: the install notice, or the tab buttons with
// their tab view. A call that repeats the current state returns early, without refreshing the
// compile button.
void PLMCompileDraftSheetController::setShowsKindleGenInstallPane(bool show)
{
    if (show == m_showsKindleGenInstallPane)
        return;
    m_showsKindleGenInstallPane = show;
    if (m_kindleGenHolder) {
        m_optionTabButtonsHolder->setVisible(!show);
        m_optionsTabView->setVisible(!show);
        m_kindleGenHolder->setVisible(show);
    }
    updateCompileButtonForFileType();
}

// The chosen path is stored first and judged afterwards by isKindleGenInstalled(), so a file that
// fails the check still remains as the stored path.
void PLMCompileDraftSheetController::chooseKindleGenPath()
{
    const QString path = QFileDialog::getOpenFileName(
        m_dialog, platform::localized("Choose the Kindle Converter"), QStringLiteral("/usr/bin"));
    // A cancelled dialog gives an empty path, which leaves the stored one as it was. The check
    // below runs in that case as well and reports its result.
    if (!path.isEmpty())
        platform::UserDefaults::standard().setString(QStringLiteral("PLMEBookKindleGenPath"), path);
    if (isKindleGenInstalled()) {
        JXRunAlertPanel(platform::localized("Kindle converter found."),
            platform::localized("Plumener can now create Kindle files."), {}, {}, {}, {});
        setShowsKindleGenInstallPane(false);
    } else {
        JXRunAlertPanel(platform::localized("The Kindle converter could not be found."),
            platform::localized("Please ensure calibre was installed correctly."), {}, {}, {}, {});
    }
}

void PLMCompileDraftSheetController::resetKindleGenLocation()
{
    const QString path = platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMEBookKindleGenPath"));
    const QString message = platform::localized(
        "If you reset the KindleGen location, you will need to choose a new location before you can export to "
        "Kindle format again. (Plumener currently uses the copy of KindleGen installed at \"%@\".)");
    // The path is put into the translated text in place of "%@" before the question is shown. An
    // answer other than 1000 leaves both the setting and the pane alone.
    if (JXRunAlertPanel(platform::localized("Reset KindleGen location?"),
            QString(message).replace(QStringLiteral("%@"), path), platform::localized("Reset"),
            platform::localized("Cancel"), {}, {})
        != 1000)
        return;
    // Removed before the pane is switched, because the switch also updates the compile button,
    // which should see the setting already cleared.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEBookKindleGenPath"));
    setShowsKindleGenInstallPane(true);
}
