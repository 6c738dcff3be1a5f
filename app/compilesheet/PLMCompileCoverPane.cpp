/*
 * Runs the cover part of the compile sheet: a pop-up of pictures, a preview, option panes that
 * change with the output type, and a separate sheet for SVG code. The project's compile options
 * hold the choice, and nearly every refresh starts by reading them back through the sheet host.
 * Filling the menu leads on to resolving the chosen item, loading its picture and rewriting the
 * PDF information text, in that order, because each step uses the result of the one before. Panes
 * move in and out of one layout, and being in that layout is what counts as shown. The refresh
 * methods test for their widgets, so they can run before buildViews() has made them.
 */
#include "app/compilesheet/PLMCompileCoverPane.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileCoverInfo.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/compilesheet/PLMCoverImageView.h"
#include "app/controls/PLMOptionsController.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "framework/foundation/JXStringMIMEExtensions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace compilecoverpane {

// Bindings made through the options controller use this prefixed form, so a key "abc" becomes
// "selection.abc". Direct reads and writes on the options record use the bare key.
QString selectionKey(const QString& key)
{
    return QStringLiteral("selection.") + key;
}

} // namespace compilecoverpane

PLMCompileCoverPane::PLMCompileCoverPane(PLMCompileDraftSheetHost& sheet)
    : m_sheet(sheet)
{
}

// The connection's context is the options record, not this object, so it would otherwise outlast
// the pane and call into a destroyed one.
PLMCompileCoverPane::~PLMCompileCoverPane()
{
    QObject::disconnect(m_optionsConnection);
}

QLabel* PLMCompileCoverPane::pdfCoverInfoLabel() const
{
    return m_pdfCoverInfoLabel;
}

QComboBox* PLMCompileCoverPane::popUp() const
{
    return m_popUp;
}

QLineEdit* PLMCompileCoverPane::titleTextField() const
{
    return m_titleTextField;
}

QCheckBox* PLMCompileCoverPane::artButton() const
{
    return m_artButton;
}

QDialog* PLMCompileCoverPane::svgSheet() const
{
    return m_svgSheet;
}

// PDF has a key of its own and every other type shares the e-book key, so a project remembers two
// covers and switching between PDF and EPUB swaps which one is read and written.
QString PLMCompileCoverPane::coverKeyForFileType(quint64 type)
{
    return type == PLMCompileOutputType::PDF ? PLMCompileProjectPDFCoverBinderDocumentUUID
                                             : PLMCompileProjectEBookCoverBinderDocumentUUID;
}

// The result is a binder item's identifier, one of the markers NoCover and FrontMatterCover, or an
// empty string when nothing has been stored.
QString PLMCompileCoverPane::currentCoverValue() const
{
    return m_sheet.projectCompileOptions()->value(coverKeyForFileType(m_sheet.selectedCompileFileType())).toString();
}

// --- Views -------------------------------------------------------------------------------------------------------

