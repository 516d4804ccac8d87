// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/audio_module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QThreadPool>

namespace kestrava::audio {

namespace {

// Why the module at `path` does not load, in the system loader's own words:
// Qt's report of it is worded in the program's language, and standard error
// is for developers. Asking the loader again costs nothing on this path.
QString loaderSays(const QString& path, const QString& qtSays) {
    if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL)) {
        dlclose(handle);
        return qtSays;
    }
    const char* said = dlerror();
    return said ? QString::fromLocal8Bit(said) : qtSays;
}

Failure cannotLoad(const QString& path, const QString& qtSays) {
    const QString said = loaderSays(path, qtSays);
    // The reader is told which file is missing when that is what the loader said.
    static const QRegularExpression missing(QStringLiteral("([^\\s:()]+): cannot open shared object file"));
    const QRegularExpressionMatch match = missing.match(said);
    if (match.hasMatch())
        return {QT_TRANSLATE_NOOP("RecordingFailure", "a library the audio module needs is missing: %1"),
                {match.captured(1)}, said};
    return {QT_TRANSLATE_NOOP("RecordingFailure", "the audio module cannot be loaded"), {}, said};
}

// Loads the module at `path` (again: the loader hands back the same one) and
// finds its entry point. The module is never unloaded.
OpenPlaybackFunction loadEntry(const QString& path, Failure& whyNot) {
    QLibrary module(path);
    if (!module.load()) {
        whyNot = cannotLoad(path, module.errorString());
        return nullptr;
    }
    auto entry = reinterpret_cast<OpenPlaybackFunction>(module.resolve(kOpenPlaybackSymbol));
    if (!entry)
        whyNot = {QT_TRANSLATE_NOOP("RecordingFailure", "the audio module has no entry point"), {},
                  path + u' ' + QLatin1String(kOpenPlaybackSymbol)};
    return entry;
}

// The module's path in the first of `directories` that holds it; empty when none does.
QString modulePath(const QStringList& directories) {
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(QLatin1String(kAudioModuleFileName));
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

}  // namespace

QStringList audioModuleDirectories() {
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                            QLatin1String(KESTRAVA_AUDIO_MODULE_DIR_FROM_EXECUTABLE))};
}

PlaybackFactory playbackFromModule(QStringList directories) {
    return [directories = std::move(directories)](kestrava::Bytes compoundFile,
                                                  Failure& whyNot) -> std::unique_ptr<Playback> {
        const QString path = modulePath(directories);
        if (path.isEmpty()) {
            whyNot = {QT_TRANSLATE_NOOP("RecordingFailure", "%1 is not installed"), {QLatin1String(kAudioModuleFileName)},
                      "looked in " + directories.join(", ")};
            return nullptr;
        }
        const OpenPlaybackFunction open = loadEntry(path, whyNot);
        if (!open) return nullptr;
        std::unique_ptr<Playback> playback(open(kPlaybackInterfaceVersion, compoundFile.data(), compoundFile.size()));
        if (!playback)
            whyNot = {QT_TRANSLATE_NOOP("RecordingFailure", "the audio module was built for another version of the program"),
                      {}, path};
        return playback;
    };
}

void preloadAudioModule(const QStringList& directories) {
    const QString path = modulePath(directories);
    if (path.isEmpty()) return;
    // The global pool is waited for when the application ends.
    QThreadPool::globalInstance()->start([path] {
        QLibrary module(path);
        module.load();  // a failure is said when a playback is opened
    });
}
}  // namespace kestrava::audio
