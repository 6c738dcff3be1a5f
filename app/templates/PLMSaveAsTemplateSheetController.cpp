// The save-as-template sheet: the template's title, category, icon and styles, the questions when a template
// of that name exists, and the update of an existing template's description.

#include "app/templates/PLMSaveAsTemplateSheetController.h"
#include "app/ports/PLMProjectIndexWritesPort.h"

#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/templates/PLMTemplateIcons.h"
#include "framework/controls/PLMHelpViewer.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/ImageRep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/TIFFEncoder.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace plmsaveastemplate {

// Side of a template icon, in pixels for drawn images and in points for icon representations.
// Using one value for both makes a 128-pixel bitmap 72 dpi, and larger bitmaps become finer
// resolutions of the same icon instead of bigger icons.
constexpr int IconSide = 128;
// An icon that is not 128 x 128 is fitted into this box over the blank template icon.
constexpr double MaximumWidth = 86;
// The box is taller than wide, with a ratio of 86 / 112, about 0.77. iconFromImage compares a
// picture's own ratio with this to decide which side limits it.
constexpr double MaximumHeight = 112;
// Written without the dot; the callers join it to the cleaned title with one.
const QString TemplateExtension = QStringLiteral("plumtemplate");

// Different titles can give the same file name once characters are removed, so callers test the
// resulting path for an existing file, not the title.
QString cleanedFileName(const QString& title)
{
    return JXStringUtilities::stringByRemovingInvalidFilenameCharacters(title);
}

// The icon's distinct bitmaps (by size and pixels), in its order.
QList<platform::ImageRep> distinctBitmaps(const platform::Image& icon)
{
    // createCustomIcon counts this list to choose between one TIFF file and a folder of PNG files,
    // so a repeated resolution must not be counted twice.
    QList<platform::ImageRep> bitmaps;
    for (const platform::ImageRep& representation : icon.representations()) {
        const platform::ImageRep bitmap = representation.bitmapForm();
        // Representations that have no bitmap form are left out, so the list can be empty even for
        // an icon that is not null.
        if (!bitmap.isBitmap())
            continue;
        // Two bitmaps count as the same when their point size and both pixel dimensions agree; the
        // pixel contents are not compared. A 128-point icon with bitmaps of 128, 256 and 256
        // pixels gives two entries, and the first of the 256-pixel ones is kept.
        const bool known = std::any_of(bitmaps.cbegin(), bitmaps.cend(), [&](const platform::ImageRep& other) {
            return other.size() == bitmap.size() && other.pixelsWide() == bitmap.pixelsWide()
                && other.pixelsHigh() == bitmap.pixelsHigh();
        });
        if (!known)
            bitmaps.append(bitmap);
    }
    return bitmaps;
}

// TIFF data holding each resolution of the icon as a page of its own.
QByteArray tiffData(const platform::Image& icon)
{
    QList<platform::TIFFPage> pages;
    for (const platform::ImageRep& bitmap : distinctBitmaps(icon)) {
        // Pixels per point, which becomes the page's resolution: 256 pixels across 128 points is
        // 2, so 144 dpi, and 128 pixels gives 72 dpi. This is how a page keeps its point size
        // along with its pixels. A width of zero would divide by zero, so it counts as a scale of
        // 1.
        const double scale = bitmap.size().width() > 0 ? bitmap.pixelsWide() / bitmap.size().width() : 1.0;
        pages.append(platform::TIFFPage {bitmap.pixels(), 72 * scale});
    }
    // An icon without bitmaps gives empty data, which createCustomIcon reports as a failed save.
    return pages.isEmpty() ? QByteArray() : platform::encodeTIFF(pages);
}

// The icon as the sheet and the chooser show it: 128 x 128 pixels from its best resolution.
QImage shownImage(const platform::Image& icon)
{
    // A null icon gives a null image, so callers need not test before asking.
    return icon.isNull() ? QImage() : icon.rasterised(QSize(IconSide, IconSide));
}

