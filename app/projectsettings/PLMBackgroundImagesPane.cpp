// The Background Images page: the composition backdrop and the freeform corkboard background.
#include "app/projectsettings/PLMBackgroundImagesPane.h"

#include "app/metadata/PLMBinderIcons.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plmbackgroundimagespane {

// Each folder lies in the project's settings folder and is replaced or removed as a whole when
// saving, so nothing else should be kept in it.
const QString BackdropFolderName = QStringLiteral("ComposeBackdrop");
const QString BackgroundFolderName = QStringLiteral("FreeformBackground");
// The stored backdrop description holds one of these two keys, or neither for no backdrop: the id
// of an image item in the project, or the bare name of a file in the backdrop folder.
const QString BinderUUIDKey = QStringLiteral("BinderUUID");
const QString FilenameKey = QStringLiteral("Filename");

bool liesInFolder(const QString& path, const QString& folder)
{
    // Canonical paths make links and ".." compare correctly. They are empty for paths that do not
    // exist, so two missing folders would count as equal without the exists test. Only the direct
    // parent is compared, so a file in a subfolder does not count.
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath()
        && QFileInfo(folder).exists();
}

// Puts a copy of the file, under its own name, in a new folder at the target, replacing the folder that
// was there only once the copy is complete. The old folder stays as it was when anything fails.
bool replaceFolderWithCopyOfFile(const QString& file, const QString& target, QString* reason)
{
    const QFileInfo source(file);
    // Checked before anything on disk is touched; a folder fails this test too.
    if (!source.isFile()) {
        *reason = platform::localized("The file could not be found.");
        return false;
    }
    // The copy is prepared beside the target, for example in "ComposeBackdrop.new", so that
    // putting it in place is a rename and not a second copy. The unique path avoids a clash with a
    // folder left from an earlier attempt.
    const QString staging = JXFileManagerAdditions::uniquePathForPath(target + QStringLiteral(".new"));
    if (!QDir().mkdir(staging)) {
        *reason = platform::localized("The project's settings folder cannot be written to.");
        return false;
    }
    // The old folder is still in place at this point, so a failed copy costs nothing but the
    // staging folder.
    if (!QFile::copy(file, QDir(staging).filePath(source.fileName()))) {
        QDir(staging).removeRecursively();
        *reason = platform::localized("The file could not be copied into the project.");
        return false;
    }
    const QString old = JXFileManagerAdditions::uniquePathForPath(target + QStringLiteral(".old"));
    const bool hadOld = QFileInfo::exists(target);
    // A rename does not replace an existing folder, so the old one is moved aside first. It is
    // kept, not deleted, until the new one is in place.
    if (hadOld && !QDir().rename(target, old)) {
        QDir(staging).removeRecursively();
        *reason = platform::localized("The project's settings folder cannot be written to.");
        return false;
    }
    if (!QDir().rename(staging, target)) {
        // Puts the old folder back under its own name, so the project has its previous image
        // again.
        if (hadOld)
            QDir().rename(old, target);
        QDir(staging).removeRecursively();
        *reason = platform::localized("The project's settings folder cannot be written to.");
        return false;
    }
    // By now the new image is in place, so a failure to delete the old folder is not reported as a
    // failed save.
    if (hadOld)
        QDir(old).removeRecursively();
    return true;
}

// The message says that the previous image is kept, so this fits only failures of
// replaceFolderWithCopyOfFile, which leaves the old folder in place.
void reportFailedCopy(const QString& file, const QString& reason)
{
    JXRunAlertPanel(platform::localized("The background image could not be saved."),
        platform::localized("\"%1\" was not copied into the project, which keeps its previous image. %2")
            .arg(QFileInfo(file).fileName(), reason),
        platform::localized("OK"), {}, {}, {});
}

QStringList readableImageExtensions()
{
    // The list follows the image formats that Qt can read in the running program, so the open
    // panel's choice grows and shrinks with the installed image plugins.
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions << QString::fromLatin1(format);
    return extensions;
}

} // namespace plmbackgroundimagespane

PLMBackgroundImagesPane::PLMBackgroundImagesPane() = default;

PLMBackgroundImagesPane::~PLMBackgroundImagesPane() = default;

int PLMBackgroundImagesPane::compositionBackdropOption() const
{
    // The button group reports -1 while no button is checked. This is raised to 0, the id of the
    // "No backdrop" button, which is also the answer before the view exists.
    return m_backdropChoice ? std::max(0, m_backdropChoice->checkedId()) : 0;
}

int PLMBackgroundImagesPane::corkboardBackgroundOption() const
{
    return m_backgroundChoice ? std::max(0, m_backgroundChoice->checkedId()) : 0;
}

