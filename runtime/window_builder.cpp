#include "runtime/window_builder.h"

#include <climits>
#include <optional>
#include <string>

#include <QBuffer>
#include <QIcon>
#include <QImageReader>

#include "forms/properties.h"
#include "forms/stream.h"
#include "runtime/colours.h"
#include "runtime/command_button_control.h"
#include "runtime/cp1256.h"
#include "runtime/fonts.h"
#include "runtime/frame_control.h"
#include "runtime/label_control.h"
#include "runtime/ole_container.h"
#include "runtime/opcodes.h"
#include "runtime/picture_box_control.h"
#include "runtime/text_box_control.h"
#include "runtime/twips.h"

namespace kestrava::runtime {

namespace {

using forms::ControlType;
using forms::Property;
using forms::Record;
namespace op = opcodes;

template <class T>
const T* as(const forms::Value& v) {
    return std::get_if<T>(&v);
}

QRect pixelRect(const forms::ControlRect& r) {
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height)};
}

QString textOf(const forms::Value& v, Cp1256Decoder& decode) {
    const auto* t = as<forms::Text>(v);
    return t ? decode(t->bytes) : QString();
}

std::optional<QColor> colourOf(const forms::Value& v) {
    if (const auto* c = as<forms::Colour>(v)) return colourFromStored(c->bgr);
    return std::nullopt;
}

bool onOf(const forms::Value& v) {
    const auto* o = as<forms::OnOff>(v);
    return o && o->on();
}

int smallOf(const forms::Value& v) {
    if (const auto* s = as<forms::Small>(v)) return s->value;
    if (const auto* n = as<forms::Number16>(v)) return n->value;
    return 0;
}

QIcon iconFromFile(kestrava::Bytes image) {
    QByteArray data(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    do {
        const QImage frame = reader.read();
        if (!frame.isNull()) icon.addPixmap(QPixmap::fromImage(frame));
    } while (reader.jumpToNextImage());
    return icon;
}

QPixmap pictureFromFile(kestrava::Bytes image) {
    QPixmap pixmap;
    pixmap.loadFromData(image.data(), static_cast<uint>(image.size()));
    return pixmap;
}

// The window's frame from its border style and buttons.
struct WindowFrame {
    int borderStyle = 2;  // sizable
    bool maxButton = true;
    bool minButton = true;
    bool controlBox = true;
    bool taskbar = true;
};

void applyFrame(FormWindow& window, const WindowFrame& f, QSize client) {
    const bool tool = f.borderStyle == 4 || f.borderStyle == 5;
    const bool fixed = f.borderStyle == 1 || f.borderStyle == 3 || f.borderStyle == 4;
    Qt::WindowFlags flags = (tool || !f.taskbar) ? Qt::Tool : Qt::Window;
    if (f.borderStyle == 0) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (f.controlBox) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // Tool windows and fixed dialogs carry only the close box.
            if (!tool && f.borderStyle != 3) {
                if (f.minButton) flags |= Qt::WindowMinimizeButtonHint;
                if (f.maxButton) flags |= Qt::WindowMaximizeButtonHint;
            }
        }
    }
    window.setWindowFlags(flags);
    if (fixed) window.setFixedSize(client);
    else window.resize(client);
    // Usual frame sizes at 96 dots per inch, until the platform reports its own.
    if (f.borderStyle == 0) window.setFrameEstimate({});
    else if (tool) window.setFrameEstimate({3, 3 + 16, 3, 3});
    else if (fixed) window.setFrameEstimate({3, 3 + 19, 3, 3});
    else window.setFrameEstimate({4, 4 + 19, 4, 4});
}

void applyWindowProperties(FormWindow& window, const std::vector<Property>& properties, Cp1256Decoder& decode) {
    WindowFrame frame;
    QRect client(0, 0, twipsToPixels(4680), twipsToPixels(3195));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colourFromStored(system_colour::kButtonFace));
    for (const Property& p : properties) {
        switch (p.opcode) {
            case op::window::kCaption: window.setWindowTitle(textOf(p.value, decode)); break;
            case op::window::kBackColour:
                if (auto c = colourOf(p.value)) palette.setColor(QPalette::Window, *c);
                break;
            case op::window::kPicture:
                if (const auto* pic = as<forms::Picture>(p.value)) window.setPicture(pictureFromFile(pic->image));
                break;
            case op::window::kIcon:
                if (const auto* pic = as<forms::Picture>(p.value)) window.setWindowIcon(iconFromFile(pic->image));
                break;
            case op::window::kBorderStyle: frame.borderStyle = smallOf(p.value); break;
            case op::window::kMaxButton: frame.maxButton = onOf(p.value); break;
            case op::window::kMinButton: frame.minButton = onOf(p.value); break;
            case op::window::kTaskbar: frame.taskbar = onOf(p.value); break;
            case op::window::kStartUpPosition: window.setProperty("startUpPosition", smallOf(p.value)); break;
            case op::window::kClientRect:
                if (const auto* r = as<forms::WindowRect>(p.value))
                    client = QRect(twipsToPixels(r->left), twipsToPixels(r->top), twipsToPixels(r->width),
                                   twipsToPixels(r->height));
                break;
            default: break;  // link topic, key preview and the unnamed settings change nothing shown
        }
    }
    window.setPalette(palette);
    applyFrame(window, frame, client.size());
    // The stored rectangle places the client area on the screen: given client
    // geometry, the platform puts the client area there and the window
    // manager, if any, adds its frame around it.
    window.setGeometry(QRect(client.topLeft(), window.size()));
}

