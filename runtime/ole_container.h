// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The OLE container control: holds an embedded object (its class name and
// the compound file of its object data) and draws the object's presentation
// picture, as decoded from the object, scaled to fit the control. It takes the focus in tab order and
// shows a focus mark. Activating it (double-click, or Enter while it has the
// focus) emits activated(). A sound object's recording is played by the
// container's player on activation, while the container can be seen in its
// window; the player's state shows as a hatched border while it plays and a
// struck-through picture once the recording cannot be heard, and then the
// control's tooltip and accessible description say why.

#include <QImage>
#include <QWidget>

#include "base/bytes.h"
#include "runtime/control_identity.h"

namespace kestrava::audio {
class ListeningPlayer;
}

namespace kestrava::runtime {

class OleContainer : public QWidget {
    Q_OBJECT
public:
    OleContainer(QWidget* parent, ControlIdentity identity);

    void setClassName(const QString& name) { className_ = name; }
    const QString& className() const { return className_; }
    // The embedded object's compound file, a view into the description stream.
    // The container shows the object's presentation picture and gets a
    // player for the object's recording.
    void setObjectData(kestrava::Bytes compoundFile);
    kestrava::Bytes objectData() const { return objectData_; }
    // Plays the object's recording; a child of the container, so it goes with it.
    audio::ListeningPlayer* player() const { return player_; }
    // The window is going: the sound stops now, and the player lets its
    // audio output go, to be closed once the window is gone.
    void releasePlayer();
    const QImage& presentation() const { return presentation_; }

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sayWhyNotPlayable();

    ControlIdentity identity_;
    QString className_;
    kestrava::Bytes objectData_;
    QImage presentation_;
    audio::ListeningPlayer* player_ = nullptr;
};

// The picture that the object in `compoundFile` presents: the bitmap its
// cached presentation metafile draws; a null image when there is none.
QImage presentationPicture(kestrava::Bytes compoundFile);

}  // namespace kestrava::runtime