// Remembers the path but copies nothing; the file is copied when the settings are saved. The label
// shows the name just while the file choice is active.
void PLMBackgroundImagesPane::setBackdropImagePath(const QString& path)
{
    m_backdropImagePath = path;
    updatePathLabel(m_backdropPathLabel, path, compositionBackdropOption() == BackdropFile);
}

void PLMBackgroundImagesPane::setCorkboardBackgroundImagePath(const QString& path)
{
    m_corkboardBackgroundImagePath = path;
    updatePathLabel(m_backgroundPathLabel, path, corkboardBackgroundOption() == BackgroundFile);
}

void PLMBackgroundImagesPane::updatePathLabel(QLabel* label, const QString& path, bool shown)
{
    if (!label)
        return;
    // The text is emptied as well as hidden. The path itself stays in its member, so returning to
    // the file choice shows the name again.
    label->setText(shown ? QFileInfo(path).fileName() : QString());
    label->setVisible(shown && !path.isEmpty());
}

void PLMBackgroundImagesPane::updateBackdropImagesPane()
{
    using namespace plmbackgroundimagespane;
    // Builds the controls if needed; the pop-up and buttons used below do not exist before that.
    view();
    m_backdropImagePath.clear();
    m_corkboardBackgroundImagePath.clear();
    m_backdropPopUp->clear();
    if (!m_document)
        return;
    const QVariantMap info = PLMProjectMenusPort::of(m_document)->fullScreenBackgroundImageInfo();
    int found = -1;
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_document)->allBinderDocuments()) {
        if (item->type() != PLMBinderDocument::ImageType)
            continue;
        const platform::Image image = PLMItemIconsPort::of(m_document)->iconForBinderDocument(item);
        // The item's id is stored as the pop-up's data. Saving, selectBackdropImageItem and
        // backdropImageItemChoices work with that id and not with the title, which need not be
        // unique.
        m_backdropPopUp->addItem(QIcon(QPixmap::fromImage(image.rasterised(QSize(16, 16)))),
            item->menuTitleForMainDocument(m_document), item->uniqueID());
        // The position is counted in the pop-up and not in the project, since other kinds of item
        // are skipped. The third image item gets index 2 however many text items come before it.
        if (item->uniqueID() == info.value(BinderUUIDKey).toString())
            found = m_backdropPopUp->count() - 1;
    }
    // Reduced to the last part of the path, so "images/sky.png" becomes "sky.png" and is looked
    // for directly in the backdrop folder.
    const QString filename = QFileInfo(info.value(FilenameKey).toString()).fileName();
    // A project item wins over a file name. If the recorded item is gone and no file name is
    // recorded, the page falls back to no backdrop.
    if (found >= 0) {
        m_backdropPopUp->setCurrentIndex(found);
        changeCompositionBackdropOption(BackdropImageItem);
    } else if (!filename.isEmpty()) {
        m_backdropImagePath = QDir(PLMProjectFoldersPort::of(m_document)->settingsFolderPath())
                                  .filePath(BackdropFolderName + u'/' + filename);
        changeCompositionBackdropOption(BackdropFile);
    } else {
        changeCompositionBackdropOption(NoBackdrop);
    }
    const QString background = PLMItemFilesPort::of(m_document)->freeformCorkboardBackgroundImagePath();
    // A path whose file no longer exists counts as no background.
    if (!background.isEmpty() && QFileInfo::exists(background)) {
        m_corkboardBackgroundImagePath = background;
        changeCorkboardBackgroundOption(BackgroundFile);
    } else {
        changeCorkboardBackgroundOption(NoBackground);
    }
}

// Serves both a click on a radio button and a choice set from code. Checking a button here does
// not emit idClicked, so the handler is not called again.
void PLMBackgroundImagesPane::changeCompositionBackdropOption(int choice)
{
    view();
    if (QAbstractButton* button = m_backdropChoice->button(choice))
        button->setChecked(true);
    m_chooseBackdropButton->setEnabled(choice == BackdropFile);
    m_backdropPopUp->setEnabled(choice == BackdropImageItem);
    updatePathLabel(m_backdropPathLabel, m_backdropImagePath, choice == BackdropFile);
}

void PLMBackgroundImagesPane::changeCorkboardBackgroundOption(int choice)
{
    view();
    if (QAbstractButton* button = m_backgroundChoice->button(choice))
        button->setChecked(true);
    // The button for choosing a file is usable only with the file choice, and the remembered path
    // survives a change to the other one.
    m_chooseBackgroundButton->setEnabled(choice == BackgroundFile);
    updatePathLabel(m_backgroundPathLabel, m_corkboardBackgroundImagePath, choice == BackgroundFile);
}

