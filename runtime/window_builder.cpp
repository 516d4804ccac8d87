// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/window_builder.h"

#include <string>

#include "forms/properties.h"
#include "forms/stream.h"
#include "runtime/cp1256.h"
#include "runtime/property_appliers.h"

namespace kestrava::runtime {

namespace {

using forms::Record;

class Builder {
public:
    Builder(FormWindow& window, const WindowClass& cls, Cp1256Decoder& decode)
        : window_(window), class_(cls), context_{window, decode, {}, nullptr} {}

    Result<void> buildChildren(const Record& parent, QWidget* container) {
        for (const Record& record : parent.children) {
            KESTRAVA_CHECK(checkAgainstTable(record));
            QWidget* widget = createControl(record.type, record.values(), container,
                                            ControlIdentity{&window_, record.controlId, record.index}, context_);
            widget->setObjectName(QString::fromLatin1(record.name.data(), static_cast<qsizetype>(record.name.size())));
            if (record.index) widget->setProperty("index", static_cast<int>(*record.index));
            window_.addControl(record.controlId, widget);
            KESTRAVA_CHECK(buildChildren(record, widget));
        }
        return {};
    }

    Result<void> checkAgainstTable(const Record& record) const {
        const ControlEntry* entry = class_.entryForId(record.controlId);
        if (!entry || entry->name != record.name || entry->type != record.type)
            return reject(kControlTableRule, record.offset,
                          "record '" + std::string(record.name) + "' with id " + std::to_string(record.controlId) +
                              " is not the control its class lists under that id");
        return {};
    }

    void finish() { window_.setTabOrder(std::move(context_.tabs)); }

private:
    FormWindow& window_;
    const WindowClass& class_;
    ApplyContext context_;
};

}  // namespace

Result<std::unique_ptr<FormWindow>> buildWindow(kestrava::Bytes bytes, const WindowClass& windowClass) {
    forms::Stream reading;
    return buildWindow(bytes, windowClass, reading);
}

Result<std::unique_ptr<FormWindow>> buildWindow(kestrava::Bytes bytes, const WindowClass& windowClass,
                                                forms::Stream& reading) {
    KESTRAVA_CHECK(forms::readStream(bytes, reading));
    const Record& root = reading.root;
    if (root.name != windowClass.name)
        return reject(kControlTableRule, root.offset,
                      "stream of window '" + std::string(root.name) + "' for class '" +
                          std::string(windowClass.name) + "'");

    auto window = std::make_unique<FormWindow>();
    // A window is laid out as stored, left to right, whatever direction the
    // program's language gives the rest of the application (its dialogs,
    // menus, tooltips and message boxes); each text box's own RightToLeft
    // property gives its text's direction.
    window->setLayoutDirection(Qt::LeftToRight);
    window->setObjectName(QString::fromLatin1(root.name.data(), static_cast<qsizetype>(root.name.size())));
    Cp1256Decoder decode;
    applyWindowProperties(*window, root.values(), decode);
    Builder builder(*window, windowClass, decode);
    KESTRAVA_CHECK(builder.buildChildren(root, window.get()));
    builder.finish();
    // The native window exists from now on, so that the frame's size is known
    // (where the platform tells it before showing) to the load handler.
    window->winId();
    return window;
}

}  // namespace kestrava::runtime