// The image drawn over a copy of the blank template icon, scaled to fit when too large.
QImage iconFromImage(const QImage& image)
{
    // A picture of exactly the icon's size is taken as a finished icon and used as it is, without
    // the blank page behind it.
    if (image.size() == QSize(IconSide, IconSide))
        return image;
    // The conversion gives the painter a 32-bit image with alpha to draw on, whatever format the
    // stored icon has. The result is a separate image, so painting does not alter the one
    // imageNamed returned.
    QImage icon = PLMTemplateIcons::imageNamed(PLMTemplateXMLGenerator::templateIconNameForType(0))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QSizeF size = image.size();
    // Pictures are only ever made smaller. One of 40 x 40 keeps its size and is centred at (44,
    // 44).
    if (size.width() > MaximumWidth || size.height() > MaximumHeight) {
        const double ratio = size.width() / size.height();
        // The side that reaches the box first sets the scale, and the other follows from the
        // ratio. A 200 x 100 picture has ratio 2, above 0.77, so it becomes 86 x 43; a 100 x 200
        // picture has ratio 0.5 and becomes 56 x 112.
        size = ratio >= MaximumWidth / MaximumHeight ? QSizeF(MaximumWidth, MaximumWidth / ratio)
                                                     : QSizeF(MaximumHeight * ratio, MaximumHeight);
    }
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half of the leftover space goes on each side, so the 86 x 43 picture starts at (21, 42.5).
    // The fractional position is why a QRectF is used.
    painter.drawImage(QRectF(QPointF((IconSide - size.width()) / 2, (IconSide - size.height()) / 2), size), image);
    return icon;
}

} // namespace plmsaveastemplate

namespace plmsat = plmsaveastemplate;

// Registers the function that opens this sheet for a project, so the calling code needs no
// knowledge of this class. Until this has run, the shower set here is not in place.
void PLMSaveAsTemplateSheetController::install()
{
    setSaveAsTemplateSheetShower([](PLMProjectPort& project) {
        // The controller can be absent; the sheet then has no parent window, and the constructor
        // makes it modal to the whole application.
        const std::shared_ptr<platform::WindowController> controller
            = PLMProjectMainWindowPort::of(project).mainWindowController();
        PLMSaveAsTemplateSheetController sheet(&project, controller ? controller->window() : nullptr);
        sheet.prepareSheet();
        // Blocks until the sheet is accepted or rejected. The sheet lives on the stack, so the
        // project must outlive this call, and everything the sheet holds is gone when it returns.
        sheet.exec();
    });
}

// A null project is allowed and puts the sheet in its other mode: it then edits the description of
// an existing template instead of making a new one. Both the preparing and the saving methods
// branch on this pointer. The constructor only builds the controls; a prepare method must fill
// them before the sheet is shown.
PLMSaveAsTemplateSheetController::PLMSaveAsTemplateSheetController(PLMProjectPort* project, QWidget* parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("SaveAsTemplate"));
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    buildInterface();
}

PLMSaveAsTemplateSheetController::~PLMSaveAsTemplateSheetController() = default;