QString PLMBackgroundImagesPane::chooseImageFile(const QString& title)
{
    platform::OpenPanel panel;
    panel.title = title;
    panel.allowedFileTypes = plmbackgroundimagespane::readableImageExtensions();
    // Cancelling gives an empty path, as does a URL that is not a local file. The callers then
    // keep the path they had.
    if (panel.runModal() != platform::ModalResponseOK)
        return {};
    return panel.URL().toLocalFile();
}

void PLMBackgroundImagesPane::chooseCompositionBackdrop()
{
    const QString path = chooseImageFile(platform::localized("Choose Full Screen Background Image"));
    if (!path.isEmpty())
        setBackdropImagePath(path);
}

void PLMBackgroundImagesPane::chooseCorkboardBackground()
{
    const QString path = chooseImageFile(platform::localized("Choose Freeform Corkboard Background Image"));
    if (!path.isEmpty())
        setCorkboardBackgroundImagePath(path);
}

// Stores both settings, marks the project as changed and then forgets the chosen paths. Run
// updateBackdropImagesPane before saving again: with a file choice still checked but its path
// empty, a save takes the branch that removes the folder.
void PLMBackgroundImagesPane::saveBackdropImageSettings()
{
    if (!m_document)
        return;
    saveCompositionBackdrop();
    saveCorkboardBackground();
    PLMProjectChangesPort::of(m_document)->setHasChanges(true);
    clearBackdropImageSettings();
}

void PLMBackgroundImagesPane::saveCompositionBackdrop()
{
    using namespace plmbackgroundimagespane;
    const QString folder
        = QDir(PLMProjectFoldersPort::of(m_document)->settingsFolderPath()).filePath(BackdropFolderName);
    QVariantMap info;
    if (compositionBackdropOption() == BackdropFile && !m_backdropImagePath.isEmpty()) {
        const QString name = QFileInfo(m_backdropImagePath).fileName();
        // An image that already lies in the backdrop folder needs no copy; recording its name is
        // enough.
        if (!liesInFolder(m_backdropImagePath, folder)) {
            QString reason;
            if (!replaceFolderWithCopyOfFile(m_backdropImagePath, folder, &reason)) {
                reportFailedCopy(m_backdropImagePath, reason);
                // Leaves before the description is stored, so the project's old description still
                // matches the old folder.
                return;
            }
        }
        info.insert(FilenameKey, name);
    } else {
        // With another choice, or no file chosen, the stored copy is no longer needed and is
        // removed.
        if (QFileInfo::exists(folder))
            QDir(folder).removeRecursively();
        const QString uuid = m_backdropPopUp ? m_backdropPopUp->currentData().toString() : QString();
        if (compositionBackdropOption() == BackdropImageItem && !uuid.isEmpty())
            info.insert(BinderUUIDKey, uuid);
    }
    // An empty map is stored too, and that is how a previous backdrop is cleared. A chosen file
    // "sky.png" is stored as Filename = "sky.png".
    PLMProjectMenusPort::of(m_document)->setFullScreenBackgroundImageInfo(info);
}

// Unlike the backdrop, no description is stored here: the file in the folder is the whole record,
// and removing the folder means no background.
void PLMBackgroundImagesPane::saveCorkboardBackground()
{
    using namespace plmbackgroundimagespane;
    const QString folder
        = QDir(PLMProjectFoldersPort::of(m_document)->settingsFolderPath()).filePath(BackgroundFolderName);
    // Set when the folder was really replaced or removed. Saving again with the image already in
    // the folder therefore sends no notice.
    bool changed = false;
    if (corkboardBackgroundOption() == BackgroundFile && !m_corkboardBackgroundImagePath.isEmpty()) {
        if (!liesInFolder(m_corkboardBackgroundImagePath, folder)) {
            QString reason;
            if (replaceFolderWithCopyOfFile(m_corkboardBackgroundImagePath, folder, &reason))
                changed = true;
            else
                reportFailedCopy(m_corkboardBackgroundImagePath, reason);
        }
    } else if (QFileInfo::exists(folder)) {
        // True only if the whole folder could be deleted, so a partial removal is not announced.
        changed = QDir(folder).removeRecursively();
    }
    // Posted after the folder has its final content, so an observer that reads the image at once
    // finds the new state.
    if (changed)
        platform::NotificationCenter::defaultCenter().post(
            PLMFreeformCorkboardBackgroundSettingsDidChangeNotification, m_document);
}

// Forgets the pending paths; files, labels and the checked buttons stay as they are.
void PLMBackgroundImagesPane::clearBackdropImageSettings()
{
    m_backdropImagePath.clear();
    m_corkboardBackgroundImagePath.clear();
}

