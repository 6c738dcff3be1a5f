#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include "framework/styles/JXTextFormatBarController.h"
#include "framework/text/JXBaseTextView.h"

#include <QPointer>
#include <functional>
#include <memory>

class JXAttributesChangingTextView;
class JXCSSHelper;
class QComboBox;
class QPlainTextEdit;

// The "CSS" pane of e-books: the base formatting of the text, the style sheet the compile generates from the
// format (shown read-only), and a custom style sheet that replaces it or follows it.
class PLM_EXPORT PLMCompileFormatCSSPane : public PLMCompileFormatOptionsPane,
                                           public JXBaseTextViewDelegate,
                                           public JXTextFormatBarControllerDelegate {
public:
    // Makes the style sheet text of a configured generator; the generator's own by default.
    using StylesheetMaker = std::function<QString(const JXCSSHelper&)>;

    explicit PLMCompileFormatCSSPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatCSSPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override;
    void paneWasListed() override { updateDefaultEbookStylesheet(); }
    void paneDidShow() override { updateDefaultEbookStylesheet(); }

    void setStylesheetMaker(StylesheetMaker maker) { m_makeStylesheet = std::move(maker); }
    // The generator set up for the format as the compile would set it up.
    void configureStylesheetGenerator(JXCSSHelper& helper) const;
    void updateDefaultEbookStylesheet();
    void updateScriptwritingCSSSetting() { updateDefaultEbookStylesheet(); }
    void updateShowsCustomEbookStylesheet();
    void updateCustomCSSSetting() { updateShowsCustomEbookStylesheet(); }
    // The base formatting sample's contextual menu offers formatting only.
    std::optional<bool> contextualMenuOnlyShowsFormattingOptionsForTextView(JXBaseTextView& textView) override;
    void resetScriptCSS();
    void showCSSDefaultFormattingHelpPopover();
    void showScriptCSSHelpPopover();
    bool showsCustomEbookStylesheet() const { return m_showsCustomEbookStylesheet; }

    QPlainTextEdit* ebookDefaultCSSTextView() const { return m_defaultCSSView; }
    QPlainTextEdit* ebookCustomCSSTextView() const;
    QPlainTextEdit* scriptCSSTextView() const;
    QWidget* ebookCSSTextViewsHolder() const { return m_textViewsHolder; }
    QWidget* ebookDefaultCSSHolder() const { return m_defaultHolder; }
    QWidget* ebookCustomCSSHolder() const { return m_customHolder; }
    QWidget* ebookDefaultSideBySideCSSHolder() const { return m_sideBySideHolder; }
    JXAttributesChangingTextView* baseFormattingTextView() const { return m_baseSample; }

    void textDidChange(platform::TextView& textView) override;
    platform::TextView* textViewForTextFormatBarController(JXTextFormatBarController& controller) override;

private:
    void showBaseFormatting();
    static void pinToEdges(QWidget& view, QWidget& container);

    StylesheetMaker m_makeStylesheet;
    bool m_showsCustomEbookStylesheet = false;
    bool m_showingBase = false;
    std::unique_ptr<JXTextFormatBarController> m_formatBar;
    QPointer<QPlainTextEdit> m_defaultCSSView;
    QPointer<QWidget> m_textViewsHolder;
    QPointer<QWidget> m_defaultHolder;
    QPointer<QWidget> m_customHolder;
    QPointer<QWidget> m_sideBySideHolder;
    QPointer<JXAttributesChangingTextView> m_baseSample;
    QPointer<QWidget> m_baseSampleHolder;
};
