/*
 * Answers the named interface colours, each by one lookup in the platform's main colour catalog
 * under a fixed key. Nothing is kept here between calls, so a caller that stores the answer holds
 * a plain QColor value and must ask again to see what the catalog gives later.
 */
#include "framework/foundation/JXColorPlmAppKitAdditions.h"

#include "platform/appkit/NamedColorCatalog.h"

namespace JXColorPlmAppKitAdditions {

namespace {
// The single way to the catalog for the functions below. The keys are plain text that the compiler
// cannot check, so an entry renamed in the catalog must be renamed here too. They are read as
// Latin-1, so a key must not hold other characters.
QColor catalogColor(const char* name)
{
    return platform::NamedColorCatalog::main().colorNamed(QString::fromLatin1(name));
}
} // namespace

// The older systems' names ("PlumenerLabelColor", "PlumenerSourceListBackgroundColorLegacy") and the
// fixed placeholder grey of systems before dark mode never apply here.
QColor plumenerLabelColor()
{
    // This key is not the function's own name; search for the key when looking for its catalog
    // entry.
    return catalogColor("PlumenerBigSurLabelColor");
}

QColor plumenerEmphasizedLabelColor()
{
    return catalogColor("PlumenerEmphasizedLabelColor");
}

QColor plumenerPlaceholderLabelColor()
{
    return catalogColor("PlumenerPlaceholderLabelColor");
}

QColor plumenerPlaceholderDocumentTitleColor()
{
    return catalogColor("PlumenerPlaceholderDocumentTitleColor");
}

QColor plumenerFadedPlaceholderDocumentTitleColor()
{
    return catalogColor("PlumenerFadedPlaceholderDocumentTitleColor");
}

QColor plumenerBuiltInElementTextColor()
{
    return catalogColor("PlumenerBuiltInElementTextColor");
}

QColor plumenerDisabledControlTextColor()
{
    return catalogColor("PlumenerDisabledControlTextColor");
}

QColor plumenerBackgroundColor()
{
    return catalogColor("PlumenerBackgroundColor");
}

QColor plumenerSourceListBackgroundColor()
{
    return catalogColor("PlumenerSourceListBackgroundColor");
}

QColor plumenerGridColor()
{
    return catalogColor("PlumenerGridColor");
}

QColor plumenerAttentionHighlightBackgroundColor()
{
    return catalogColor("PlumenerAttentionHighlightBackgroundColor");
}

QColor plumenerAttentionHighlightBorderColor()
{
    return catalogColor("PlumenerAttentionHighlightBorderColor");
}

// The key carries no prefix, unlike those of its neighbours.
QColor linkTextColor()
{
    return catalogColor("LinkTextColor");
}

QColor plumenerInvisiblesColor()
{
    return catalogColor("PlumenerInvisiblesColor");
}

QColor plumenerTableGroupTitleColor()
{
    return catalogColor("PlumenerTableGroupTitleColor");
}

QColor plumenerSemiBoldTitleColor()
{
    return catalogColor("PlumenerSemiBoldTitleColor");
}

QColor plumenerSplitViewLightDividerColor()
{
    return catalogColor("PlumenerSplitViewLightDividerColor");
}

QColor textAttributesEditorBackgroundColor()
{
    return catalogColor("TextAttributesEditorBackgroundColor");
}

// The key differs from the function's name here as well, so renaming one does not call for
// renaming the other.
QColor quorvnTextColor()
{
    return catalogColor("QNBrandTextColor");
}

} // namespace JXColorPlmAppKitAdditions
