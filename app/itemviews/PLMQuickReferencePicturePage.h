#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/media/JXImageView.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class PLMProjectPort;
class QMenu;
class QMimeData;

// The picture view of the page: the framework's image view, showing the item's picture in its scaling and
// alignment, with their menu, the image tools and drags out; drops and the owner's menu items go to its owner.
class PLM_EXPORT PLMQuickReferencePictureView : public JXImageView {
    Q_OBJECT
public:
    explicit PLMQuickReferencePictureView(QWidget* parent = nullptr);

    // The image of a file (a null image when it reads as none) or a named image; none clears the view.
    void setImageFile(const QString& path);
    void setNamedImage(const QString& name);
    void setImageData(const QByteArray& data);
    void clearImage();
    bool hasImage() const { return !image().isNull(); }
    QString imagePath() const { return m_path; }
    QString imageName() const { return m_name; }
    quint64 scaling() const { return imageScaling(); }
    quint64 alignment() const { return imageAlignment(); }
    void setScaling(quint64 scaling) { setImageScaling(scaling); }
    void setAlignment(quint64 alignment) { setImageAlignment(alignment); }
    // The item's own settings, which are not reported as the user's.
    void restoreScaleSettings(quint64 scaling, quint64 alignment);

    std::function<bool(const platform::DraggingInfo&)> validateDrop;
    std::function<bool(const platform::DraggingInfo&)> acceptDrop;
    std::function<void(const QString&)> fileDropped;
    std::function<void(QMenu&)> extendMenu;
    // The user chose another scaling or alignment.
    std::function<void()> scaleSettingsChanged;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showImage(const QImage& image);

    QString m_path;
    QString m_name;
    // Set while the owner restores the settings, which are not the user's choice.
    bool m_restoring = false;
    std::vector<platform::ObserverToken> m_observers;
};

// The picture page of a quick reference panel: the item's own index card picture, else an image item's
// file or the sound and movie pictures of media items; pictures dropped or pasted from text become the
// item's own, and "Clear Image" removes it. Main thread only.
class PLM_EXPORT PLMQuickReferencePicturePage {
public:
    PLMQuickReferencePicturePage();
    ~PLMQuickReferencePicturePage();

    PLMQuickReferencePictureView* view() const { return m_view; }
    void setMainDocument(PLMProjectPort* document) { m_mainDocument = document; }
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    PLMBinderDocumentPointer binderDocument() const;
    bool hasCustomIndexCardImage() const { return m_hasCustomIndexCardImage; }

    void reloadSynopsisImage();
    // A one-character text on the pasteboard holding an image (formatted text, else RTF): the image's data
    // and file name. The inspector's card reads its drops the same way.
    static std::optional<QByteArray> imageFromTextOnPasteboard_filename(const QMimeData& data, QString* filename);
    bool imageView_validateDrop(const platform::DraggingInfo& info) const;
    bool imageView_acceptDrop(const platform::DraggingInfo& info);
    // A file dropped on the view becomes the item's picture; false when the copy failed.
    bool imageViewDidReceiveFileDrag(const QString& path);
    bool canClearIndexCardImage() const;
    void clearIndexCardImage();
    void scaleSettingsDidChange();

private:
    // The item whose picture a binder drag carries when it came from this project.
    PLMBinderDocumentPointer draggedImageItem(const platform::DraggingInfo& info, bool* isBinderDrag) const;
    void showOwnPicture();

    PLMProjectPort* m_mainDocument = nullptr;
    QString m_uuid;
    QPointer<PLMQuickReferencePictureView> m_view;
    bool m_hasCustomIndexCardImage = false;
    std::vector<platform::ObserverToken> m_observers;
};
