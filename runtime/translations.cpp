// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/translations.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace kestrava::runtime {

namespace {

// The resource paths of the catalogues compiled in for `language`.
QStringList catalogues(std::string_view language) {
    // An empty language yields no catalogues, so neither function below installs or translates
    // anything.
    if (language.empty()) return {};
    const QString suffix = u'_' + QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size())) + ".qm";
    const QDir dir(QStringLiteral(":/translations"));
    QStringList paths;
    // For "ar" the filter is "*_ar.qm", which matches every source's catalogue in that language;
    // sorting by name fixes the order in which they are installed and searched.
    for (const QString& name : dir.entryList({u'*' + suffix}, QDir::Files, QDir::Name)) paths << dir.filePath(name);
    return paths;
}

}  // namespace

QStringList installTranslations(QCoreApplication& app, std::string_view language) {
    QStringList installed;
    for (const QString& path : catalogues(language)) {
        // The translator is parented to the application object; if loading or installing fails,
        // the unique_ptr deletes it, so only installed translators stay alive.
        auto translator = std::make_unique<QTranslator>(&app);
        if (translator->load(path) && QCoreApplication::installTranslator(translator.get())) {
            translator.release();  // the application object owns it
            installed << path;
        }
    }
    return installed;
}

QString translateBeforeStart(std::string_view language, const char* context, const char* text) {
    // Each call loads the catalogues afresh, and the first non-empty translation in name order
    // wins.
    for (const QString& path : catalogues(language)) {
        QTranslator translator;
        if (!translator.load(path)) continue;
        if (QString said = translator.translate(context, text); !said.isEmpty()) return said;
    }
    return {};
}

}  // namespace kestrava::runtime
