// The fixture of a window test: a program's main window made in-process,
// created at the run's DPI, and destroyed at the end of each test, which
// then takes the WM_QUIT it posts as it goes.
#pragma once

#include "tests/support/expectations.h"
#include "tests/support/window_test_support.h"
#include "ui/main_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace testing_support {

template <class Form>
class MainWindowTest : public testing::Test {
protected:
    // Makes the window from the arguments and creates it; it must run at the
    // run's DPI.
    template <class... Arguments>
    Form& Open(Arguments&&... arguments) {
        window_.emplace(std::forward<Arguments>(arguments)...);
        EXPECT_TRUE(window_->Create());
        ExpectTestDpi(window_->hwnd());
        return *window_;
    }

    // Destroys the window and takes the WM_QUIT it posts; says whether there was one.
    bool Close() {
        window_.reset();
        return TakeQuitMessage();
    }

    HWND hwnd() const { return window_->hwnd(); }

    void TearDown() override { Close(); }

    std::optional<ui::MainWindow<Form>> window_;
};

}  // namespace testing_support
