#include <QImage>
#include <QPainter>
#include <QtTest>

#include "render/dot_rows.h"
#include "support/recording_device.h"

namespace {

// The dots as the screen drew them before rows were stamped: each one filled by itself.
QImage dotByDot(const QList<DotRow>& rows, const QTransform& placement, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(placement);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const DotRow& row : rows) {
        painter.setBrush(row.ink);
        const QPointF half(row.size / 2, row.size / 2);
        for (int i = 0; i < row.count; ++i) {
            const QPointF centre = row.centre + QPointF(i * row.step, 0);
            if (row.round) {
                painter.drawEllipse(QRectF(centre - half, centre + half));
            } else {
                painter.drawRect(QRectF(centre - half, centre + half));
            }
        }
    }
    return image;
}

QImage stamped(const QList<DotRow>& rows, const QTransform& placement, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(placement);
    drawDotRows(painter, rows);
    return image;
}

// The largest difference of one colour channel between two images of the same size, and the
// ink (darkness summed over all pixels) of each.
struct Comparison {
    int largestDifference = 0;
    qint64 ink[2] = {0, 0};
};

Comparison compare(const QImage& a, const QImage& b) {
    Comparison result;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {0, 8, 16}) {
                const int channelA = (lineA[x] >> shift) & 0xff;
                const int channelB = (lineB[x] >> shift) & 0xff;
                result.largestDifference =
                    qMax(result.largestDifference, qAbs(channelA - channelB));
                result.ink[0] += 255 - channelA;
                result.ink[1] += 255 - channelB;
            }
        }
    }
    return result;
}

const QList<DotRow> kRows = {
    {QPointF(40.37, 50.71), 6, 100, 2.31, true, Qt::black},
    {QPointF(3.5, 80.2), 6, 1, 2.31, true, Qt::black},
    {QPointF(-20.25, 110.9), 6, 30, 2.0, false, Qt::black},  // starts left of the image
    {QPointF(100.12, 140.33), 6, 40, 2.31, true, Qt::red},
    {QPointF(20.6, 170.4), 6, 200, 2.31, true, Qt::black},  // runs past the right edge
};

}  // namespace

class DotRowsTest : public QObject {
    Q_OBJECT

private slots:
    // A stamped row lands where its dots drawn one by one would, within a sixteenth of a
    // pixel:
    // no dot missing, added, cut off or moved visibly, under the placements the screen uses.
    void stampedRowsMatchDotsDrawnOneByOne_data() {
        QTest::addColumn<QTransform>("placement");
        QTest::newRow("as recorded") << QTransform();
        QTest::newRow("the preview's page corner and width")
            << QTransform::fromTranslate(74, 74).scale(883.0 / 885, 1);
        QTest::newRow("fractional corner") << QTransform::fromTranslate(10.3, 7.6);
        QTest::newRow("enlarged") << QTransform::fromScale(2.5, 2.5);
        QTest::newRow("reduced, dots almost touching") << QTransform::fromScale(0.4, 0.4);
    }
    void stampedRowsMatchDotsDrawnOneByOne() {
        QFETCH(QTransform, placement);
        const QSize size(700, 500);
        const Comparison c = compare(stamped(kRows, placement, size), dotByDot(kRows, placement, size));
        QVERIFY2(c.ink[1] > 0, "the reference drew nothing");
        QVERIFY2(c.largestDifference <= 48, qPrintable(QString::number(c.largestDifference)));
        // A dot smoothed under an enlargement comes out a little fuller than one smoothed at the
        // device's own size; the eye tells neither from a true circle.
        QVERIFY2(qAbs(c.ink[0] - c.ink[1]) * 100 <= 3 * c.ink[1],
                 qPrintable(QStringLiteral("%1 vs %2").arg(c.ink[0]).arg(c.ink[1])));
    }

    // A device that is not a bitmap (a printer, a PDF, a recording) gets every dot as a shape.
    void otherDevicesGetEveryDot() {
        RecordingDevice device(96);
        {
            QPainter painter(&device);
            drawDotRows(painter, kRows);
        }
        int dots = 0;
        for (const DotRow& row : kRows) dots += row.count;
        QCOMPARE(device.drawing().dots.size(), dots);
        QCOMPARE(device.drawing().dots.first().centre, kRows.first().centre);
        QCOMPARE(device.drawing().dots.last().centre,
                 kRows.last().centre + QPointF((kRows.last().count - 1) * 6, 0));
    }
};

QTEST_MAIN(DotRowsTest)
#include "tst_dot_rows.moc"
