#pragma once

#include "framework/conversion/JXPackageRTFCodec.h"

// Installs the project-package RTF codec for the scope of a test, as the program does at start-up, and
// leaves the XML layer without a package coder afterwards.
class UsingPackageRTFCodec {
public:
    UsingPackageRTFCodec() { JXPackageRTFCodec::install(); }
    ~UsingPackageRTFCodec() { JXXMLRTFCodec::install(nullptr); }
    UsingPackageRTFCodec(const UsingPackageRTFCodec&) = delete;
    UsingPackageRTFCodec& operator=(const UsingPackageRTFCodec&) = delete;
};