QStringList PLMBackgroundImagesPane::backdropImageItemChoices() const
{
    QStringList choices;
    // The null test sits in the loop condition, so before the view is built the result is simply
    // empty.
    for (int i = 0; m_backdropPopUp && i < m_backdropPopUp->count(); ++i)
        choices << m_backdropPopUp->itemData(i).toString();
    return choices;
}

// Moves the pop-up's selection but not the radio button. The item is saved only if the project
// image choice is active as well.
bool PLMBackgroundImagesPane::selectBackdropImageItem(const QString& uuid)
{
    const int index = m_backdropPopUp ? m_backdropPopUp->findData(uuid) : -1;
    if (index < 0)
        return false;
    m_backdropPopUp->setCurrentIndex(index);
    return true;
}

// The caller owns the returned view, and its child widgets are deleted with it; the members set
// here merely point to them. No radio button is checked yet, which updateBackdropImagesPane does
// afterwards.
std::unique_ptr<QWidget> PLMBackgroundImagesPane::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("BackgroundImages"));
    auto* layout = new QVBoxLayout(view.get());

    auto* backdropBox = new QGroupBox(platform::localized("Composition Mode Backdrop"), view.get());
    auto* backdropGrid = new QGridLayout(backdropBox);
    m_backdropChoice = new QButtonGroup(backdropBox);
    const char* backdropRows[] = {"No backdrop", "Image file:", "Image in project:"};
    // The row number becomes the button's id, which the option methods return and the rest of the
    // class compares with its option values. The order of the titles above must therefore match
    // those values.
    for (int row = 0; row < 3; ++row) {
        auto* radio = new QRadioButton(platform::localized(backdropRows[row]), backdropBox);
        m_backdropChoice->addButton(radio, row);
        backdropGrid->addWidget(radio, row, 0);
    }
    m_chooseBackdropButton = new QPushButton(platform::localized("Choose..."), backdropBox);
    m_chooseBackdropButton->setObjectName(QStringLiteral("chooseBackdropButton"));
    QObject::connect(
        m_chooseBackdropButton, &QPushButton::clicked, m_chooseBackdropButton, [this] { chooseCompositionBackdrop(); });
    m_backdropPathLabel = new QLabel(backdropBox);
    // The button and label sit in row 1 beside "Image file:", and the pop-up in row 2 beside
    // "Image in project:", so moving a title means moving its controls too.
    backdropGrid->addWidget(m_chooseBackdropButton, 1, 1);
    backdropGrid->addWidget(m_backdropPathLabel, 1, 2);
    m_backdropPopUp = new QComboBox(backdropBox);
    m_backdropPopUp->setObjectName(QStringLiteral("backdropImagePopUp"));
    backdropGrid->addWidget(m_backdropPopUp, 2, 1, 1, 2);
    backdropGrid->setColumnStretch(2, 1);
    QObject::connect(m_backdropChoice, &QButtonGroup::idClicked, m_backdropChoice,
        [this](int choice) { changeCompositionBackdropOption(choice); });
    layout->addWidget(backdropBox);

    auto* backgroundBox = new QGroupBox(platform::localized("Freeform Corkboard Background"), view.get());
    auto* backgroundGrid = new QGridLayout(backgroundBox);
    m_backgroundChoice = new QButtonGroup(backgroundBox);
    const char* backgroundRows[] = {"No background image", "Image file:"};
    // The row is again the button's id, with 0 for no image and 1 for a file.
    for (int row = 0; row < 2; ++row) {
        auto* radio = new QRadioButton(platform::localized(backgroundRows[row]), backgroundBox);
        m_backgroundChoice->addButton(radio, row);
        backgroundGrid->addWidget(radio, row, 0);
    }
    m_chooseBackgroundButton = new QPushButton(platform::localized("Choose..."), backgroundBox);
    m_chooseBackgroundButton->setObjectName(QStringLiteral("chooseBackgroundButton"));
    QObject::connect(m_chooseBackgroundButton, &QPushButton::clicked, m_chooseBackgroundButton,
        [this] { chooseCorkboardBackground(); });
    m_backgroundPathLabel = new QLabel(backgroundBox);
    backgroundGrid->addWidget(m_chooseBackgroundButton, 1, 1);
    backgroundGrid->addWidget(m_backgroundPathLabel, 1, 2);
    backgroundGrid->setColumnStretch(2, 1);
    QObject::connect(m_backgroundChoice, &QButtonGroup::idClicked, m_backgroundChoice,
        [this](int choice) { changeCorkboardBackgroundOption(choice); });
    layout->addWidget(backgroundBox);
    layout->addStretch();
    return view;
}