void PLMCompileCoverPane::buildViews(QWidget& page)
{
    // A second call does nothing; otherwise it would add a second set of widgets and connections.
    if (m_holder)
        return;
    PLMOptionsController& controller = m_sheet.projectOptionsController();
    m_holder = new QWidget(&page);
    m_holder->setObjectName(QStringLiteral("eBookCoverHolder"));
    auto* layout = new QVBoxLayout(m_holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* popUpRow = new QHBoxLayout;
    popUpRow->addWidget(new QLabel(platform::localized("Cover image:"), m_holder));
    m_popUp = new QComboBox(m_holder);
    m_popUp->setObjectName(QStringLiteral("eBookCoverPopUp"));
    m_popUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_popUp->setMinimumContentsLength(16);
    // The activated signal comes from the user's choice and not from a change made in code, so
    // refilling the pop-up does not write the cover option.
    QObject::connect(
        m_popUp, &QComboBox::activated, m_popUp, [this](int index) { changeEBookCoverImageDocument(index); });
    popUpRow->addWidget(m_popUp, 1);
    layout->addLayout(popUpRow);
    m_imageView = new PLMCoverImageView(m_holder);
    layout->addWidget(m_imageView, 1);
    // The layout owns the spacer; the pointer is kept so that setImageBottomDistance() can resize
    // it. It starts with the distance last asked for, which may have been set before the views
    // existed.
    m_imageBottomSpacer = new QSpacerItem(0, m_imageBottomDistance, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addItem(m_imageBottomSpacer);
    m_panesLayout = new QVBoxLayout;
    m_panesLayout->setContentsMargins(0, 0, 0, 0);
    m_panesLayout->setSpacing(0);
    layout->addLayout(m_panesLayout);
    m_ePubPane = buildEPubPane(*m_holder);
    m_pdfInfoPane = buildPDFInfoPane(*m_holder);
    m_pdfBleedPane = buildPDFBleedPane(*m_holder);
    // The panes start hidden and outside the layout. They are children of the holder, so without
    // this they would appear on top of it until updateCoverOptions() places them.
    for (QWidget* pane : {m_ePubPane.data(), m_pdfInfoPane.data(), m_pdfBleedPane.data()})
        pane->hide();
    if (auto* pageLayout = qobject_cast<QVBoxLayout*>(page.layout()))
        pageLayout->insertWidget(0, m_holder, 1);

    // The cover's SVG code, in a sheet of its own.
    m_svgSheet = new QDialog(page.window());
    m_svgSheet->setObjectName(QStringLiteral("svgSheet"));
    m_svgSheet->setWindowTitle(platform::localized("Cover SVG"));
    m_svgSheet->setWindowModality(Qt::WindowModal);
    auto* svgLayout = new QVBoxLayout(m_svgSheet);
    auto* explanation = new QLabel(platform::localized("SVG code that draws the cover page of the e-book over the "
                                                       "cover image. Leave it empty to show the image alone."),
        m_svgSheet);
    explanation->setWordWrap(true);
    svgLayout->addWidget(explanation);
    m_svgCodeTextView = new QPlainTextEdit(m_svgSheet);
    m_svgCodeTextView->setObjectName(QStringLiteral("svgCodeTextView"));
    m_svgCodeTextView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_svgCodeTextView->setMinimumSize(420, 220);
    svgLayout->addWidget(m_svgCodeTextView, 1);
    auto* boxRow = new QHBoxLayout;
    // The two view box numbers are bound straight to the options, unlike the SVG text, which is
    // copied in when the sheet opens and out when it ends.
    for (const auto& [key, title] : {std::pair {PLMCompileProjectEBookCoverSVGViewBoxWidth, "View box width:"},
             std::pair {PLMCompileProjectEBookCoverSVGViewBoxHeight, "Height:"}}) {
        boxRow->addWidget(new QLabel(platform::localized(title), m_svgSheet));
        auto* box = new QSpinBox(m_svgSheet);
        box->setObjectName(key);
        box->setRange(1, 10000);
        controller.bindSpinBox(box, compilecoverpane::selectionKey(key));
        boxRow->addWidget(box);
    }
    boxRow->addStretch();
    auto* done = new QPushButton(platform::localized("OK"), m_svgSheet);
    done->setDefault(true);
    QObject::connect(done, &QPushButton::clicked, done, [this] { endSVGSheet(); });
    boxRow->addWidget(done);
    svgLayout->addLayout(boxRow);
    // Escape and the window's close button reject the dialog, and that path stores the text just
    // as OK does. There is no way to leave the sheet that discards an edit.
    QObject::connect(m_svgSheet, &QDialog::rejected, m_svgSheet, [this] { endSVGSheet(); });
}

QWidget* PLMCompileCoverPane::buildEPubPane(QWidget& parent)
{
    PLMOptionsController& controller = m_sheet.projectOptionsController();
    auto* pane = new QWidget(&parent);
    pane->setObjectName(QStringLiteral("ePubCoverOptionsHolder"));
    auto* layout = new QFormLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    // The controls that need a cover sit in a holder of their own: their bindings enable the controls
    // themselves.
    m_coverItemOptions = new QWidget(pane);
    // updateEBookCoverImage() enables or disables this holder as a whole. Qt keeps a child's own
    // disabled state apart from its parent's, so enabling the holder does not override what a
    // binding decided.
    auto* itemLayout = new QFormLayout(m_coverItemOptions);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    m_titleTextField = new QLineEdit(m_coverItemOptions);
    m_titleTextField->setObjectName(QStringLiteral("eBookCoverTitleTextField"));
    const QString cover = platform::localized("Cover");
    controller.bindLineEdit(
        m_titleTextField, compilecoverpane::selectionKey(PLMCompileProjectEBookCoverTitle), {cover, cover});
    itemLayout->addRow(platform::localized("Cover page title:"), m_titleTextField);
    m_artButton = new QCheckBox(platform::localized("Add the cover as a page of the book"), m_coverItemOptions);
    m_artButton->setObjectName(QStringLiteral("iTunesArtButton"));
    controller.bindCheckBox(m_artButton, compilecoverpane::selectionKey(PLMCompileProjectEBookIncludeHTMLCover));
    itemLayout->addRow(m_artButton);
    layout->addRow(m_coverItemOptions);
    // The SVG button is added to the pane and not to the holder above, so it stays usable when no
    // cover is resolved.
    auto* svgButton = new QPushButton(platform::localized("Edit Cover SVG..."), pane);
    svgButton->setObjectName(QStringLiteral("svgButton"));
    QObject::connect(svgButton, &QPushButton::clicked, svgButton, [this] { orderFrontSVGSheet(); });
    layout->addRow(svgButton);
    return pane;
}

// The label's three possible lines are the paper size, the image size and the cropping note.
// Reserving room for all of them keeps the layout from jumping when a cover is chosen or cleared.
QWidget* PLMCompileCoverPane::buildPDFInfoPane(QWidget& parent)
{
    auto* pane = new QWidget(&parent);
    pane->setObjectName(QStringLiteral("pdfCoverInfoHolder"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pdfCoverInfoLabel = new QLabel(pane);
    m_pdfCoverInfoLabel->setObjectName(QStringLiteral("pdfCoverInfoLabel"));
    m_pdfCoverInfoLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Three lines at most, so that the pane keeps one height.
    m_pdfCoverInfoLabel->setMinimumHeight(m_pdfCoverInfoLabel->fontMetrics().lineSpacing() * 3 + 4);
    layout->addWidget(m_pdfCoverInfoLabel);
    return pane;
}

// This pane is placed only for PDF output with print marks switched on; updateCoverOptions()
// decides that.
QWidget* PLMCompileCoverPane::buildPDFBleedPane(QWidget& parent)
{
    PLMOptionsController& controller = m_sheet.projectOptionsController();
    auto* pane = new QWidget(&parent);
    pane->setObjectName(QStringLiteral("pdfCoverBleedHolder"));
    auto* layout = new QHBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 4);
    auto* useBleed = new QCheckBox(platform::localized("Picture includes bleed:"), pane);
    useBleed->setObjectName(PLMCompileProjectPDFCoverUsesBleed);
    controller.bindCheckBox(useBleed, compilecoverpane::selectionKey(PLMCompileProjectPDFCoverUsesBleed));
    layout->addWidget(useBleed);
    m_bleedAmountField = new QDoubleSpinBox(pane);
    m_bleedAmountField->setObjectName(PLMCompileProjectPDFCoverBleedAmount);
    m_bleedAmountField->setRange(0, 1000);
    m_bleedAmountField->setDecimals(2);
    controller.bindDoubleSpinBox(
        m_bleedAmountField, compilecoverpane::selectionKey(PLMCompileProjectPDFCoverBleedAmount));
    layout->addWidget(m_bleedAmountField);
    auto* units = new QComboBox(pane);
    units->setObjectName(PLMCompileProjectPDFCoverBleedUnits);
    // The settings file keeps centimetres, inches and points.
    units->addItem(platform::localized("cm"), qint64(0));
    units->addItem(platform::localized("in"), qint64(1));
    units->addItem(platform::localized("pt"), qint64(3));
    // The item data and not the row identifies a unit: points sit in row 2 but carry 3. Binding by
    // row would store a different number.
    controller.bindPopUpByTag(units, compilecoverpane::selectionKey(PLMCompileProjectPDFCoverBleedUnits));
    layout->addWidget(units);
    layout->addStretch();
    return pane;
}

// --- Following the window ------------------------------------------------------------------------------------------

void PLMCompileCoverPane::synchronize()
{
    // Dropping the old connection first keeps repeated calls from stacking handlers, and stops a
    // record that has since been replaced from changing the panes.
    QObject::disconnect(m_optionsConnection);
    if (const PLMOptionsRecordPointer& options = m_sheet.projectCompileOptions()) {
        m_optionsConnection = QObject::connect(
            options.get(), &PLMOptionsRecord::valueChanged, options.get(), [this](const QString& key) {
                // Print marks decide whether the bleed pane is shown, so this one option has to be
                // followed while the window is open.
                if (key == PLMCompileProjectAddPrintMarks)
                    updateCoverOptions();
            });
    }
    // The menu goes first because it ends by setting the PDF information text, and
    // updateCoverOptions() then measures the pane that holds it.
    updateEBookCoverImageMenu();
    updateCoverOptions();
}

// The options record is not reconnected here. The menu has to be rebuilt because the type selects
// the cover key and the pictures allowed, while the format can change both the front matter folder
// and the paper size.
void PLMCompileCoverPane::fileTypeOrFormatDidChange()
{
    updateEBookCoverImageMenu();
    updateCoverOptions();
}

// --- The cover pop-up and image ------------------------------------------------------------------------------------

void PLMCompileCoverPane::updateEBookCoverImageMenu()
{
    PLMCompileSheetMenuEntry none;
    none.title = platform::localized("None");
    none.representedObject = NoCover;
    PLMCompileSheetMenuEntry front;
    front.title = platform::localized("First Image in Front Matter");
    front.representedObject = FrontMatterCover;
    // These two rows have fixed places, 0 and 1, which the choice of the selected row below relies
    // on.
    m_entries = {none, front};
    const quint64 type = m_sheet.selectedCompileFileType();
    const QString current = currentCoverValue();
    int remembered = -1;
    if (PLMProjectPort* project = m_sheet.mainDocument()) {
        // The pictures are gathered apart from the fixed rows so that the separator is added only
        // if there is at least one.
        PLMCompileSheetMenuEntries images;
        for (const PLMBinderDocumentPointer& item :
            PLMProjectItemsPort::of(project)->allBinderDocumentsExcludingDraftAndTrashedItems()) {
            if (!item || item->type() != PLMBinderDocument::ImageType)
                continue;
            // E-books name the picture's type in their package: only pictures whose type is known go in.
            if (type != PLMCompileOutputType::PDF
                && JXStringMIMEExtensions::MIMETypeForFileExtension(item->pathExtension()).isEmpty())
                continue;
            PLMCompileSheetMenuEntry entry;
            entry.title = item->menuTitleForMainDocument(project);
            entry.representedObject = item->uniqueID();
            entry.icon = PLMCompileSheetMenus::iconOf(PLMItemIconsPort::of(project)->iconForBinderDocument(item));
            // The index is taken before the entry is appended, so it is the entry's own position
            // in the list of pictures.
            if (remembered < 0 && item->uniqueID() == current)
                remembered = int(images.size());
            images << entry;
        }
        if (!images.isEmpty()) {
            m_entries << PLMCompileSheetMenuEntry::separatorEntry() << images;
            // None, the front matter row and the separator come before the pictures, so the
            // picture at index 2 is row 5 of the menu. Adding another fixed row means changing
            // this number too.
            if (remembered >= 0)
                remembered += 3;
        }
    }
    // Without a matching picture the row is 1 for the front matter marker and 0 for anything else,
    // including an empty value. This selects a row and leaves the stored option as it is.
    m_selected = remembered >= 0 ? remembered : (current == FrontMatterCover ? 1 : 0);
    if (m_popUp)
        PLMCompileSheetMenus::fillComboBox(*m_popUp, m_entries, m_selected);
    updateEBookCoverImage();
}

void PLMCompileCoverPane::changeEBookCoverImageDocument(int index)
{
    // Rows that stand for no choice, such as the separator, are ignored, as is an index outside
    // the entries, for example the -1 of a combo box with no current row.
    if (index < 0 || index >= m_entries.size() || m_entries.at(index).separator || !m_entries.at(index).enabled)
        return;
    m_selected = index;
    // The value must be stored before the refresh, because updateEBookCoverImage() takes the cover
    // from the options and not from m_selected.
    m_sheet.projectCompileOptions()->setValue(
        coverKeyForFileType(m_sheet.selectedCompileFileType()), m_entries.at(index).representedObject);
    updateEBookCoverImage();
}

void PLMCompileCoverPane::updateEBookCoverImage()
{
    // Clearing the item first means that every lookup that fails below ends with no cover, not
    // with the previous one.
    m_coverItem.reset();
    PLMProjectPort* project = m_sheet.mainDocument();
    const QString value = currentCoverValue();
    if (project && value == FrontMatterCover) {
        // The marker is resolved afresh on each refresh, since the front matter folder depends on
        // type, format and options. Without a folder, or without a picture in it, there is no
        // cover.
        if (PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper()) {
            if (const PLMBinderDocumentPointer folder
                = engine
                      ->frontMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(
                          m_sheet.selectedCompileFileType(), m_sheet.currentFormatIdentifier(),
                          m_sheet.formatSettingsValues(), m_sheet.projectCompileOptions()->values()))
                m_coverItem = folder->firstDescendantOfType(PLMBinderDocument::ImageType);
        }
    } else if (project && !value.isEmpty() && value != NoCover) {
        m_coverItem = PLMProjectItemsPort::of(project)->binderDocumentForUniqueID(value);
    }
    // A stored identifier can still lead to an item that has been moved to the trash. Such an item
    // counts as no cover, but the option is kept, so restoring the item brings the cover back at
    // the next refresh. A cover item exists only if project is set, which makes the port calls
    // here valid.
    if (m_coverItem && PLMProjectBinderPort::of(project)->binderController()
        && PLMProjectBinderPort::of(project)->binderController()->documentsContainTrashItems({m_coverItem}))
        m_coverItem.reset();
    if (m_coverItemOptions)
        m_coverItemOptions->setEnabled(bool(m_coverItem));
    // The image stays null if there is no item, path or file, and passing it on then empties the
    // preview.
    platform::Image image;
    if (m_coverItem) {
        const QString path = PLMItemFilesPort::of(project)->filePathForBinderDocument(m_coverItem);
        const QFileInfo file(path);
        if (!path.isEmpty() && file.exists()) {
            // Switching types reads the same picture again: a file that did not change is not decoded twice.
            if (path != m_shownImagePath || file.lastModified() != m_shownImageModified
                || file.size() != m_shownImageSize) {
                m_shownImage = platform::Image::fromFile(path);
                m_shownImagePath = path;
                m_shownImageModified = file.lastModified();
                m_shownImageSize = file.size();
            }
            // The kept picture is not dropped when there is no cover, so going to None and back to
            // the same unchanged file needs no new decoding.
            image = m_shownImage;
        }
    }
    if (auto* view = static_cast<PLMCoverImageView*>(m_imageView.data()))
        view->setImage(image);
    // This must follow setImage(), because the information text is worked out from the picture the
    // view holds.
    updatePDFCoverInfo();
}

// The answer comes from the view itself, so it is false before the views are built and also when a
// cover item is set but its file gave no picture.
bool PLMCompileCoverPane::showsImage() const
{
    const auto* view = static_cast<const PLMCoverImageView*>(m_imageView.data());
    return view && !view->image().isNull();
}

void PLMCompileCoverPane::updatePDFCoverInfo()
{
    if (!m_pdfCoverInfoLabel)
        return;
    // The paper size follows the format's options and is asked for without the trim addition.
    const QSizeF paper
        = PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
            m_sheet.formatCompileOptions(), m_sheet.mainDocument(), false)
              .paperSize();
    QSize pixels;
    QSizeF points;
    if (showsImage()) {
        const platform::Image& image = static_cast<PLMCoverImageView*>(m_imageView.data())->image();
        points = image.size();
        // The picture's size is in points, while the pixels come from its best representation; the
        // resolution needs both. If there is no representation, pixels stays empty and the text is
        // reduced to the paper line.
        if (const std::optional<platform::ImageRep> best = image.bestRepresentationForRect(QRectF(QPointF(), points)))
            pixels = QSize(best->pixelsWide(), best->pixelsHigh());
    }
    m_pdfCoverInfoLabel->setText(PLMCompileCoverInfo::pdfCoverInfoText(paper, pixels, points));
}

// --- Option panes --------------------------------------------------------------------------------------------------

bool PLMCompileCoverPane::hasPane(QWidget* pane) const
{
    // Membership is read from the layout and not from visibility, since a placed widget still
    // counts as not visible while its page or window is hidden.
    return pane && m_panesLayout && m_panesLayout->indexOf(pane) >= 0;
}

void PLMCompileCoverPane::takePane(QWidget* pane)
{
    if (!hasPane(pane))
        return;
    // Removing a widget from a layout neither hides nor deletes it. It stays a child of the holder
    // at its old position, so it has to be hidden as well, and it can be put back later.
    m_panesLayout->removeWidget(pane);
    pane->hide();
}

void PLMCompileCoverPane::putPaneAtBottom(QWidget* pane)
{
    if (!pane || !m_panesLayout)
        return;
    // The pane is appended below those already placed, so the order of calls sets the order on
    // screen.
    m_panesLayout->addWidget(pane);
    pane->show();
}

// The distance runs from the bottom of the image to the bottom of the panes. With panes of 30 and
// 52 and a distance of 90, the spacer gets 90 - 82 = 8.
void PLMCompileCoverPane::setImageBottomDistance(int distance)
{
    // The distance is kept even when there is no layout yet, so that buildViews() can use it.
    m_imageBottomDistance = distance;
    if (!m_imageBottomSpacer || !m_panesLayout)
        return;
    // The panes fill their part of the distance; the spacer the rest.
    int panes = 0;
    for (int i = 0; i < m_panesLayout->count(); ++i) {
        if (QWidget* pane = m_panesLayout->itemAt(i)->widget())
            panes += pane->sizeHint().height();
    }
    // The spacer never goes below zero, even if the panes need more than the distance. Changing a
    // spacer's size does not make Qt lay out again, hence the invalidation that follows.
    m_imageBottomSpacer->changeSize(0, std::max(0, distance - panes), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_panesLayout->invalidate();
    if (m_holder && m_holder->layout())
        m_holder->layout()->invalidate();
}

void PLMCompileCoverPane::updateCoverOptions()
{
    if (!m_panesLayout)
        return;
    const quint64 type = m_sheet.selectedCompileFileType();
    const auto height = [](QWidget* pane) { return pane->sizeHint().height(); };
    if (type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::EPub2) {
        // If the EPUB pane is placed, the others are not, because the PDF branch takes it out
        // before adding its own. Nothing is left to do then.
        if (hasPane(m_ePubPane))
            return;
        takePane(m_pdfInfoPane);
        takePane(m_pdfBleedPane);
        putPaneAtBottom(m_ePubPane);
        // The 8 added to the height of the panes, here and for PDF, is what remains for the spacer
        // as the gap below the image.
        setImageBottomDistance(height(m_ePubPane) + 8);
    } else if (type == PLMCompileOutputType::PDF) {
        takePane(m_ePubPane);
        if (m_sheet.projectCompileOptions()->value(PLMCompileProjectAddPrintMarks).toBool()) {
            // The bleed pane lies directly above the information pane.
            if (!hasPane(m_pdfBleedPane)) {
                // Panes can only be appended, so the information pane is taken out and put back
                // after the bleed pane. Otherwise the bleed pane would end up below it.
                takePane(m_pdfInfoPane);
                putPaneAtBottom(m_pdfBleedPane);
                putPaneAtBottom(m_pdfInfoPane);
            }
            setImageBottomDistance(height(m_pdfBleedPane) + height(m_pdfInfoPane) + 8);
        } else {
            // Switching print marks off removes the bleed pane and leaves an information pane that
            // is already there in place.
            takePane(m_pdfBleedPane);
            if (!hasPane(m_pdfInfoPane))
                putPaneAtBottom(m_pdfInfoPane);
            setImageBottomDistance(height(m_pdfInfoPane) + 8);
        }
    } else {
        // The bleed pane is never placed without the information pane, so testing the other two is
        // enough to know whether anything has to go.
        if (hasPane(m_ePubPane) || hasPane(m_pdfInfoPane)) {
            takePane(m_ePubPane);
            takePane(m_pdfInfoPane);
            takePane(m_pdfBleedPane);
        }
        // No pane is placed for these types, so the spacer takes the whole 20.
        setImageBottomDistance(20);
    }
}

// The names run from top to bottom, and the list is empty before the views are built.
QStringList PLMCompileCoverPane::shownPaneNames() const
{
    QStringList names;
    for (int i = 0; m_panesLayout && i < m_panesLayout->count(); ++i) {
        if (QWidget* pane = m_panesLayout->itemAt(i)->widget())
            names << pane->objectName();
    }
    return names;
}

// --- SVG sheet -----------------------------------------------------------------------------------------------------

void PLMCompileCoverPane::orderFrontSVGSheet()
{
    if (!m_svgSheet)
        return;
    // The text is loaded from the options at each opening, so it replaces whatever the editor held
    // before. The call to open() returns at once, which is why storing is left to endSVGSheet().
    m_svgCodeTextView->setPlainText(
        m_sheet.projectCompileOptions()->value(PLMCompileProjectEBookCoverSVGCode).toString());
    m_svgSheet->open();
}

void PLMCompileCoverPane::endSVGSheet()
{
    if (!m_svgSheet)
        return;
    const QString code = m_svgCodeTextView->toPlainText();
    // Text that was not changed is not written back.
    if (m_sheet.projectCompileOptions()->value(PLMCompileProjectEBookCoverSVGCode).toString() != code)
        m_sheet.projectCompileOptions()->setValue(PLMCompileProjectEBookCoverSVGCode, code);
    // When the dialog was rejected, Qt has already hidden it by the time this runs; after a click
    // on OK it is still open and is hidden here.
    if (m_svgSheet->isVisible())
        m_svgSheet->hide();
}
