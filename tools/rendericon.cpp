// Renders the application icon: the program's own picture, supersampled and cut to a rounded
// square, as 32-bit RGBA PNGs. Run by `make icons`; the results are committed under
// resources/icons/.
#include "escapetime.h"
#include "juliadrawing.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int samplesPerAxis = 4;
constexpr double visibleOffsets = 640.0; // grid offsets across the icon: the whole set fits

QColor sampleColour(int dx, int dy)
{
    const int n = EscapeTime::escapeCount(dx, dy);
    if (n == JuliaConstants::stepLimit)
        return Qt::white;
    return QColor(redOf(JuliaDrawing::escapeColour(n)), 0, 0);
}

// How much of the pixel lies inside the rounded square, from its distance to the corner arc.
double coverage(double x, double y, int size)
{
    const double radius = size * 0.18;
    const double cx = std::clamp(x, radius, size - radius);
    const double cy = std::clamp(y, radius, size - radius);
    const double distance = std::hypot(x - cx, y - cy);
    return std::clamp(radius - distance + 0.5, 0.0, 1.0);
}

QImage render(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < samplesPerAxis; ++sy) {
                for (int sx = 0; sx < samplesPerAxis; ++sx) {
                    const double u = (x + (sx + 0.5) / samplesPerAxis) / size - 0.5;
                    const double v = (y + (sy + 0.5) / samplesPerAxis) / size - 0.5;
                    const QColor colour = sampleColour(int(std::lround(u * visibleOffsets)),
                                                       int(std::lround(v * visibleOffsets)));
                    red += colour.redF();
                    green += colour.greenF();
                    blue += colour.blueF();
                }
            }
            constexpr double samples = samplesPerAxis * samplesPerAxis;
            QColor pixel = QColor::fromRgbF(float(red / samples), float(green / samples),
                                            float(blue / samples));
            pixel.setAlphaF(float(coverage(x + 0.5, y + 0.5, size)));
            image.setPixelColor(x, y, pixel);
        }
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        const QString path
            = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!render(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