// Creates the controls and connects them. Pop-up items carry tags as their data, and the rest of
// the class finds and reads items by tag, never by row, because the Custom icon item is inserted
// at the top and shifts the rows.
void PLMSaveAsTemplateSheetController::buildInterface()
{
    auto* layout = new QVBoxLayout(this);
    m_titleLabel = new QLabel(this);
    QFont heading = m_titleLabel->font();
    heading.setBold(true);
    m_titleLabel->setFont(heading);
    layout->addWidget(m_titleLabel);

    auto* form = new QFormLayout;
    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("templateNameTextField"));
    form->addRow(platform::localized("Title:"), m_nameField);
    m_categoryPopUp = new QComboBox(this);
    m_categoryPopUp->setObjectName(QStringLiteral("categoryPopUp"));
    for (const auto& [tag, title] : {std::pair {qint64(PLMTemplateCategoryBlank), platform::localized("Blank")},
             std::pair {qint64(PLMTemplateCategoryFiction), platform::localized("Fiction")},
             std::pair {qint64(PLMTemplateCategoryNonFiction), platform::localized("Non-Fiction")},
             std::pair {qint64(PLMTemplateCategoryScriptwriting), platform::localized("Scriptwriting")},
             std::pair {qint64(PLMTemplateCategoryMiscellaneous), platform::localized("Miscellaneous")},
             std::pair {CustomCategoryTag, platform::localized("Custom Category:")}})
        m_categoryPopUp->addItem(title, tag);
    // QComboBox::activated is sent for choices by the user, not for setCurrentIndex, so code that
    // changes the selection has to call changeCategory itself.
    QObject::connect(m_categoryPopUp, &QComboBox::activated, this, [this] { changeCategory(); });
    form->addRow(platform::localized("Category:"), m_categoryPopUp);
    m_customCategoryField = new QComboBox(this);
    m_customCategoryField->setObjectName(QStringLiteral("categoryCustomNameComboBox"));
    m_customCategoryField->setEditable(true);
    // Typed names are not added to the list when Return is pressed;
    // templateAttributesForCurrentSettings reads the edit text instead.
    m_customCategoryField->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QString(), m_customCategoryField);

    auto* iconRow = new QHBoxLayout;
    m_iconPopUp = new QComboBox(this);
    m_iconPopUp->setObjectName(QStringLiteral("iconPopUp"));
    const QStringList& names = PLMTemplateXMLGenerator::templateIconNames();
    // The position in the name list is the item's tag, and that tag is later passed to
    // templateIconNameForType. The order of the list therefore has to agree with the icon types.
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString title = names.at(i);
        // Drops the 8 letters of the prefix for display only, so a name such as "TemplateNovel"
        // would show as "Novel". The image is still looked up by the full name.
        if (title.startsWith(QLatin1String("Template")))
            title = title.mid(8);
        m_iconPopUp->addItem(QIcon(QPixmap::fromImage(PLMTemplateIcons::imageNamed(names.at(i)))), title, qint64(i));
    }
    m_iconPopUp->insertSeparator(m_iconPopUp->count());
    m_iconPopUp->addItem(platform::localized("Other..."), ChooseIconTag);
    QObject::connect(m_iconPopUp, &QComboBox::activated, this, [this] { changeIcon(); });
    iconRow->addWidget(m_iconPopUp, 1);
    auto* exportIcon = new QPushButton(platform::localized("Export Icon..."), this);
    exportIcon->setObjectName(QStringLiteral("createCustomIconButton"));
    // In a QDialog a push button is auto-default unless told otherwise, and would take over Return
    // while it has the focus. OK is to stay the default here.
    exportIcon->setAutoDefault(false);
    QObject::connect(exportIcon, &QPushButton::clicked, this, [this] { createCustomIcon(); });
    iconRow->addWidget(exportIcon);
    auto* iconHelp = new QPushButton(QStringLiteral("?"), this);
    iconHelp->setObjectName(QStringLiteral("iconHelpButton"));
    iconHelp->setToolTip(platform::localized("How to make your own template icons"));
    iconHelp->setAutoDefault(false);
    QObject::connect(iconHelp, &QPushButton::clicked, this, [this] { showIconHelp(); });
    iconRow->addWidget(iconHelp);
    m_iconView = new QLabel(this);
    m_iconView->setObjectName(QStringLiteral("iconImageView"));
    // Shown at half size, 64 x 64, with the label scaling the 128-pixel image down.
    m_iconView->setFixedSize(plmsat::IconSide / 2, plmsat::IconSide / 2);
    m_iconView->setScaledContents(true);
    iconRow->addWidget(m_iconView);
    form->addRow(platform::localized("Icon:"), iconRow);
    m_stylesCheckbox = new QCheckBox(platform::localized("Include the project's styles"), this);
    m_stylesCheckbox->setObjectName(QStringLiteral("stylesCheckbox"));
    m_stylesCheckbox->setChecked(true);
    form->addRow(QString(), m_stylesCheckbox);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    m_progressIndicator = new QProgressBar(this);
    // An empty range makes the bar a busy indicator with no percentage. saveTemplate shows it only
    // while the package is being written.
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setMaximumWidth(80);
    m_progressIndicator->setVisible(false);
    buttons->addWidget(m_progressIndicator);
    buttons->addStretch();
    auto* cancel = new QPushButton(platform::localized("Cancel"), this);
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { cancelAndClose(); });
    m_okayButton = new QPushButton(platform::localized("OK"), this);
    m_okayButton->setObjectName(QStringLiteral("okayButton"));
    m_okayButton->setDefault(true);
    // The sheet closes only when saveTemplate returns true. After a refused name or a cancelled
    // question it stays open with the user's entries intact.
    QObject::connect(m_okayButton, &QPushButton::clicked, this, [this] {
        if (saveTemplate())
            accept();
    });
    buttons->addWidget(cancel);
    buttons->addWidget(m_okayButton);
    layout->addLayout(buttons);
    // Saving needs a title.
    QObject::connect(m_nameField, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_okayButton->setEnabled(!text.isEmpty()); });
    // The field starts empty and textChanged has not fired yet, so the first state has to be set
    // by hand.
    m_okayButton->setEnabled(false);
}

