// Drawing on a high-density screen: this program runs at 150 % on a
// 1280 × 960 screen (853 × 640 logical pixels), as a small laptop set to 150 % would.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "support/ui_harness.h"
#include "widget/drawer/backdrop_blur.h"
#include "widget/drawer/drawer_widget.h"

namespace {

constexpr qreal kScale = 1.5;

QWidget* filled(QWidget* parent, QColor colour) {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    return w;
}

// The colour at a logical point of a grab made at kScale.
QColor at(const QImage& grab, QPointF logical) {
    return grab.pixelColor((logical * grab.devicePixelRatio()).toPoint());
}

}  // namespace

class ScalingTest : public QObject {
    Q_OBJECT
    UiHarness app;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(app.startService(), qPrintable(app.errorString()));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), kScale);
    }
    void init() { app.beginCase(); }
    void cleanup() { app.endCase(); }

    // The drawer's backdrop is the page behind it at the screen's density: the
    // page's halves stay where they are, and the panel is covered to its bottom.
    void drawerBackdropKeepsThePageScale() {
        QWidget host;
        host.resize(400, 600);
        filled(&host, Qt::blue)->setGeometry(0, 0, 400, 300);
        filled(&host, Qt::red)->setGeometry(0, 300, 400, 300);
        auto* drawer = new DrawerWidget(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        drawer->open();
        QTRY_COMPARE(drawer->panel()->x(), 0);
        const QImage grab = host.grab().toImage();
        QCOMPARE(grab.devicePixelRatio(), kScale);
        const qreal x = 10;  // beside the entries' texts
        for (const qreal y : {40.0, 250.0}) {
            const QColor c = at(grab, QPointF(x, y));
            QVERIFY2(c.blue() > c.red() + 40,
                     qPrintable(QStringLiteral("y %1: %2").arg(y).arg(c.name())));
        }
        for (const qreal y : {350.0, 590.0}) {
            const QColor c = at(grab, QPointF(x, y));
            QVERIFY2(c.red() > c.blue() + 40,
                     qPrintable(QStringLiteral("y %1: %2").arg(y).arg(c.name())));
        }
    }

    // A blurred copy keeps the source's density and size, and a solid source
    // stays solid to its very edges.
    void backdropBlurKeepsDensityAndEdges() {
        QPixmap source(QSize(300, 120));
        source.setDevicePixelRatio(kScale);
        source.fill(QColor(0x20, 0x80, 0x40));
        const QPixmap blurred = backdropBlur(source, 18);
        QCOMPARE(blurred.devicePixelRatio(), kScale);
        QCOMPARE(blurred.size(), source.size());
        const QImage image = blurred.toImage();
        for (const QPoint p :
             {QPoint(0, 0), QPoint(299, 0), QPoint(0, 119), QPoint(299, 119), QPoint(150, 60)}) {
            QCOMPARE(image.pixelColor(p), QColor(0x20, 0x80, 0x40));
        }
    }
};

int main(int argc, char** argv) {
    // The screen is set up before the application starts.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280,)"
                   R"( "height": 960, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        return 1;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication application(argc, argv);
    ScalingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scaling_test.moc"
