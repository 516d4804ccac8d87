#include "runtime/audio/audio_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QThreadPool>

namespace kestrava::audio {

namespace {

// Loads the module at `path` (again: the loader hands back the same one) and
// finds its entry point. The module is never unloaded.
OpenPlaybackFunction loadEntry(const QString& path, QString& whyNot) {
    QLibrary module(path);
    if (!module.load()) {
        whyNot = "the audio module cannot be loaded: " + module.errorString();
        return nullptr;
    }
    auto entry = reinterpret_cast<OpenPlaybackFunction>(module.resolve(kOpenPlaybackSymbol));
    if (!entry) whyNot = "the audio module " + path + " has no entry point " + QLatin1String(kOpenPlaybackSymbol);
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
                                                  QString& whyNot) -> std::unique_ptr<Playback> {
        const QString path = modulePath(directories);
        if (path.isEmpty()) {
            whyNot = QLatin1String(kAudioModuleFileName) + " is not installed (looked in " + directories.join(", ") + ")";
            return nullptr;
        }
        const OpenPlaybackFunction open = loadEntry(path, whyNot);
        if (!open) return nullptr;
        std::unique_ptr<Playback> playback(open(kPlaybackInterfaceVersion, compoundFile.data(), compoundFile.size()));
        if (!playback) whyNot = "the audio module " + path + " was built for another version of the program";
        return playback;
    };
}

void preloadAudioModule(const QStringList& directories, std::function<void()> loaded) {
    const QString path = modulePath(directories);
    if (path.isEmpty()) return;
    // The global pool is waited for when the application ends.
    QThreadPool::globalInstance()->start([path, loaded = std::move(loaded)] {
        QLibrary module(path);
        module.load();  // a failure is said when a playback is opened
        if (loaded && QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), loaded, Qt::QueuedConnection);
    });
}

Preparation preloadingFrom(QStringList directories) {
    return [directories = std::move(directories)](std::function<void()> loaded) {
        preloadAudioModule(directories, std::move(loaded));
    };
}
}  // namespace kestrava::audio