// Fills the controls from stored attributes. With a project these come from the project's path and
// templatePath is not read for them; without one they come from the template at templatePath.
// Custom category names are read from disk only when the caller passes none. The order matters:
// values first, then the icon menu, then the selection that depends on both.
void PLMSaveAsTemplateSheetController::prepareSheetForEditedTemplateAtPath_customCategoryNames(
    const QString& templatePath, const std::optional<QStringList>& customCategoryNames)
{
    PLMTemplateXMLGenerator& store = PLMTemplateXMLGenerator::sharedInstance();
    m_editedTemplatePath = templatePath;
    m_customCategoryNames = customCategoryNames ? *customCategoryNames : store.readCustomProjectTemplateNamesFromDisk();
    m_customCategoryField->clear();
    m_customCategoryField->addItems(m_customCategoryNames);
    std::optional<QVariantMap> attributes;
    if (m_project) {
        m_titleLabel->setText(platform::localized("New Project Template"));
        attributes = store.templateAttributesForProjectAtPath(PLMProjectPathPort::of(m_project)->projectPath());
    } else {
        m_titleLabel->setText(platform::localized("Project Template Info"));
        if (templatePath.isEmpty())
            qWarning().noquote() << "ERROR in PLMSaveAsTemplateSheetController: -prepareSheetForEditedTemplateAtPath: "
                                    "called with nil template path and nil document.";
        else
            attributes = store.attributesForTemplateAtPath_localize(templatePath, false);
    }
    // Forgets any icon from an earlier preparation; otherwise it would stay in the menu and be
    // saved with this template.
    m_customIcon = platform::Image();
    m_defaultIconTag = 0;
    if (attributes) {
        if (attributes->contains(PLMTemplateTitleKey))
            m_nameField->setText(attributes->value(PLMTemplateTitleKey).toString());
        // A missing category reads as 0. Values outside 0 to 4 leave the pop-up as it was.
        const qint64 category = attributes->value(PLMTemplateCategoryKey).toLongLong();
        const QString customName = attributes->value(PLMTemplateCustomCategoryNameKey).toString();
        if (category >= 0 && category <= 4)
            m_categoryPopUp->setCurrentIndex(m_categoryPopUp->findData(
                category == PLMTemplateCategoryMiscellaneous && !customName.isEmpty() ? CustomCategoryTag : category));
        // Also needed when the name is empty: adding items to an empty combo box selects the first
        // one, and its text would otherwise show as this template's category.
        m_customCategoryField->setEditText(customName);
        platform::Image custom
            = platform::Image::fromData(attributes->value(PLMTemplateCustomImageDataKey).toByteArray());
        // The image data is preferred because it can hold several resolutions. The plain image
        // stands in when there is no data or it cannot be read, and gives an icon of one
        // resolution.
        if (custom.isNull()) {
            if (const QImage pixels = attributes->value(PLMTemplateCustomImageKey).value<QImage>(); !pixels.isNull())
                custom = platform::Image::fromQImage(pixels, QSizeF(plmsat::IconSide, plmsat::IconSide));
        }
        if (!custom.isNull()) {
            m_customIcon = custom;
            // m_defaultIconTag holds the last accepted icon choice. It is what gets saved, and
            // what the pop-up returns to when choosing another icon fails.
            m_defaultIconTag = CustomIconTag;
            showIcon(plmsat::shownImage(custom));
        } else if (const QString name = attributes->value(PLMTemplateImageNameKey).toString(); !name.isEmpty()) {
            m_defaultIconTag = qint64(PLMTemplateXMLGenerator::templateIconTypeForName(name));
        }
        m_stylesCheckbox->setChecked(attributes->value(PLMTemplateIncludesStylesKey).toBool());
    }
    // Setting the index above sent no activated signal, so the custom name field is enabled or
    // disabled here.
    changeCategory();
    // Has to come before selectIconTag: the Custom item must exist before it can be found and
    // selected.
    updateImageMenuForCustomImageItemIfNecessary();
    selectIconTag(m_defaultIconTag);
    // A custom icon was already shown above; a built-in one, including the default type 0, is
    // drawn now.
    if (m_defaultIconTag != CustomIconTag)
        showIcon(
            PLMTemplateIcons::imageNamed(PLMTemplateXMLGenerator::templateIconNameForType(quint64(m_defaultIconTag))));
    // Set directly because textChanged is not sent when the new title equals the text already in
    // the field.
    m_okayButton->setEnabled(!m_nameField->text().isEmpty());
    m_nameField->selectAll();
    m_nameField->setFocus();
}

void PLMSaveAsTemplateSheetController::changeCategory()
{
    m_customCategoryField->setEnabled(m_categoryPopUp->currentData().toLongLong() == CustomCategoryTag);
}

// Returns the first known category name that begins with the text, ignoring case, or a null string
// when none does. With "Novels" in the list, "nov" gives "Novels". Empty text matches the first
// name, since every string starts with the empty one.
QString PLMSaveAsTemplateSheetController::comboBox_completedString(const QString& text) const
{
    for (const QString& name : m_customCategoryNames)
        if (name.startsWith(text, Qt::CaseInsensitive))
            return name;
    return QString();
}

