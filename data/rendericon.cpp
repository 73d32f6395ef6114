// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the SVG icon as a square PNG of the given size: rendericon <in.svg> <size> <out.png>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Set before QGuiApplication is constructed, since the platform plugin is picked then;
    // offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool sizeOk = false;
    // arguments() includes the program name, so four entries mean three operands; any other count
    // leaves sizeOk false and prints the usage.
    const int size = args.size() == 4 ? args[2].toInt(&sizeOk) : 0;
    if (!sizeOk || size <= 0) {
        std::fputs("usage: rendericon <in.svg> <size> <out.png>\n", stderr);
        return 2;
    }
    QImageReader reader(args[1], "svg");
    // The reader renders the SVG at the target size, not rasterised first and resized after.
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "rendericon: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    if (!image.save(args[3], "PNG")) {
        std::fprintf(stderr, "rendericon: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
