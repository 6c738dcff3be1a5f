#pragma once

#include "framework/AppKitExport.h"

class JXWebViewing;
class QWidget;

// Makes web views from the web view library ("libPlmWebView.so", beside the framework's own library), loaded
// on the first view asked for: a session that shows no web page never maps the web engine.
class JX_EXPORT JXWebViewLoader {
public:
    // Whether the library is there (it is built only where the web engine is installed); nothing is loaded.
    static bool isAvailable();
    // A new view owned by `parent`, or nullptr when the library cannot be loaded (said once on the log).
    static JXWebViewing* makeWebView(QWidget* parent);
};