class Builder {
public:
    Builder(FormWindow& window, const WindowClass& cls, Cp1256Decoder& decode)
        : window_(window), class_(cls), decode_(decode) {}

    std::optional<Rejection> buildChildren(const Record& parent, QWidget* container) {
        for (const Record& record : parent.children) {
            if (auto r = checkAgainstTable(record)) return r;
            auto properties = forms::decodeProperties(record.type, record.properties, record.propertiesOffset);
            if (!properties) return properties.rejection();
            QWidget* widget = create(record, *properties, container);
            widget->setObjectName(QString::fromLatin1(record.name.data(), static_cast<qsizetype>(record.name.size())));
            if (record.index) widget->setProperty("index", static_cast<int>(*record.index));
            widget->setProperty("controlId", static_cast<int>(record.controlId));
            if (auto r = buildChildren(record, widget)) return r;
        }
        return std::nullopt;
    }

    std::optional<Rejection> checkAgainstTable(const Record& record) const {
        const ControlEntry* entry = class_.entryForId(record.controlId);
        if (!entry || entry->name != record.name || entry->type != record.type)
            return reject(kControlTableRule, record.offset,
                          "record '" + std::string(record.name) + "' with id " + std::to_string(record.controlId) +
                              " is not the control its class lists under that id");
        return std::nullopt;
    }

    void finish() { window_.setTabOrder(std::move(tabs_)); }

private:
    QWidget* create(const Record& record, const std::vector<Property>& properties, QWidget* container) {
        ControlIdentity identity{&window_, record.controlId, record.index};
        switch (record.type) {
            case ControlType::Label: return label(properties, container, identity);
            case ControlType::TextBox: return textBox(properties, container, identity);
            case ControlType::Frame: return frame(properties, container, identity);
            case ControlType::CommandButton: return button(properties, container, identity);
            case ControlType::PictureBox: return pictureBox(properties, container, identity);
            case ControlType::OleContainer: return ole(properties, container, identity);
            case ControlType::Window: break;
        }
        return new QWidget(container);  // not reached: readStream admits one window record, the root
    }

    void tabStop(const forms::Value& v, QWidget* w) {
        if (const auto* n = as<forms::Number16>(v)) tabs_.emplace_back(n->value, w);
    }
    void untabbed(QWidget* w, const std::vector<Property>& properties, std::uint8_t tabOpcode) {
        if (!forms::findValue(properties, tabOpcode)) tabs_.emplace_back(INT_MAX, w);
    }

    QWidget* label(const std::vector<Property>& properties, QWidget* container, const ControlIdentity& id) {
        auto* w = new LabelControl(container, id);
        for (const Property& p : properties) {
            switch (p.opcode) {
                case op::label::kRect:
                    if (const auto* r = as<forms::ControlRect>(p.value)) w->setGeometry(pixelRect(*r));
                    break;
                case op::label::kTabIndex: tabStop(p.value, w); break;
                case op::label::kBackStyle: w->setTransparent(smallOf(p.value) == 0); break;
                default: break;
            }
        }
        untabbed(w, properties, op::label::kTabIndex);
        // Drawn on its container's surface: beneath every windowed sibling.
        w->lower();
        return w;
    }

    QWidget* textBox(const std::vector<Property>& properties, QWidget* container, const ControlIdentity& id) {
        auto* w = new TextBoxControl(container, id);
        const forms::Value* text = nullptr;
        for (const Property& p : properties) {
            switch (p.opcode) {
                case op::text_box::kBackColour:
                    if (auto c = colourOf(p.value)) w->setBackColour(*c);
                    break;
                case op::text_box::kForeColour:
                    if (auto c = colourOf(p.value)) w->setForeColour(*c);
                    break;
                case op::text_box::kRect:
                    if (const auto* r = as<forms::ControlRect>(p.value)) w->setGeometry(pixelRect(*r));
                    break;
                case op::text_box::kText: text = &p.value; break;
                case op::text_box::kTabIndex: tabStop(p.value, w); break;
                case op::text_box::kMultiLine: w->setMultiLine(onOf(p.value)); break;
                case op::text_box::kScrollBars: w->setScrollBars(smallOf(p.value)); break;
                case op::text_box::kLocked: w->setLocked(onOf(p.value)); break;
                case op::text_box::kFont:
                    if (const auto* f = as<forms::Font>(p.value)) w->setFont(fontFromStored(*f));
                    break;
                case op::text_box::kRightToLeft: w->setRightToLeft(onOf(p.value)); break;
                default: break;
            }
        }
        // The text goes in once font, direction and wrapping are settled, so it is laid out once.
        if (text) w->setPlainText(textOf(*text, decode_));
        untabbed(w, properties, op::text_box::kTabIndex);
        return w;
    }

