#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformateditor/PLMCompileFormatEditorPane.h"
#include "app/compileformateditor/PLMCompileStylesTextView.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "framework/text/JXBaseTextView.h"

#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMCompileFormatPaneHost;
class PLMOptionsController;
class QMimeData;
class QWidget;

// The "Styles" pane: the format's own styles. One whose name matches a project style of its kind overrides
// that style in the output; any can be given to the elements of a section layout. The pane keeps the editor's
// styles manager in step with them and, once styles changed, brings the layouts' formatting up to date.
class PLM_EXPORT PLMCompileFormatStylesPane : public PLMCompileFormatEditorPane,
                                              public JXBaseTextViewDelegate,
                                              public JXTextFormatBarControllerDelegate,
                                              public JXStylesManagerDelegate {
public:
    explicit PLMCompileFormatStylesPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatStylesPane() override;

    QString identifier() const override { return QStringLiteral("STYLES"); }
    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void fileTypeDidChange() override;
    void commitEditing() override;

    // The working copy, in table order.
    const QVariantList& styles() const { return m_styles; }
    // The styles by name, ignoring case (equal names keep their order), as the panes' style pop-ups list them.
    QVariantList stylesSortedByName() const;
    void setStyles(const std::optional<QVariantList>& styles);
    // Tag 0 paragraph, 1 paragraph and character, 2 or more character.
    void addNewStyle(int tag = 0);
    void addUnsortedStyle_isParaStyle_edit(const QVariantMap& style, bool isParaStyle, bool edit);
    // A project style by its identifier; false (with an alert) when the format has a style of that name
    // and kind already.
    bool addProjectStyle(const QString& identifier);
    void deleteSelectedStyle();
    // Copy and paste of a style's settings as the format file writes styles (our own XML, never an archive):
    // the reader takes at most 1 MB holding exactly one style. A paste keeps the selected style's name,
    // identifier, CSS class and kind; a beep when nothing is selected or the data holds no style.
    static inline const QString StylePasteboardType = QStringLiteral("com.quorvane.plumener.pboard.compile-styles");
    static QByteArray stylePayload(const QVariantMap& style);
    static std::optional<QVariantMap> styleFromPayload(const QByteArray& payload);
    bool copySelectedStyleToData(QMimeData& data) const;
    bool pasteStyleFromData(const QMimeData* data);
    // The selected style's formatting on its own: its font, its paragraph settings (ruler) or all of it,
    // carried as the format file writes text attributes (at most 1 MB read back). Font needs a style that
    // affects the font or its size, Ruler one that is not a character style; a paste keeps everything else of
    // the style, and a copy without attributes or a paste without a selection or readable data beeps.
    enum class FormattingPart { Font, Ruler, All };
    static inline const QString StyleFontPasteboardType
        = QStringLiteral("com.quorvane.plumener.pboard.compile-styles-font");
    static inline const QString StyleRulerPasteboardType
        = QStringLiteral("com.quorvane.plumener.pboard.compile-styles-ruler");
    static inline const QString StyleFormattingPasteboardType
        = QStringLiteral("com.quorvane.plumener.pboard.compile-styles-formatting");
    static QString pasteboardTypeForFormatting(FormattingPart part);
    static QByteArray attributesPayload(const platform::Attributes& attributes);
    static std::optional<platform::Attributes> attributesFromPayload(const QByteArray& payload);
    bool canCopyOrPasteFormatting(FormattingPart part) const;
    bool copyFormattingToData(FormattingPart part, QMimeData& data) const;
    bool pasteFormattingFromData(FormattingPart part, const QMimeData* data);
    // The table's commands (copy, paste and the six formatting ones) as the menus send and validate them,
    // answered by the table's responder.
    void performTableCommand(const platform::CommandId& command);
    bool validateTableCommand(const platform::CommandId& command) const;
    // The table's contextual menu, validated as it would open.
    std::unique_ptr<QMenu> stylesTableContextMenu();
    std::optional<QVariantMap> selectedStyle() const;
    int selectedRow() const;
    void selectRow(int row);
    // The name cell's edit ended: false (the name not taken) when empty or used by another style of its kind.
    bool renameStyle(int row, const QString& name);
    // Sorted: paragraph kinds first, then by name ignoring case.
    void rearrangeStyles();
    void reloadStylesText();
    void updateStyleFontOptions(bool on);
    void updateStylesManager();
    void updateSectionLayoutsFormattingWithCompileStylesIfNecessary();
    // The MultiMarkdown and footnote panes' style pop-ups rebuilt from the working list.
    void refreshStylePopUpsOfOtherPanes();
    void updateStylesAddMenu();
    bool stylesDidChange() const { return m_stylesDidChange; }
    bool styleSettingsSupportFontOptions() const { return m_supportsFontOptions; }
    void showStylesSettingsPopover();
    void showStylesHelpPopover();

    // The styles manager's default attributes for the editor's samples.
    std::optional<platform::Attributes> defaultAttributesForStylesManager_textView(
        JXStylesManager& manager, JXBaseTextView* textView) override;
    bool stylesManager_didDeleteStyleWithID_name_type(JXStylesManager&, const QString&, const QString&, qint64) override
    {
        return true;
    }
    void textDidChange(platform::TextView& textView) override;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView& textView) override;
    // The sample's contextual menu offers formatting only, and "Header Level" for a paragraph style in the
    // outputs whose HTML takes one.
    std::optional<bool> contextualMenuOnlyShowsFormattingOptionsForTextView(JXBaseTextView& textView) override;
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView& textView, bool isTextTable) override;
    platform::TextView* textViewForTextFormatBarController(JXTextFormatBarController& controller) override;

    QTableWidget* stylesTableView() const { return m_table; }
    PLMCompileStylesTextView* stylesTextView() const { return m_sample; }
    JXTextFormatBarController* stylesFormatBarController() const { return m_formatBar.get(); }
    QToolButton* addStyleButton() const { return m_addButton; }
    QMenu* addStyleMenu() const { return m_addMenu; }

private:
    void reloadRows();
    void showSelectedStyleInRecord();
    void styleSelectionDidChange();
    static bool isParaStyle(const QVariantMap& style);
    bool nameIsTaken(const QString& name, bool paraStyle, int exceptRow) const;
    void insertStyleAt(int index, const QVariantMap& style, bool edit);
    void reselectAfterPaste(int row);
    void registerTableCommands(platform::CommandRegistry& registry);

    PLMCompileFormatPaneHost& m_editor;
    QVariantList m_styles;
    PLMOptionsRecordPointer m_styleRecord;
    std::unique_ptr<PLMOptionsController> m_styleController;
    std::unique_ptr<JXTextFormatBarController> m_formatBar;
    bool m_stylesDidChange = false;
    bool m_supportsFontOptions = false;
    bool m_showingStyle = false;
    bool m_reloading = false;
    QPointer<QTableWidget> m_table;
    QPointer<PLMCompileStylesTextView> m_sample;
    QPointer<QWidget> m_sampleHolder;
    QPointer<QWidget> m_optionsView;
    QPointer<QToolButton> m_addButton;
    QPointer<QMenu> m_addMenu;
    std::unique_ptr<platform::Responder> m_tableResponder;
};
