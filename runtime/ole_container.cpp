// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/ole_container.h"

#include <cstring>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "media/metafile_bitmap.h"
#include "media/sound_object.h"
#include "runtime/audio/failure_report.h"
#include "runtime/audio/listening_player.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

// Rows are copied one at a time because QImage pads each scanline to four bytes while the source
// rows are packed: a width of 5 gives 15 source bytes per row against a 16-byte scanline.
QImage presentationPicture(kestrava::Bytes compoundFile) {
    auto bitmap = media::presentedBitmap(compoundFile);
    if (!bitmap) return {};
    QImage image(bitmap->width, bitmap->height, QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap->width) * 3;
    for (int y = 0; y < bitmap->height; ++y) std::memcpy(image.scanLine(y), bitmap->rgb.data() + y * rowBytes, rowBytes);
    return image;
}

// StrongFocus lets both Tab and a click give it the focus; WA_OpaquePaintEvent matches paintEvent,
// which first fills the whole rectangle.
OleContainer::OleContainer(QWidget* parent, ControlIdentity identity)
    : QWidget(parent), identity_(std::move(identity)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &OleContainer::activated, this, [this] {
        // Only a container the reader can see plays: one placed wholly outside
        // its window's client area may still take the focus in tab order.
        const QRect inWindow(mapTo(window(), QPoint(0, 0)), size());
        // The container's rectangle in window coordinates; any overlap with the client area, even
        // partial, lets it play.
        if (player_ && inWindow.intersects(window()->rect())) player_->activate();
    });
}

void OleContainer::setObjectData(kestrava::Bytes compoundFile) {
    objectData_ = compoundFile;
    presentation_ = presentationPicture(compoundFile);
    // Each call replaces the player; the old one and its connection go with its deletion.
    delete player_;
    player_ = new audio::ListeningPlayer(compoundFile, this);
    connect(player_, &audio::ListeningPlayer::stateChanged, this, [this] {
        sayWhyNotPlayable();
        update();
    });
    // Run now as well, so the tooltip and description fit the new player at once, not only after
    // its first state change.
    sayWhyNotPlayable();
    update();
}

// Does nothing before setObjectData has made a player.
void OleContainer::releasePlayer() {
    if (player_) player_->release();
}

// In every state but NotPlayable the empty string clears both texts.
void OleContainer::sayWhyNotPlayable() {
    const bool notPlayable = player_ && player_->state() == audio::ListeningPlayer::State::NotPlayable;
    const QString why = notPlayable ? audio::cannotPlaySentence(player_->failure()) : QString();
    setToolTip(why);
    setAccessibleDescription(why);
}

void OleContainer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!presentation_.isNull()) {
        // The whole picture, scaled to fit the control, keeping its proportions.
        const QSize fitted = presentation_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, presentation_);
    }
    // Without a player the control draws as Loaded: picture and focus mark only.
    const auto state = player_ ? player_->state() : audio::ListeningPlayer::State::Loaded;
    if (state == audio::ListeningPlayer::State::Playing) {
        // The hatched border of an active object, two pixels wide.
        painter.save();
        // Clipped to the ring between the rectangle and its two-pixel inset, so the hatching
        // leaves the picture inside untouched.
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(rect().adjusted(2, 2, -2, -2))));
        painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::BDiagPattern));
        painter.restore();
    } else if (state == audio::ListeningPlayer::State::NotPlayable) {
        // Not playable: the picture struck through.
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.drawLine(rect().topLeft(), rect().bottomRight());
        painter.drawLine(rect().bottomLeft(), rect().topRight());
    }
    if (hasFocus()) {
        // Focus mark: a dotted rectangle along the control's edge.
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one on the right and bottom so the outline's last line falls inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Any button takes the focus; only the left one readies the player.
void OleContainer::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // A double click may follow: the player readies itself meanwhile.
    if (player_ && event->button() == Qt::LeftButton) player_->prepare();
    QWidget::mousePressEvent(event);
}

// Fires on release inside the rectangle without checking where the press was.
void OleContainer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        identity_.fire(events::kOleClick);
}

// The double-click event fires before activation, so its handler runs before the player starts.
void OleContainer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    identity_.fire(events::kOleDblClick);
    emit activated();
}

void OleContainer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter activates without firing the double-click event.
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Repaints to draw or erase the focus mark.
void OleContainer::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void OleContainer::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace kestrava::runtime