    QWidget* frame(const std::vector<Property>& properties, QWidget* container, const ControlIdentity& id) {
        auto* w = new FrameControl(container, id);
        for (const Property& p : properties) {
            switch (p.opcode) {
                case op::frame::kCaption: w->setCaption(textOf(p.value, decode_)); break;
                case op::frame::kBackColour:
                    if (auto c = colourOf(p.value)) w->setBackColour(*c);
                    break;
                case op::frame::kForeColour:
                    if (auto c = colourOf(p.value)) w->setForeColour(*c);
                    break;
                case op::frame::kRect:
                    if (const auto* r = as<forms::ControlRect>(p.value)) w->setGeometry(pixelRect(*r));
                    break;
                case op::frame::kTabIndex: tabStop(p.value, w); break;
                default: break;
            }
        }
        untabbed(w, properties, op::frame::kTabIndex);
        return w;
    }

    QWidget* button(const std::vector<Property>& properties, QWidget* container, const ControlIdentity& id) {
        auto* w = new CommandButtonControl(container, id);
        for (const Property& p : properties) {
            switch (p.opcode) {
                case op::button::kCaption: w->setText(textOf(p.value, decode_)); break;
                case op::button::kBackColour:
                    if (auto c = colourOf(p.value)) w->setBackColour(*c);
                    break;
                case op::button::kRect:
                    if (const auto* r = as<forms::ControlRect>(p.value)) w->setGeometry(pixelRect(*r));
                    break;
                case op::button::kTabIndex: tabStop(p.value, w); break;
                case op::button::kCancel:
                    if (onOf(p.value)) window_.setCancelButton(w);
                    break;
                case op::button::kStyle: w->setGraphical(smallOf(p.value) == 1); break;
                default: break;
            }
        }
        untabbed(w, properties, op::button::kTabIndex);
        return w;
    }

    QWidget* pictureBox(const std::vector<Property>& properties, QWidget* container, const ControlIdentity& id) {
        auto* w = new PictureBoxControl(container, id);
        for (const Property& p : properties) {
            switch (p.opcode) {
                case op::picture_box::kRect:
                    if (const auto* r = as<forms::ControlRect>(p.value)) w->setGeometry(pixelRect(*r));
                    break;
                case op::picture_box::kTabIndex: tabStop(p.value, w); break;
                default: break;  // the index repeats the record's; the settings change nothing shown
            }
        }
        untabbed(w, properties, op::picture_box::kTabIndex);
        return w;
    }

    QWidget* ole(const std::vector<Property>& properties, QWidget* container, const ControlIdentity& id) {
        auto* w = new OleContainer(container, id);
        for (const Property& p : properties) {
            switch (p.opcode) {
                case op::ole::kRect:
                    if (const auto* r = as<forms::ControlRect>(p.value)) w->setGeometry(pixelRect(*r));
                    break;
                case op::ole::kTabIndex: tabStop(p.value, w); break;
                case op::ole::kClassName: w->setClassName(textOf(p.value, decode_)); break;
                case op::ole::kObjectData:
                    if (const auto* d = as<forms::ObjectData>(p.value)) w->setObjectData(d->compoundFile);
                    break;
                default: break;
            }
        }
        untabbed(w, properties, op::ole::kTabIndex);
        return w;
    }

    FormWindow& window_;
    const WindowClass& class_;
    Cp1256Decoder& decode_;
    std::vector<std::pair<int, QWidget*>> tabs_;
};

}  // namespace

Result<std::unique_ptr<FormWindow>> buildWindow(kestrava::Bytes bytes, const WindowClass& windowClass) {
    auto stream = forms::readStream(bytes);
    if (!stream) return stream.rejection();
    const Record& root = stream->root;
    if (root.name != windowClass.name)
        return reject(kControlTableRule, root.offset,
                      "stream of window '" + std::string(root.name) + "' for class '" +
                          std::string(windowClass.name) + "'");
    auto properties = forms::decodeProperties(root.type, root.properties, root.propertiesOffset);
    if (!properties) return properties.rejection();

    auto window = std::make_unique<FormWindow>();
    window->setObjectName(QString::fromLatin1(root.name.data(), static_cast<qsizetype>(root.name.size())));
    Cp1256Decoder decode;
    applyWindowProperties(*window, *properties, decode);
    Builder builder(*window, windowClass, decode);
    if (auto rejection = builder.buildChildren(root, window.get())) return *rejection;
    builder.finish();
    // The native window exists from now on, so that the frame's size is known
    // (where the platform tells it before showing) to the load handler.
    window->winId();
    return window;
}

}  // namespace kestrava::runtime
