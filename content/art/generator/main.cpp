// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-art: draws the main window's menu picture and writes the window
// icon into a directory (normally content/art), as menu.jpg and icon.ico,
// with the icon drawn for the desktop's large sizes as icon-128.png and
// icon-256.png. The icons come from the pixel art in
// <directory>/icon/icon.txt. All outputs are committed; the build never runs
// this program, since the picture depends on the installed Amiri font
// (Debian: fonts-hosny-amiri).
//
//   cmake --build <build> --target kestrava-art
//   <build>/content/art/generator/kestrava-art content/art [preview.png | --icons]
//
// With a third argument it also saves the drawn picture, before JPEG
// encoding, as a PNG for looking at; with --icons it writes the icons only.

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <optional>

#include "icon_file.h"
#include "icon_painter.h"
#include "jpeg_encoder.h"
#include "menu_painter.h"
#include "pixel_art.h"

namespace {

constexpr std::size_t kPictureFileSize = 225'433;
constexpr std::size_t kIconFileSize = 1'078;
constexpr std::uint32_t kGrainSeeds = 16;
constexpr int kLargeIconSizes[] = {128, 256};

bool writeFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

int fail(const QString& message)
{
    std::fprintf(stderr, "kestrava-art: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return fail(QStringLiteral("usage: kestrava-art <art directory> [preview.png]"));
    const QString directory = QString::fromLocal8Bit(argv[1]);

    QFile artFile(directory + QStringLiteral("/icon/icon.txt"));
    if (!artFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(artFile.fileName()));
    QString error;
    const auto art = kestrava::art::parseIconArt(QString::fromUtf8(artFile.readAll()), &error);
    if (!art)
        return fail(artFile.fileName() + QStringLiteral(": ") + error);
    const std::vector<std::uint8_t> icon = kestrava::art::iconFile(*art);
    if (icon.size() != kIconFileSize)
        return fail(QStringLiteral("the icon is %1 bytes, not %2").arg(icon.size()).arg(kIconFileSize));
    if (!writeFile(directory + QStringLiteral("/icon.ico"), icon))
        return fail(QStringLiteral("cannot write icon.ico"));
    for (const int size : kLargeIconSizes) {
        const QString name = QStringLiteral("icon-%1.png").arg(size);
        if (!kestrava::art::paintLargeIcon(*art, size).save(directory + u'/' + name, "PNG"))
            return fail(QStringLiteral("cannot write ") + name);
    }
    if (argc > 2 && QByteArray(argv[2]) == "--icons") {
        std::printf("icon.ico: %zu bytes; icon-128.png, icon-256.png\n", icon.size());
        return 0;
    }

    // The first grain whose encoding, at the highest quality that fits, can
    // be padded to the exact length.
    QImage picture;
    std::optional<kestrava::art::EncodedPicture> encoded;
    std::uint32_t seed = 0;
    for (; seed < kGrainSeeds && !encoded; ++seed) {
        picture = kestrava::art::paintMenuPicture(seed);
        if (picture.isNull())
            return fail(QStringLiteral("the Amiri font is not installed"));
        encoded = kestrava::art::encodeExactSize(picture, kPictureFileSize);
    }
    if (!encoded)
        return fail(QStringLiteral("no grain and JPEG quality give a file of the required size"));
    if (argc > 2 && !picture.save(QString::fromLocal8Bit(argv[2])))
        return fail(QStringLiteral("cannot write the preview"));
    if (!writeFile(directory + QStringLiteral("/menu.jpg"), encoded->bytes))
        return fail(QStringLiteral("cannot write menu.jpg"));
    std::printf("menu.jpg: grain %u, quality %d, %zu bytes of padding; icon.ico: %zu bytes\n", seed - 1,
                encoded->quality, encoded->padding, icon.size());
    return 0;
}
