#include "runtime/application_setup.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>

#include "runtime/window_class.h"

namespace kestrava::runtime {

void setUpApplication(const ProjectHeader& project) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setApplicationName(QString::fromUtf8(project.projectName.data(), project.projectName.size()));
    // The style caches what it draws of buttons and scroll bars under keys
    // that include the widget's palette, and every widget of a newly built
    // window has a palette of its own: nothing cached for one showing of a
    // window is ever asked for again. Left on, the cache fills to its limit
    // (10 MB) with such pixmaps, and once full it keeps the key of each one
    // it evicts (until a look-up of that key, which never comes), so memory
    // grows with every window opened. Drawing them anew costs microseconds.
    QPixmapCache::setCacheLimit(0);
}

}  // namespace kestrava::runtime
