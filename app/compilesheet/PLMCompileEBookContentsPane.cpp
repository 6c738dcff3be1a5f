/*
 * Builds and runs the table of contents tab, which has one set of controls for e-books and another
 * for Pandoc output. buildViews creates both sets hidden and outside the page's layout, and
 * showHolder then puts one of them into it. The controls are bound to the project's compile
 * options through the sheet's options controller, so values are not copied by hand here.
 * synchronize follows the current options record and has to be called again when that record is
 * replaced. updateEbookToCOptions enables the dependent controls from the record's values.
 */
#include "app/compilesheet/PLMCompileEBookContentsPane.h"

#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/controls/PLMOptionsController.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace compileebookcontentspane {

QString selectionKey(const QString& key)
{
    return QStringLiteral("selection.") + key;
}

// The object name is the bare key, while the binding uses the prefixed one. The box for the HTML
// table of contents exists in both holders under the same name, so a search by name has to start
// from the holder, not the page.
QCheckBox* checkBox(QWidget* parent, PLMOptionsController& controller, const QString& key, const char* title)
{
    auto* box = new QCheckBox(platform::localized(title), parent);
    box->setObjectName(key);
    controller.bindCheckBox(box, selectionKey(key));
    return box;
}

} // namespace compileebookcontentspane

// The sheet is kept by reference and has to outlive the pane.
PLMCompileEBookContentsPane::PLMCompileEBookContentsPane(PLMCompileDraftSheetHost& sheet)
    : m_sheet(sheet)
    , m_help(QStringLiteral("eBookToCHelpPopoverView"),
          platform::localized("Every e-book has a navigation table of contents, which reading systems show in "
                              "their own menus; its entries are the compiled sections' titles, nested as in the "
                              "binder unless the navigation is flat. An HTML table of contents is also a page "
                              "of the book, placed after the front matter. Sections whose layout hides them "
                              "from the table of contents have no entry in either."))
{
}

PLMCompileEBookContentsPane::~PLMCompileEBookContentsPane()
{
    // The connection's context object is the options record, not this pane, so Qt would not end it
    // when the pane goes. The handler captures this, and a later change would call into a
    // destroyed object.
    QObject::disconnect(m_optionsConnection);
}