// Keeps one rule: the pop-up has a Custom item exactly when m_customIcon is not null. Call it
// after each change of m_customIcon and before selecting CustomIconTag. Repeated calls add no
// second item, because the existing one is looked up first.
void PLMSaveAsTemplateSheetController::updateImageMenuForCustomImageItemIfNecessary()
{
    const int index = m_iconPopUp->findData(CustomIconTag);
    if (!m_customIcon.isNull() && index < 0)
        m_iconPopUp->insertItem(0, QIcon(QPixmap::fromImage(plmsat::shownImage(m_customIcon))),
            platform::localized("Custom"), CustomIconTag);
    else if (m_customIcon.isNull() && index >= 0)
        m_iconPopUp->removeItem(index);
}

void PLMSaveAsTemplateSheetController::selectIconTag(qint64 tag)
{
    const int index = m_iconPopUp->findData(tag);
    // An unknown tag leaves the selection alone. Setting the index sends no activated signal, so
    // changeIcon can call this to restore the old choice without starting itself again.
    if (index >= 0)
        m_iconPopUp->setCurrentIndex(index);
}

void PLMSaveAsTemplateSheetController::showIcon(const QImage& image)
{
    m_iconView->setPixmap(QPixmap::fromImage(image));
}

// Answers a choice in the icon pop-up. The custom and built-in icons are shown and recorded at
// once. "Other..." leads to a file choice, and m_defaultIconTag keeps the previous tag until that
// has produced an icon, so both failure paths can go back to it.
void PLMSaveAsTemplateSheetController::changeIcon()
{
    const qint64 tag = m_iconPopUp->currentData().toLongLong();
    if (tag == CustomIconTag && !m_customIcon.isNull()) {
        showIcon(plmsat::shownImage(m_customIcon));
        m_defaultIconTag = CustomIconTag;
        return;
    }
    if (tag != ChooseIconTag) {
        showIcon(PLMTemplateIcons::imageNamed(PLMTemplateXMLGenerator::templateIconNameForType(quint64(tag))));
        m_defaultIconTag = tag;
        return;
    }
    QUrl url;
    // When this function is set it supplies the URL in place of the open panel; an empty URL
    // counts as cancelled in both cases.
    if (chooseIconURL) {
        url = chooseIconURL();
    } else {
        platform::OpenPanel panel;
        panel.title = platform::localized("Select Custom Icon");
        // A folder is a valid choice: iconSelectedFromURL_errorReason builds an icon of several
        // resolutions from the images in it.
        panel.canChooseDirectories = true;
        panel.allowedFileTypes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("bmp")};
        if (panel.runModal() == platform::ModalResponseOK)
            url = panel.URL();
    }
    if (url.isEmpty()) {
        // By now the pop-up itself shows "Other...", which is an action and not an icon, so the
        // earlier item is selected again.
        selectIconTag(m_defaultIconTag);
        return;
    }
    QString reason;
    const platform::Image icon = iconSelectedFromURL_errorReason(url, &reason);
    // A null icon is the sign of failure. The reason may be empty, as for an unreadable image
    // file, and then the general message is used.
    if (icon.isNull()) {
        JXRunAlertPanel(platform::localized("Could not create image."),
            reason.isEmpty() ? platform::localized("Plumener could not create an image from the selected file.")
                             : reason,
            platform::localized("OK"), QString(), QString(), QString());
        selectIconTag(m_defaultIconTag);
        return;
    }
    m_customIcon = icon;
    showIcon(plmsat::shownImage(icon));
    // The menu is updated while m_customIcon is already set, and before the final selection, which
    // would find no Custom item otherwise.
    updateImageMenuForCustomImageItemIfNecessary();
    m_defaultIconTag = CustomIconTag;
    selectIconTag(CustomIconTag);
}

