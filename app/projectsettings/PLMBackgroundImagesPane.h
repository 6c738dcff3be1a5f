#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMProjectSettingsPane.h"

#include "platform/appkit/ViewController.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>

// Posted (object: the project document) when the freeform corkboard's background image changed.
inline const QString PLMFreeformCorkboardBackgroundSettingsDidChangeNotification
    = QStringLiteral("PLMFreeformCorkboardBackgroundSettingsDidChangeNotification");

// The Background Images page of the project settings sheet: the backdrop of composition mode (none, an image
// file kept in "Settings/ComposeBackdrop", or an image item of the binder) and the background of freeform
// corkboards (none, or an image file kept in "Settings/FreeformBackground"). Files are copied into the
// package only on OK, into a fresh folder beside the old one that replaces it once the copy is complete: a
// copy that fails keeps the image the project had and is reported.
class PLM_EXPORT PLMBackgroundImagesPane : public platform::ViewController, public PLMProjectSettingsPane {
public:
    enum BackdropChoice { NoBackdrop = 0, BackdropFile = 1, BackdropImageItem = 2 };
    enum BackgroundChoice { NoBackground = 0, BackgroundFile = 1 };

    PLMBackgroundImagesPane();
    ~PLMBackgroundImagesPane() override;

    void updateBackdropImagesPane();
    // The radio rows and the buttons' file choices.
    void changeCompositionBackdropOption(int choice);
    void chooseCompositionBackdrop();
    void changeCorkboardBackgroundOption(int choice);
    void chooseCorkboardBackground();
    // OK writes the images (copying chosen files) and marks the project changed; Cancel forgets the files.
    void saveBackdropImageSettings();
    void clearBackdropImageSettings();

    int compositionBackdropOption() const;
    int corkboardBackgroundOption() const;
    QString backdropImagePath() const { return m_backdropImagePath; }
    void setBackdropImagePath(const QString& path);
    QString corkboardBackgroundImagePath() const { return m_corkboardBackgroundImagePath; }
    void setCorkboardBackgroundImagePath(const QString& path);
    // The image items of the pop-up (their UUIDs), and choosing one.
    QStringList backdropImageItemChoices() const;
    bool selectBackdropImageItem(const QString& uuid);

    QPushButton* chooseBackdropButton() const { return m_chooseBackdropButton; }
    QPushButton* chooseBackgroundButton() const { return m_chooseBackgroundButton; }
    QComboBox* backdropImagePopUp() const { return m_backdropPopUp; }
    QLabel* backdropPathLabel() const { return m_backdropPathLabel; }
    QLabel* backgroundPathLabel() const { return m_backgroundPathLabel; }

    QWidget* paneView() override { return view(); }
    void setProjectDocument(PLMProjectPort* document) override { m_document = document; }
    void synchronizeWithMainDocument() override { updateBackdropImagesPane(); }
    void saveToMainDocument() override { saveBackdropImageSettings(); }
    void discardEdits() override { clearBackdropImageSettings(); }

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    void saveCompositionBackdrop();
    void saveCorkboardBackground();
    void updatePathLabel(QLabel* label, const QString& path, bool shown);
    QString chooseImageFile(const QString& title);

    PLMProjectPort* m_document = nullptr;
    QString m_backdropImagePath;
    QString m_corkboardBackgroundImagePath;
    QPointer<QButtonGroup> m_backdropChoice;
    QPointer<QButtonGroup> m_backgroundChoice;
    QPointer<QPushButton> m_chooseBackdropButton;
    QPointer<QPushButton> m_chooseBackgroundButton;
    QPointer<QComboBox> m_backdropPopUp;
    QPointer<QLabel> m_backdropPathLabel;
    QPointer<QLabel> m_backgroundPathLabel;
};
