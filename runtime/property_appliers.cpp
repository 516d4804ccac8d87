// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/property_appliers.h"

#include <climits>
#include <optional>

#include <QBuffer>
#include <QIcon>
#include <QImageReader>

#include "forms/opcodes.h"
#include "runtime/colours.h"
#include "runtime/command_button_control.h"
#include "runtime/fonts.h"
#include "runtime/frame_control.h"
#include "runtime/label_control.h"
#include "runtime/ole_container.h"
#include "runtime/picture_box_control.h"
#include "runtime/text_box_control.h"
#include "runtime/twips.h"

namespace kestrava::runtime {

namespace {

using forms::Property;
using forms::Value;
namespace op = forms::opcodes;

// Yields the alternative the variant holds as T, or null when it holds another kind, so every
// applier below ignores a value of an unexpected kind and leaves the target's default in place.
template <class T>
const T* as(const Value& v) {
    return std::get_if<T>(&v);
}

// A value that is not text gives an empty string, so a caption stored with another kind of value
// ends up empty instead of failing.
QString textOf(const Value& v, Cp1256Decoder& decode) {
    const auto* t = as<forms::Text>(v);
    return t ? decode(t->bytes) : QString();
}

// Stored colours are in blue-green-red order and colourFromStored turns them into a QColor; any
// other kind of value gives no colour, and the caller then keeps what it had.
std::optional<QColor> colourOf(const Value& v) {
    if (const auto* c = as<forms::Colour>(v)) return colourFromStored(c->bgr);
    return std::nullopt;
}

// Anything other than an on/off value counts as off.
bool onOf(const Value& v) {
    const auto* o = as<forms::OnOff>(v);
    return o && o->on();
}

// Small and 16-bit numbers are both accepted; any other kind gives 0, so a border style of an odd
// kind reads as 0, frameless.
int smallOf(const Value& v) {
    if (const auto* s = as<forms::Small>(v)) return s->value;
    if (const auto* n = as<forms::Number16>(v)) return n->value;
    return 0;
}

// Every image the icon data holds becomes one pixmap of the QIcon, so Qt can choose the size that
// fits each place the icon is drawn; frames that fail to decode are skipped, and data with no
// readable frame gives an empty icon.
QIcon iconFromFile(kestrava::Bytes image) {
    QByteArray data(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The format is named rather than detected, so the data is always read as an icon file.
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    // The first frame is read before any jump; the loop ends when jumpToNextImage reports no
    // further image.
    do {
        const QImage frame = reader.read();
        if (!frame.isNull()) icon.addPixmap(QPixmap::fromImage(frame));
    } while (reader.jumpToNextImage());
    return icon;
}

// loadFromData detects the format from the bytes themselves; data it cannot read leaves a null
// pixmap, which is passed on as it is.
QPixmap pictureFromFile(kestrava::Bytes image) {
    QPixmap pixmap;
    pixmap.loadFromData(image.data(), static_cast<uint>(image.size()));
    return pixmap;
}

// One stored value applied to `Target`.
template <class Target, class Context>
struct Applier {
    // The opcode that selects this applier; within one table each opcode is looked up by the first
    // entry that matches.
    std::uint8_t opcode;
    // A plain function pointer, so captureless lambdas convert to it and the tables can be
    // constexpr.
    void (*apply)(Target&, const Value&, Context&);
};

// Values are applied in stored order, each by the first table entry with its opcode; a value whose
// opcode has no entry is passed over. When an opcode occurs twice, both values are applied, so for
// plain setters the later one wins.
template <class Target, class Context>
void applyAll(Target& target, std::span<const Property> properties, std::span<const Applier<Target, Context>> table,
              Context& context) {
    for (const Property& p : properties) {
        for (const auto& applier : table) {
            if (applier.opcode == p.opcode) {
                applier.apply(target, p.value, context);
                break;
            }
        }
    }
}

// ---- The window ----

// The window's frame from its border style and buttons, and where its client area lies.
struct WindowSettings {
    // The window being built; its caption, picture, icon and start-up position are set on it at
    // once, while the fields below are gathered and used only after every value is in.
    FormWindow& window;
    // A copy of the window's palette; appliers change the copy, and applyWindowProperties sets it
    // on the window once.
    QPalette palette;
    // Border styles as applyFrame reads them: 0 none, 1, 3 and 4 fixed, 4 and 5 tool windows,
    // anything else sizable like 2.
    int borderStyle = 2;  // sizable
    bool maxButton = true;
    bool minButton = true;
    bool controlBox = true;
    bool taskbar = true;
    // The client area when no rectangle is stored: 4680 by 3195 twips at the screen's origin, in
    // pixels.
    QRect client{0, 0, twipsToPixels(4680), twipsToPixels(3195)};
};

using WindowApplier = Applier<WindowSettings, Cp1256Decoder>;

// Link topic, key preview and the unnamed settings change nothing shown.
constexpr WindowApplier kWindowAppliers[] = {
    {op::window::kCaption, [](WindowSettings& s, const Value& v, Cp1256Decoder& d) { s.window.setWindowTitle(textOf(v, d)); }},
    {op::window::kBackColour,
     [](WindowSettings& s, const Value& v, Cp1256Decoder&) {
         // Only the window role changes, so the other colours of the palette stay as they were.
         if (auto c = colourOf(v)) s.palette.setColor(QPalette::Window, *c);
     }},
    {op::window::kPicture,
     [](WindowSettings& s, const Value& v, Cp1256Decoder&) {
         // Values of any kind other than a picture leave the window's picture as it was.
         if (const auto* pic = as<forms::Picture>(v)) s.window.setPicture(pictureFromFile(pic->image));
     }},
    {op::window::kIcon,
     [](WindowSettings& s, const Value& v, Cp1256Decoder&) {
         // The same icon data as the frames of one QIcon, through iconFromFile.
         if (const auto* pic = as<forms::Picture>(v)) s.window.setWindowIcon(iconFromFile(pic->image));
     }},
    {op::window::kBorderStyle, [](WindowSettings& s, const Value& v, Cp1256Decoder&) { s.borderStyle = smallOf(v); }},
    {op::window::kMaxButton, [](WindowSettings& s, const Value& v, Cp1256Decoder&) { s.maxButton = onOf(v); }},
    {op::window::kMinButton, [](WindowSettings& s, const Value& v, Cp1256Decoder&) { s.minButton = onOf(v); }},
    {op::window::kTaskbar, [](WindowSettings& s, const Value& v, Cp1256Decoder&) { s.taskbar = onOf(v); }},
    {op::window::kStartUpPosition,
     [](WindowSettings& s, const Value& v, Cp1256Decoder&) {
         // Any stored position other than centre-screen turns centring off.
         s.window.setCentredOnScreen(smallOf(v) == op::start_up_position::kCentreScreen);
     }},
    {op::window::kClientRect,
     [](WindowSettings& s, const Value& v, Cp1256Decoder&) {
         // Each of the four figures is converted from twips to pixels on its own.
         if (const auto* r = as<forms::WindowRect>(v))
             s.client = QRect(twipsToPixels(r->left), twipsToPixels(r->top), twipsToPixels(r->width),
                              twipsToPixels(r->height));
     }},
};

// Example: style 3 with its control box gives a Qt::Window with title, system menu and close
// button but no minimize or maximize button, and a fixed size; style 5 gives Qt::Tool with the
// same buttons and a size that can still change.
void applyFrame(FormWindow& window, const WindowSettings& f, QSize client) {
    const bool tool = f.borderStyle == 4 || f.borderStyle == 5;
    const bool fixed = f.borderStyle == 1 || f.borderStyle == 3 || f.borderStyle == 4;
    // A window kept off the taskbar takes the Qt::Tool type even when its border style is an
    // ordinary one.
    Qt::WindowFlags flags = (tool || !f.taskbar) ? Qt::Tool : Qt::Window;
    if (f.borderStyle == 0) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint stops Qt from adding its default buttons, so only the hints set
        // after this line appear in the title bar.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (f.controlBox) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // Tool windows and fixed dialogs carry only the close box.
            if (!tool && f.borderStyle != 3) {
                // The minimize and maximize buttons each follow their own stored setting.
                if (f.minButton) flags |= Qt::WindowMinimizeButtonHint;
                if (f.maxButton) flags |= Qt::WindowMaximizeButtonHint;
            }
        }
    }
    // The flags are set before any sizing, so the size below applies to the window with its final
    // type.
    window.setWindowFlags(flags);
    // Fixed styles pin the minimum and maximum size to the client size, so the user cannot resize
    // them; the others only start at that size.
    if (fixed) window.setFixedSize(client);
    else window.resize(client);
    // Usual frame sizes at 96 dots per inch, until the platform reports its own.
    if (f.borderStyle == 0) window.setFrameEstimate({});
    else if (tool) window.setFrameEstimate({3, 3 + 16, 3, 3});
    else if (fixed) window.setFrameEstimate({3, 3 + 19, 3, 3});
    else window.setFrameEstimate({4, 4 + 19, 4, 4});
}

// ---- The controls ----

template <class W>
using ControlApplier = Applier<W, ApplyContext>;

// A control type: its appliers, the opcode of its tab index, and what is done
// once every value is in.
template <class W>
struct ControlKind {
    // The table make applies; it is viewed as a span, so tables of any length fit.
    std::span<const ControlApplier<W>> appliers;
    // Looked up in the stored values by make: a control without it is put at the end of the tab
    // order.
    std::uint8_t tabIndex;
    // Left null by the kinds that need no step after their values.
    void (*finish)(W&, ApplyContext&) = nullptr;
};

// Appliers that several control types share.
template <class W>
void rect(W& w, const Value& v, ApplyContext&) {
    // The four figures are converted from twips to pixels; a value of any other kind keeps the
    // control's default geometry.
    if (const auto* r = as<forms::ControlRect>(v))
        w.setGeometry(twipsToPixels(r->left), twipsToPixels(r->top), twipsToPixels(r->width), twipsToPixels(r->height));
}
template <class W>
void tabIndex(W& w, const Value& v, ApplyContext& c) {
    // Only 16-bit numbers are recorded; each control adds its pair in the order it is made, with
    // its stored index, into the window's shared list.
    if (const auto* n = as<forms::Number16>(v)) c.tabs.emplace_back(n->value, &w);
}
template <class W>
void backColour(W& w, const Value& v, ApplyContext&) {
    if (auto c = colourOf(v)) w.setBackColour(*c);
}
template <class W>
void foreColour(W& w, const Value& v, ApplyContext&) {
    if (auto c = colourOf(v)) w.setForeColour(*c);
}

// A back style of 0 makes the label transparent; any other value leaves it opaque.
constexpr ControlApplier<LabelControl> kLabelAppliers[] = {
    {op::label::kRect, rect<LabelControl>},
    {op::label::kTabIndex, tabIndex<LabelControl>},
    {op::label::kBackStyle, [](LabelControl& w, const Value& v, ApplyContext&) { w.setTransparent(smallOf(v) == 0); }},
};
// Drawn on its container's surface: beneath every windowed sibling.
constexpr ControlKind<LabelControl> kLabel{kLabelAppliers, op::label::kTabIndex,
                                           [](LabelControl& w, ApplyContext&) { w.lower(); }};

// Text is not set here: its applier only keeps a pointer to the stored value, which lives in the
// properties span for the whole of make.
constexpr ControlApplier<TextBoxControl> kTextBoxAppliers[] = {
    {op::text_box::kBackColour, backColour<TextBoxControl>},
    {op::text_box::kForeColour, foreColour<TextBoxControl>},
    {op::text_box::kRect, rect<TextBoxControl>},
    {op::text_box::kText, [](TextBoxControl&, const Value& v, ApplyContext& c) { c.pendingText = &v; }},
    {op::text_box::kTabIndex, tabIndex<TextBoxControl>},
    {op::text_box::kMultiLine, [](TextBoxControl& w, const Value& v, ApplyContext&) { w.setMultiLine(onOf(v)); }},
    {op::text_box::kScrollBars, [](TextBoxControl& w, const Value& v, ApplyContext&) { w.setScrollBars(smallOf(v)); }},
    {op::text_box::kLocked, [](TextBoxControl& w, const Value& v, ApplyContext&) { w.setLocked(onOf(v)); }},
    {op::text_box::kFont,
     [](TextBoxControl& w, const Value& v, ApplyContext&) {
         if (const auto* f = as<forms::Font>(v)) w.setFont(fontFromStored(*f));
     }},
    {op::text_box::kRightToLeft, [](TextBoxControl& w, const Value& v, ApplyContext&) { w.setRightToLeft(onOf(v)); }},
};
// The text goes in once font, direction and wrapping are settled, so it is laid out once.
constexpr ControlKind<TextBoxControl> kTextBox{kTextBoxAppliers, op::text_box::kTabIndex,
                                               [](TextBoxControl& w, ApplyContext& c) {
                                                   // Runs after every value, so the text is laid out
                                                   // with the final font, direction, wrapping and
                                                   // scroll bars; when no text was stored the box keeps
                                                   // its default.
                                                   if (c.pendingText) w.setPlainText(textOf(*c.pendingText, c.decode));
                                                   // Cleared so that the next text box made with this
                                                   // context never picks up this one's text.
                                                   c.pendingText = nullptr;
                                               }};

constexpr ControlApplier<FrameControl> kFrameAppliers[] = {
    {op::frame::kCaption, [](FrameControl& w, const Value& v, ApplyContext& c) { w.setCaption(textOf(v, c.decode)); }},
    {op::frame::kBackColour, backColour<FrameControl>},
    {op::frame::kForeColour, foreColour<FrameControl>},
    {op::frame::kRect, rect<FrameControl>},
    {op::frame::kTabIndex, tabIndex<FrameControl>},
};
constexpr ControlKind<FrameControl> kFrame{kFrameAppliers, op::frame::kTabIndex};

constexpr ControlApplier<CommandButtonControl> kButtonAppliers[] = {
    {op::button::kCaption,
     [](CommandButtonControl& w, const Value& v, ApplyContext& c) { w.setText(textOf(v, c.decode)); }},
    {op::button::kBackColour, backColour<CommandButtonControl>},
    {op::button::kRect, rect<CommandButtonControl>},
    {op::button::kTabIndex, tabIndex<CommandButtonControl>},
    {op::button::kCancel,
     [](CommandButtonControl& w, const Value& v, ApplyContext& c) {
         // Only a value that is on names the cancel button; an off value leaves any button named
         // earlier in place.
         if (onOf(v)) c.window.setCancelButton(&w);
     }},
    {op::button::kStyle,
     [](CommandButtonControl& w, const Value& v, ApplyContext&) { w.setGraphical(smallOf(v) == 1); }},
};
constexpr ControlKind<CommandButtonControl> kButton{kButtonAppliers, op::button::kTabIndex};

// The index repeats the record's; the settings change nothing shown.
constexpr ControlApplier<PictureBoxControl> kPictureBoxAppliers[] = {
    {op::picture_box::kRect, rect<PictureBoxControl>},
    {op::picture_box::kTabIndex, tabIndex<PictureBoxControl>},
};
constexpr ControlKind<PictureBoxControl> kPictureBox{kPictureBoxAppliers, op::picture_box::kTabIndex};

constexpr ControlApplier<OleContainer> kOleAppliers[] = {
    {op::ole::kRect, rect<OleContainer>},
    {op::ole::kTabIndex, tabIndex<OleContainer>},
    {op::ole::kClassName, [](OleContainer& w, const Value& v, ApplyContext& c) { w.setClassName(textOf(v, c.decode)); }},
    {op::ole::kObjectData,
     [](OleContainer& w, const Value& v, ApplyContext&) {
         // Values of any other kind leave the container without object data.
         if (const auto* d = as<forms::ObjectData>(v)) w.setObjectData(d->compoundFile);
     }},
};
constexpr ControlKind<OleContainer> kOle{kOleAppliers, op::ole::kTabIndex};

// The order is fixed: the stored values, then the tab entry for a control without a stored index,
// then the kind's finish step, which may rely on every value being in.
template <class W>
QWidget* make(const ControlKind<W>& kind, std::span<const Property> properties, QWidget* container,
              const ControlIdentity& identity, ApplyContext& context) {
    auto* w = new W(container, identity);
    applyAll<W, ApplyContext>(*w, properties, kind.appliers, context);
    // INT_MAX puts such controls after every control with a stored index, once the list is sorted
    // by index.
    if (!forms::findValue(properties, kind.tabIndex)) context.tabs.emplace_back(INT_MAX, w);
    if (kind.finish) kind.finish(*w, context);
    return w;
}

}  // namespace

