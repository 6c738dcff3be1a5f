#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class PLMProjectPort;

// The sheet that saves a project as a user template, or (without a project) edits the description of a user
// template: title, category (built in or a user category), icon (built in, or made from an image file or a
// folder of images) and whether the project's styles go along. Main thread only.
class PLM_EXPORT PLMSaveAsTemplateSheetController : public QDialog {
    Q_OBJECT
public:
    // Icon choices beside the built-in icons' numbers.
    static constexpr qint64 ChooseIconTag = -1;
    static constexpr qint64 CustomIconTag = -2;
    // The category choice of a user category.
    static constexpr qint64 CustomCategoryTag = -4;

    // project: the project saved (null when editing a template's description).
    explicit PLMSaveAsTemplateSheetController(PLMProjectPort* project, QWidget* parent = nullptr);
    ~PLMSaveAsTemplateSheetController() override;
    // Lets projects show the sheet from File > Save As Template....
    static void install();

    void prepareSheet() { prepareSheetForEditedTemplateAtPath_customCategoryNames(QString(), std::nullopt); }
    void prepareSheetForEditedTemplateAtPath_customCategoryNames(
        const QString& templatePath, const std::optional<QStringList>& customCategoryNames);

    // Saves (or updates the edited template); true when the sheet may close.
    bool saveTemplate();
    void cancelAndClose();
    void changeIcon();
    void changeCategory();
    // Writes the chosen icon where the user says, to make an own icon from it: one TIFF file, or a folder of
    // PNG files (one a resolution) for an icon of several resolutions.
    void createCustomIcon();
    // The help page on making template icons.
    void showIconHelp();
    QVariantMap templateAttributesForCurrentSettings() const;
    bool updateExistingTemplate();
    // The icon made from an image file (128 x 128 as it is, others drawn over the blank template icon), or
    // from a folder of images: one icon of 128 x 128 points holding each image as a resolution of its own, in
    // the order of their names. Null with the reason when nothing comes of it.
    static platform::Image iconSelectedFromURL_errorReason(const QUrl& url, QString* reason);
    // The custom-category completion: the first name the text starts (ignoring case), else "".
    QString comboBox_completedString(const QString& text) const;
    // Where a custom icon is picked (the platform's open panel when unset).
    std::function<QUrl()> chooseIconURL;

    QString savedTemplatePath() const { return m_savedTemplatePath; }
    QLineEdit* templateNameTextField() const { return m_nameField; }
    QComboBox* categoryPopUp() const { return m_categoryPopUp; }
    QComboBox* categoryCustomNameComboBox() const { return m_customCategoryField; }
    QComboBox* iconPopUp() const { return m_iconPopUp; }
    QCheckBox* stylesCheckbox() const { return m_stylesCheckbox; }
    QLabel* iconImageView() const { return m_iconView; }
    QLabel* sheetTitleLabel() const { return m_titleLabel; }
    QPushButton* okayButton() const { return m_okayButton; }
    const platform::Image& customIcon() const { return m_customIcon; }

private:
    void buildInterface();
    void updateImageMenuForCustomImageItemIfNecessary();
    void selectIconTag(qint64 tag);
    void showIcon(const QImage& image);
    bool writeTemplate(const QString& path, const QVariantMap& attributes);

    PLMProjectPort* m_project = nullptr;
    QString m_editedTemplatePath;
    QString m_savedTemplatePath;
    QStringList m_customCategoryNames;
    platform::Image m_customIcon;
    qint64 m_defaultIconTag = 0;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLineEdit> m_nameField;
    QPointer<QComboBox> m_categoryPopUp;
    QPointer<QComboBox> m_customCategoryField;
    QPointer<QComboBox> m_iconPopUp;
    QPointer<QLabel> m_iconView;
    QPointer<QCheckBox> m_stylesCheckbox;
    QPointer<QProgressBar> m_progressIndicator;
    QPointer<QPushButton> m_okayButton;
};