// Writes the selected icon to disk so that it can serve as a starting point for the user's own. An
// icon with one resolution becomes a TIFF file, and one with several becomes a folder of PNG
// files. The template's settings are not changed.
void PLMSaveAsTemplateSheetController::createCustomIcon()
{
    const qint64 tag = m_iconPopUp->currentData().toLongLong();
    platform::Image icon;
    QString name;
    if (tag == CustomIconTag) {
        icon = m_customIcon;
        // Used only as the suggested file name, so the custom icon gets a localized word where a
        // built-in one gets its full internal name.
        name = platform::localized("Custom");
    } else if (tag >= 0) {
        name = PLMTemplateXMLGenerator::templateIconNameForType(quint64(tag));
        const QImage pixels = PLMTemplateIcons::imageNamed(name);
        if (pixels.isNull()) {
            JXRunAlertPanel(platform::localized("The original icon file could not be located."),
                platform::localized(
                    "There was a problem locating the original icon file within Plumener's app bundle."),
                QString(), QString(), QString(), QString());
            return;
        }
        icon = platform::Image::fromQImage(pixels);
    }
    // Reached with a null icon when the selected tag is neither the custom icon nor a built-in
    // type.
    if (icon.isNull()) {
        platform::beep();
        return;
    }
    const QList<platform::ImageRep> bitmaps = plmsat::distinctBitmaps(icon);
    const bool severalResolutions = bitmaps.size() >= 2;
    platform::SavePanel panel;
    panel.nameFieldStringValue = name;
    // With several resolutions the chosen name is that of a folder, so no file type is set.
    if (!severalResolutions)
        panel.allowedFileTypes = {QStringLiteral("tiff")};
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    const QString path = panel.URL().toLocalFile();
    const auto failed = [] {
        JXRunAlertPanel(platform::localized("Icon could not be saved."),
            platform::localized("There was a problem writing the icon file to disk."), platform::localized("OK"),
            QString(), QString(), QString());
    };
    if (!severalResolutions) {
        const QByteArray data = plmsat::tiffData(icon);
        // Empty data and a failed write are reported alike. The atomic write puts the file in
        // place only once it is complete.
        if (data.isEmpty() || !platform::writeDataToFileAtomically(data, path))
            failed();
        return;
    }
    // One PNG file a resolution, in a folder of the chosen name: "Name-0.png", "Name-1.png" ...
    if (!QDir().mkpath(path)) {
        failed();
        return;
    }
    // Files take the folder's name without its last extension: choosing "Book" gives
    // Book/Book-0.png, Book/Book-1.png and so on, in the order of the bitmaps.
    const QString base = QFileInfo(path).completeBaseName();
    for (qsizetype i = 0; i < bitmaps.size(); ++i) {
        const QString file = QDir(path).filePath(base + QStringLiteral("-%1.png").arg(i));
        const QByteArray data = bitmaps.at(i).representationUsingType(platform::BitmapImageFileType::PNG);
        // Stops at the first failure, so the user sees one message; files written before it remain
        // in the folder.
        if (data.isEmpty() || !platform::writeDataToFileAtomically(data, file)) {
            failed();
            return;
        }
    }
}

void PLMSaveAsTemplateSheetController::showIconHelp()
{
    PLMHelpViewer::showHelpViewerWithPageNamed_inDirectory(
        QStringLiteral("custom_template_icons"), QStringLiteral("ContextualHelp"));
}

// Makes an icon from a file or a folder and returns a null one on failure. The reason pointer may
// be null, and it is written only on failure, so the caller should start with an empty string.
platform::Image PLMSaveAsTemplateSheetController::iconSelectedFromURL_errorReason(const QUrl& url, QString* reason)
{
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return platform::Image();
    };
    // A URL that is not a local file gives an empty path and ends here too.
    if (path.isEmpty() || !info.exists())
        return fail(platform::localized("File does not exist."));
    if (info.isFile()) {
        QImageReader reader(path);
        // The decoded image decides whether the file is usable; its extension plays no part.
        const QImage image = reader.read();
        return image.isNull()
            ? fail(QString())
            : platform::Image::fromQImage(plmsat::iconFromImage(image), QSizeF(plmsat::IconSide, plmsat::IconSide));
    }
    // A folder of one picture at several pixel sizes: each image becomes a resolution of one 128-point icon,
    // in the order of the file names (lower case, without extension).
    QList<std::pair<QString, QImage>> images;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        QImageReader reader(entry.filePath());
        // Other files in the folder are passed over without a message. Only a folder with no
        // readable image at all is an error.
        if (!reader.canRead())
            continue;
        const QImage image = reader.read();
        if (!image.isNull())
            images.append({entry.completeBaseName().toLower(), image});
    }
    if (images.isEmpty())
        return fail(platform::localized("The folder contained no valid image files from which to create the image."));
    // The comparison is by text, not by number, so "icon-10" comes before "icon-2". Files with
    // equal names, such as "a.png" and "A.tif", keep the order of the folder listing because the
    // sort is stable.
    std::stable_sort(images.begin(), images.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Every image gets the same size of 128 points whatever its pixels, so a 512-pixel file
    // becomes a resolution of 4 pixels per point. Unlike a single file, these images are not drawn
    // over the blank icon or fitted to its box.
    platform::Image icon(QSizeF(plmsat::IconSide, plmsat::IconSide));
    for (const auto& [name, image] : images)
        icon.addRepresentation(platform::ImageRep::bitmap(image, QSizeF(plmsat::IconSide, plmsat::IconSide)));
    return icon;
}

