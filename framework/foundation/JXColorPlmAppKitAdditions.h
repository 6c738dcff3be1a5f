#pragma once

#include "framework/AppKitExport.h"

#include <QColor>

// The application's named interface colours, looked up by name in the program's colour catalogue
// (platform::NamedColorCatalog::main()) for the current appearance. A name the catalogue lacks answers an
// invalid colour. The system-version branches take the newest system's names.
namespace JXColorPlmAppKitAdditions {

JX_EXPORT QColor plumenerLabelColor();
JX_EXPORT QColor plumenerEmphasizedLabelColor();
JX_EXPORT QColor plumenerPlaceholderLabelColor();
JX_EXPORT QColor plumenerPlaceholderDocumentTitleColor();
JX_EXPORT QColor plumenerFadedPlaceholderDocumentTitleColor();
JX_EXPORT QColor plumenerBuiltInElementTextColor();
JX_EXPORT QColor plumenerDisabledControlTextColor();
JX_EXPORT QColor plumenerBackgroundColor();
JX_EXPORT QColor plumenerSourceListBackgroundColor();
JX_EXPORT QColor plumenerGridColor();
JX_EXPORT QColor plumenerAttentionHighlightBackgroundColor();
JX_EXPORT QColor plumenerAttentionHighlightBorderColor();
JX_EXPORT QColor linkTextColor();
JX_EXPORT QColor plumenerInvisiblesColor();
JX_EXPORT QColor plumenerTableGroupTitleColor();
JX_EXPORT QColor plumenerSemiBoldTitleColor();
JX_EXPORT QColor plumenerSplitViewLightDividerColor();
JX_EXPORT QColor textAttributesEditorBackgroundColor();
JX_EXPORT QColor quorvnTextColor();

// The progress bar of the toolbar's navigation view: the desktop's accent colour, and a colour set off from
// it once the bar's target is passed.
JX_EXPORT QColor toolbarNavigationProgressBarColor();
JX_EXPORT QColor toolbarNavigationProgressBarOverrunColor();

} // namespace JXColorPlmAppKitAdditions
