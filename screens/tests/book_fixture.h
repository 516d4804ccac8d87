// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The whole program started on the sample catalogue image, with the
// runtime's edges (report, program end, screen size, moves) observed.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QPoint>
#include <QSizeF>

#include "forms/testing/sample_trees.h"
#include "runtime/form_window.h"
#include "runtime/runtime.h"
#include "runtime/window_instance.h"

namespace kestrava::screens::testing {

struct Move {
    float left, top;
    float outerWidth, outerHeight;  // as the window reported them when it moved
};

class BookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the program on `image` (the catalogue's when empty).
    void startOn(kestrava::Bytes image = {});

    runtime::FormWindow* form1() const;
    QWidget* hotspot(const char* name) const;
    // A click on Form1 at a point of its client area, or at a hotspot's centre.
    void clickOnForm1(QPoint p);
    void clickOnForm1(const char* hotspotName);
    // The chapter instance that is loaded now, if any.
    runtime::WindowInstance* loadedChapter() const;
    // Clicks `hotspotName`; `whileShown` runs inside the modal show with the
    // chapter window and must close it. A watchdog unloads it if it does not.
    void open(const char* hotspotName, const std::function<void(runtime::WindowInstance&)>& whileShown);

    static std::vector<forms::testing::SampleTree>* trees;
    static std::vector<std::uint8_t>* image;

    std::unique_ptr<runtime::ProjectHeader> header_;
    std::unique_ptr<runtime::Runtime> runtime_;
    QSizeF screen_{15360, 11520};  // 1024 x 768 pixels
    std::vector<runtime::RuntimeError> reports_;
    std::vector<int> endings_;
    std::vector<Move> moves_;
};

}  // namespace kestrava::screens::testing