// Turns the controls back into the attributes that the prepare method reads. It takes the title
// from the name field, so callers that alter the title must put it in the field before calling
// this.
QVariantMap PLMSaveAsTemplateSheetController::templateAttributesForCurrentSettings() const
{
    QVariantMap attributes;
    attributes.insert(PLMTemplateTitleKey, m_nameField->text());
    const qint64 category = m_categoryPopUp->currentData().toLongLong();
    // A custom category is stored as Miscellaneous plus a name. Preparing the sheet reverses this:
    // Miscellaneous with a name selects the custom item. If the name is empty, only plain
    // Miscellaneous is stored.
    attributes.insert(
        PLMTemplateCategoryKey, category == CustomCategoryTag ? qint64(PLMTemplateCategoryMiscellaneous) : category);
    attributes.insert(PLMTemplateIncludesStylesKey, m_stylesCheckbox->isChecked());
    if (category == CustomCategoryTag && !m_customCategoryField->currentText().isEmpty())
        attributes.insert(PLMTemplateCustomCategoryNameKey, m_customCategoryField->currentText());
    // A custom icon is stored twice, as a 128-pixel image for display and as TIFF data with all
    // its resolutions. Otherwise only the name of a built-in icon is stored; the special tags can
    // be negative, so the tag is raised to at least 0 before the lookup.
    if (m_defaultIconTag == CustomIconTag && !m_customIcon.isNull()) {
        attributes.insert(PLMTemplateCustomImageKey, plmsat::shownImage(m_customIcon));
        attributes.insert(PLMTemplateCustomImageDataKey, plmsat::tiffData(m_customIcon));
    } else
        attributes.insert(PLMTemplateImageNameKey,
            PLMTemplateXMLGenerator::templateIconNameForType(quint64(std::max<qint64>(0, m_defaultIconTag))));
    return attributes;
}

// Checks the title, then either makes a template from the project or, without a project, passes on
// to updateExistingTemplate. The result true lets the OK button close the sheet, and false keeps
// it open.
bool PLMSaveAsTemplateSheetController::saveTemplate()
{
    QString title = m_nameField->text();
    if (title.isEmpty()) {
        platform::beep();
        return false;
    }
    // Compared with the localized word, so the reserved name depends on the language in use; the
    // match is exact and case-sensitive.
    if (title == platform::localized("Blank")) {
        JXRunAlertPanel(platform::localized("Please enter a different template name."),
            platform::localized("'Blank' is reserved for the default template name."), platform::localized("OK"),
            QString(), QString(), QString());
        return false;
    }
    PLMTemplateXMLGenerator& store = PLMTemplateXMLGenerator::sharedInstance();
    const QString folder = store.userTemplatesFolderCreatingIfNecessary(true);
    if (folder.isEmpty())
        return false;
    if (!m_project)
        return updateExistingTemplate();

    QString path = QDir(folder).filePath(plmsat::cleanedFileName(title) + u'.' + plmsat::TemplateExtension);
    // Tests the cleaned file name, so a template with a different title can also lead to this
    // question. Choosing Replace changes nothing here and the path is written over.
    if (QFileInfo::exists(path)) {
        const qint64 answer = JXRunAlertPanel(platform::localized("Template already exists."),
            platform::localized("Another template already exists with the title \"%1\". Would you like to replace it?")
                .arg(title),
            platform::localized("Replace"), platform::localized("Cancel"), platform::localized("Keep Both"), QString());
        // Answers follow the order of the buttons: first Replace, second Cancel, third Keep Both.
        // updateExistingTemplate asks with Keep Both first and Replace third, so the two tests
        // cannot be exchanged.
        if (answer == platform::AlertSecondButtonReturn)
            return false;
        if (answer == platform::AlertThirdButtonReturn) {
            const QString copy = platform::localized(" Copy");
            // Avoids piling up the suffix: "Novel" becomes "Novel Copy", while "Novel Copy" stays
            // as it is and relies on uniquePathForPath for a free name.
            if (!title.contains(copy.trimmed()))
                title += copy;
            path = JXFileManagerAdditions::uniquePathForPath(
                QDir(folder).filePath(plmsat::cleanedFileName(title) + u'.' + plmsat::TemplateExtension));
            // The title follows the file name finally chosen. This must happen before the
            // attributes are collected, since they read the title from this field.
            m_nameField->setText(QFileInfo(path).completeBaseName());
        }
    }
    m_progressIndicator->setVisible(true);
    // Lets the indicator appear before the long work blocks the event loop. User input is held
    // back so that a second click on OK cannot start another save in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QVariantMap attributes = templateAttributesForCurrentSettings();
    platform::Error error;
    // Everything of the project goes to disk before its package is copied.
    PLMProjectSavingPort::of(m_project)->saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        false, true, false);
    // The package is made only if the pending index writes finished; the && skips the copying
    // otherwise, so a template is not built from a half-written project.
    const bool written = PLMProjectIndexWritesPort::of(m_project)->finishPendingSaves()
        && store.createTemplateAtPath_fromProjectAtPath_templateAttributes_error(
            path, PLMProjectPathPort::of(m_project)->projectPath(), attributes, &error);
    // Hidden before the error is shown, so that the sheet does not look busy behind the message.
    m_progressIndicator->setVisible(false);
    if (!written) {
        platform::DocumentController::shared().presentError(error);
        return false;
    }
    // The project receives the same attributes only after the template has been written; a failed
    // save returns above and leaves them unapplied.
    store.applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject(
        attributes, PLMProjectPathPort::of(m_project)->projectPath(), true);
    m_savedTemplatePath = path;
    return true;
}

