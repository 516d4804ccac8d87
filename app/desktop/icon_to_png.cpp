// Build step: writes the largest image of the program's icon file as a PNG,
// the format desktop icon themes take.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    QImage best;
    do {
        const QImage image = reader.read();
        if (image.width() > best.width()) best = image;
    } while (reader.jumpToNextImage());
    return !best.isNull() && best.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
