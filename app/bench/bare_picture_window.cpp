// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the start-up benchmark measures the book against: a Qt program whose
// whole job is to show the menu picture in a window of the menu's size. It
// links Qt Widgets and the exit-after-first-paint hook, nothing else.

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "runtime/first_paint_exit.h"

namespace {

class PictureWindow : public QWidget {
public:
    PictureWindow() : picture_(QStringLiteral(":/menu.jpg")) {
        setWindowTitle(QStringLiteral("Tessavorn"));
        setFixedSize(644, 376);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture_); }

private:
    QPixmap picture_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kestrava::runtime::exitAfterFirstPaintIfAsked();
    PictureWindow window;
    window.show();
    return QApplication::exec();
}
