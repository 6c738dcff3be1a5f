/*
 * Lets the toolbar's choosers read and change one project window through a port, without knowing
 * the window's class. Lists, icons and the selection are looked up afresh at each call, and the
 * lists that come from the document are empty when there is none. Commands go back through the
 * window, while a new icon goes straight to the document's custom icons. makeChooserToolbarItem()
 * wraps the window in an adapter and hands it to the maker that builds the item.
 */
#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMChooserWindowPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Toolbar.h"
#include "platform/foundation/UserDefaults.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon iconOf(const platform::Image& image)
{
    if (image.isNull())
        return {};
    // 32 device pixels at a ratio of 2 make 16 logical ones, so the 16 by 16 rectangle below fills
    // the pixmap and the icon stays sharp on dense screens.
    QPixmap pixmap(QSize(32, 32));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    image.draw(painter, QRectF(0, 0, 16, 16));
    return QIcon(pixmap);
}

} // namespace

// The services of one project window.
class PLMChooserWindowAdapter final : public PLMChooserWindowPort {
public:
    explicit PLMChooserWindowAdapter(PLMMainWindowController& window)
        : m_window(&window)
    {
    }

    PLMProjectPort* document() const { return m_window ? m_window->mainDocument() : nullptr; }

    QVariantList labelList() const override
    {
        return document() ? PLMProjectMetadataModelsPort::of(document())->labelAndStatusModel().labelList()
                          : QVariantList();
    }
    QVariantList statusList() const override
    {
        return document() ? PLMProjectMetadataModelsPort::of(document())->labelAndStatusModel().statusList()
                          : QVariantList();
    }
    QIcon iconForLabelTag(qint64 tag) const override
    {
        // A negative tag stands for no label and gets the same picture as a window without a
        // document.
        if (!document() || tag < 0)
            return iconOf(platform::Image::imageNamed(QStringLiteral("TouchBarNoLabelTemplate")));
        return iconOf(PLMLabelAndStatusModel::iconForLabel_imageSize_borderSize_stroke_view(
            PLMProjectMetadataModelsPort::of(document())->labelAndStatusModel().labelForTag(tag), QSizeF(16, 16),
            QSizeF(0, 0), false, nullptr));
    }
    Selection selection() const override
    {
        Selection selection;
        if (!m_window)
            return selection;
        const PLMBinderDocumentList items
            = m_window->currentSelectionIncludingCurrentEditorDocumentAndCopyholder(false);
        selection.empty = items.isEmpty();
        selection.containsRootFolder = PLMBinderController::documentsContainUnmovableRootFolder(items);
        // Label and status come from the first item alone, so a mixed selection is not told apart.
        // With nothing selected both keep their defaults.
        if (!items.isEmpty()) {
            selection.firstLabel = items.front()->label();
            selection.firstStatus = items.front()->status();
        }
        return selection;
    }
    void sendAction(const platform::CommandId& action, QObject* sender) override
    {
        if (m_window)
            m_window->runCommand(action, sender);
    }
    QVariantList iconList() const override
    {
        return document() ? PLMProjectCustomIconsPort::of(document())->allCustomIconFilenamesSortedAlphabetically(true)
                          : QVariantList();
    }
    QStringList recentIconIdentifiers() const override
    {
        QStringList recent;
        // A preference that was never set converts to an empty list, so the loop does not run.
        for (const QVariant& value :
            platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMRecentIcons")).toList())
            recent.append(value.toString());
        return recent;
    }
    QStringList unicodeIconNames() const override
    {
        QStringList names;
        if (document())
            for (const QVariantMap& entry : PLMProjectCustomIconsPort::of(document())->allProjectUnicodeIconNames())
                names.append(entry.value(QStringLiteral("PLMUnicodeIconCharacterName")).toString());
        return names;
    }
    bool isUnicodeIconName(const QString& name) const override
    {
        return PLMIconManagerSheetController::isUnicodeIconName_unicodeString(name, nullptr);
    }
    QIcon iconForIdentifier(const QString& identifier, const QString& path) const override
    {
        // Both sized look-ups below share the project's icon cache; without a document they are
        // handed null.
        PLMCustomIconCache* cache
            = document() ? &PLMItemIconsPort::of(document())->binderIcons().cachedCustomIcons() : nullptr;
        // The order decides: a path wins over the identifier, then a unicode icon name is tried,
        // and whatever is left is taken as the name of an image.
        if (!path.isEmpty())
            return iconOf(PLMIconManagerSheetController::sizedIconFromFilepath_cachedProjectCustomIcons(path, cache));
        if (isUnicodeIconName(identifier))
            return iconOf(PLMIconManagerSheetController::customIconFromUnicodeIconName_cachedProjectCustomIcons(
                identifier, cache));
        return iconOf(platform::Image::imageNamed(identifier));
    }
    void setCustomIconOfSelection(const QString& identifier) override
    {
        if (!m_window || !document())
            return;
        // Passes true where selection() passes false, so do not assume that the items changed here
        // are exactly those reported there.
        PLMProjectCustomIconsPort::of(document())
            ->setCustomIconFilename_forBinderDocuments(
                identifier, m_window->currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
    }

private:
    PLMMainWindowController* m_window; // the window outlives its toolbar's items
};

std::unique_ptr<platform::ToolbarItem> PLMMainWindowController::makeChooserToolbarItem(const QString& identifier)
{
    // Without a registered maker there is no item to build, and the caller gets null.
    const PLMChooserToolbarItemMaker& maker = chooserToolbarItemMaker();
    if (!maker)
        return nullptr;
    return maker(identifier, std::make_shared<PLMChooserWindowAdapter>(*this));
}