// The palette starts at the button-face system colour and stored values then override it; frame
// flags and size come only after all values, since they depend on several values together.
void applyWindowProperties(FormWindow& window, std::span<const Property> properties, Cp1256Decoder& decode) {
    WindowSettings settings{window, window.palette()};
    // Set before the stored values, so a stored back colour overrides it.
    settings.palette.setColor(QPalette::Window, colourFromStored(system_colour::kButtonFace));
    applyAll<WindowSettings, Cp1256Decoder>(settings, properties, kWindowAppliers, decode);
    window.setPalette(settings.palette);
    // applyFrame sizes the window to the client size first; the geometry set next keeps that size
    // and only moves the client area to the stored top-left corner.
    applyFrame(window, settings, settings.client.size());
    // The stored rectangle places the client area on the screen: given client
    // geometry, the platform puts the client area there and the window
    // manager, if any, adds its frame around it.
    window.setGeometry(QRect(settings.client.topLeft(), window.size()));
}

// Each control type has its own kind; the Window case, and any value outside the switch, ends in a
// plain QWidget in the container.
QWidget* createControl(forms::ControlType type, std::span<const Property> properties, QWidget* container,
                       const ControlIdentity& identity, ApplyContext& context) {
    switch (type) {
        case forms::ControlType::Label: return make(kLabel, properties, container, identity, context);
        case forms::ControlType::TextBox: return make(kTextBox, properties, container, identity, context);
        case forms::ControlType::Frame: return make(kFrame, properties, container, identity, context);
        case forms::ControlType::CommandButton: return make(kButton, properties, container, identity, context);
        case forms::ControlType::PictureBox: return make(kPictureBox, properties, container, identity, context);
        case forms::ControlType::OleContainer: return make(kOle, properties, container, identity, context);
        case forms::ControlType::Window: break;
    }
    return new QWidget(container);  // not reached: readStream admits one window record, the root
}

}  // namespace kestrava::runtime
