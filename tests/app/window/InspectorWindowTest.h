#pragma once

// The project window with the program's own inspector in it, in place of the fake one.

#include "tests/app/window/WindowTestSupport.h"

#include "app/inspector/PLMInspectorViewController.h"

class InspectorWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        setInspectorMaker(nullptr);
    }
    PLMInspectorViewController* inspector() const
    {
        return dynamic_cast<PLMInspectorViewController*>(controller->inspector());
    }
};