// Saves new attributes around the package data of the existing template, so its contents stay the
// same while its description changes. A changed title normally renames the file too. The path to
// write and the moves flag are settled first, then the store is called once.
bool PLMSaveAsTemplateSheetController::updateExistingTemplate()
{
    if (m_editedTemplatePath.isEmpty()) {
        qWarning().noquote() << "**ERROR in PLMSaveAsTemplateSheetController: -updateExistedTemplate called with empty "
                                "editedTemplatePath.";
        return false;
    }
    PLMTemplateXMLGenerator& store = PLMTemplateXMLGenerator::sharedInstance();
    QByteArray zipData;
    const std::optional<QVariantMap> old
        = store.attributesForTemplateAtPath_zipData_localize(m_editedTemplatePath, &zipData, false);
    // Both parts are needed: the old title to detect a rename, and the package data to write
    // again. Without either, nothing is written.
    if (!old || zipData.isEmpty()) {
        JXRunAlertPanel(platform::localized("Could not read template for updating."),
            platform::localized("There was a problem reading the original template data from disk, so it could not be "
                                "updated."),
            QString(), QString(), QString(), QString());
        return false;
    }
    QString title = m_nameField->text();
    QString path = m_editedTemplatePath;
    // True when the template ends up at another path, in which case the old file has to go.
    bool moves = false;
    if (title != old->value(PLMTemplateTitleKey).toString()) {
        const QFileInfo current(m_editedTemplatePath);
        const QString renamed
            = current.dir().filePath(plmsat::cleanedFileName(title) + u'.' + plmsat::TemplateExtension);
        // The title changed but its cleaned form did not, for example when only a removed
        // character was added. The file keeps its name and moves stays false, yet the new title is
        // still stored in the attributes below.
        if (QFileInfo(renamed).fileName() == current.fileName()) {
            JXRunAlertPanel(platform::localized("The new name contains invalid file system characters."),
                platform::localized("The template cannot be renamed because the new name contains characters that are "
                                    "not valid in file names."),
                QString(), QString(), QString(), QString());
        } else if (!QFileInfo::exists(renamed)) {
            path = renamed;
            moves = true;
        } else {
            const qint64 answer = JXRunAlertPanel(
                platform::localized("Another template already exists with this name."),
                platform::localized("A template already exists with the title \"%1\". Would you like to replace it?")
                    .arg(title),
                platform::localized("Keep Both"), platform::localized("Cancel"), platform::localized("Replace"),
                QString());
            if (answer == platform::AlertSecondButtonReturn)
                return false;
            // This path stands for Replace, where the other template's file is overwritten. Keep
            // Both then exchanges it for an unused one.
            path = renamed;
            if (answer == platform::AlertFirstButtonReturn) {
                const QString updated = platform::localized("(Updated)");
                // As with " Copy", the mark is added once only: "Novel" becomes "Novel (Updated)",
                // and a later update does not add a second one.
                if (!title.contains(updated))
                    title += u' ' + updated;
                path = JXFileManagerAdditions::uniquePathForPath(
                    current.dir().filePath(plmsat::cleanedFileName(title) + u'.' + plmsat::TemplateExtension));
                // The field has to carry the final name before
                // templateAttributesForCurrentSettings is called for the save, or the stored title
                // would differ from the file name.
                m_nameField->setText(QFileInfo(path).completeBaseName());
            }
            moves = true;
        }
    }
    // A copy of the path for the callback, which captures it by value and so does not depend on
    // the member.
    const QString oldPath = m_editedTemplatePath;
    platform::Error error;
    if (!store.saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
            templateAttributesForCurrentSettings(), zipData, path, true, true,
            [oldPath, moves] {
                // Without a move the old path is the very file being saved, and removing it would
                // delete the updated template.
                if (moves)
                    QFile::remove(oldPath);
            },
            &error))
        JXRunAlertPanel(error.localizedDescription(), error.localizedRecoverySuggestion(), platform::localized("OK"),
            QString(), QString(), QString());
    else
        m_savedTemplatePath = path;
    return true;
}

void PLMSaveAsTemplateSheetController::cancelAndClose()
{
    reject();
}