void PLMCompileEBookContentsPane::buildViews(QWidget& page)
{
    using namespace compileebookcontentspane;
    // Builds once; a second call would otherwise add a second set of controls to the page.
    if (m_eBookHolder)
        return;
    m_page = &page;
    PLMOptionsController& controller = m_sheet.projectOptionsController();

    m_eBookHolder = new QWidget(&page);
    m_eBookHolder->setObjectName(QStringLiteral("eBookToCHolder"));
    auto* layout = new QVBoxLayout(m_eBookHolder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* generateRow = new QHBoxLayout;
    generateRow->addWidget(checkBox(
        m_eBookHolder, controller, PLMCompileProjectEBookGenerateHTMLToC, "Add an HTML table of contents page"));
    generateRow->addStretch();
    generateRow->addWidget(m_help.makeHelpButton(m_eBookHolder, QStringLiteral("eBookToCHelpButton")));
    layout->addLayout(generateRow);
    // These options sit in a widget of their own, so that updateEbookToCOptions can disable them
    // together when no HTML page is wanted.
    m_htmlToCOptions = new QWidget(m_eBookHolder);
    auto* htmlLayout = new QFormLayout(m_htmlToCOptions);
    htmlLayout->setContentsMargins(20, 0, 0, 0);
    auto* title = new QLineEdit(m_htmlToCOptions);
    title->setObjectName(PLMCompileProjectEBookHTMLToCTitle);
    const QString contents = platform::localized("Contents");
    controller.bindLineEdit(title, selectionKey(PLMCompileProjectEBookHTMLToCTitle), {contents, contents});
    htmlLayout->addRow(platform::localized("Title:"), title);
    htmlLayout->addRow(
        checkBox(m_htmlToCOptions, controller, PLMCompileProjectEBookCenterHTMLToC, "Centre the entries"));
    // The bound box is enabled by its binding; its holder carries whether it applies.
    m_boldTopLevelHolder = new QWidget(m_htmlToCOptions);
    auto* boldLayout = new QVBoxLayout(m_boldTopLevelHolder);
    boldLayout->setContentsMargins(0, 0, 0, 0);
    m_boldTopLevelButton = checkBox(
        m_boldTopLevelHolder, controller, PLMCompileProjectEBookBoldTopLevelToCItems, "Bold top-level entries");
    boldLayout->addWidget(m_boldTopLevelButton);
    htmlLayout->addRow(m_boldTopLevelHolder);
    layout->addWidget(m_htmlToCOptions);
    layout->addWidget(checkBox(
        m_eBookHolder, controller, PLMCompileProjectEBookUseFlatTOC, "Flat navigation (every entry at the top level)"));
    layout->addStretch();

    m_pandocHolder = new QWidget(&page);
    m_pandocHolder->setObjectName(QStringLiteral("pandocEbookToCHolder"));
    auto* pandocLayout = new QVBoxLayout(m_pandocHolder);
    pandocLayout->setContentsMargins(0, 0, 0, 0);
    pandocLayout->addWidget(
        checkBox(m_pandocHolder, controller, PLMCompileProjectEBookGenerateHTMLToC, "Include a table of contents"));
    auto* depthRow = new QHBoxLayout;
    depthRow->addWidget(new QLabel(platform::localized("Heading levels in the table of contents:"), m_pandocHolder));
    auto* depth = new QSpinBox(m_pandocHolder);
    depth->setObjectName(PLMCompileProjectPandocToCDepth);
    // The special text replaces the number at the range's minimum, so 0 reads "Pandoc's default"
    // while 3 reads as 3. Raising the minimum would move that text to another value.
    depth->setRange(0, 6);
    depth->setSpecialValueText(platform::localized("Pandoc's default"));
    controller.bindSpinBox(depth, selectionKey(PLMCompileProjectPandocToCDepth));
    depthRow->addWidget(depth);
    depthRow->addStretch();
    pandocLayout->addLayout(depthRow);
    pandocLayout->addStretch();
    // Both are children of the page but not yet in its layout, and stay hidden until showHolder
    // picks one.
    m_eBookHolder->hide();
    m_pandocHolder->hide();
}

void PLMCompileEBookContentsPane::showHolder(bool pandoc)
{
    QWidget* wanted = holder(pandoc);
    // Does nothing before buildViews has run, or when the wanted holder is already on show.
    if (!m_page || !wanted || m_shownHolder == wanted)
        return;
    auto* pageLayout = qobject_cast<QVBoxLayout*>(m_page->layout());
    if (m_shownHolder) {
        // Taking a widget out of a layout leaves its parent unchanged, so the old holder still
        // belongs to the page and can be shown again later. It has to be hidden as well, or it
        // would stay visible without a place in the layout.
        if (pageLayout)
            pageLayout->removeWidget(m_shownHolder);
        m_shownHolder->hide();
    }
    m_shownHolder = wanted;
    // Position 0 puts the holder above anything else on the page, and the stretch of 1 gives it
    // the spare height.
    if (pageLayout)
        pageLayout->insertWidget(0, wanted, 1);
    wanted->show();
}

QCheckBox* PLMCompileEBookContentsPane::boldTopLevelButton() const
{
    return m_boldTopLevelButton;
}

QString PLMCompileEBookContentsPane::shownHolderName() const
{
    return m_shownHolder ? m_shownHolder->objectName() : QString();
}

void PLMCompileEBookContentsPane::synchronize()
{
    // The earlier connection goes first, or a replaced record would go on triggering updates and
    // repeated calls on one record would add up.
    QObject::disconnect(m_optionsConnection);
    if (const PLMOptionsRecordPointer& options = m_sheet.projectCompileOptions()) {
        m_optionsConnection = QObject::connect(
            options.get(), &PLMOptionsRecord::valueChanged, options.get(), [this](const QString& key) {
                // These two keys are the ones updateEbookToCOptions reads, so other changes can be
                // ignored.
                if (key == PLMCompileProjectEBookGenerateHTMLToC || key == PLMCompileProjectEBookUseFlatTOC)
                    updateEbookToCOptions();
            });
    }
    // Run once by hand, since the connection reports later changes but not the values already
    // there; it also covers the case without a record.
    updateEbookToCOptions();
}

void PLMCompileEBookContentsPane::updateEbookToCOptions()
{
    const PLMOptionsRecordPointer& options = m_sheet.projectCompileOptions();
    const bool generate = options && options->value(PLMCompileProjectEBookGenerateHTMLToC).toBool();
    // Without a record generate is false, so the right-hand side, which uses the pointer, is not
    // evaluated. Flat navigation has no levels to set apart: with the HTML page and flat
    // navigation both on, the title and centring stay enabled while the bold option is disabled.
    m_canBoldTopLevelToCItems = generate && !options->value(PLMCompileProjectEBookUseFlatTOC).toBool();
    if (m_htmlToCOptions)
        m_htmlToCOptions->setEnabled(generate);
    if (m_boldTopLevelHolder)
        m_boldTopLevelHolder->setEnabled(m_canBoldTopLevelToCItems);
}
