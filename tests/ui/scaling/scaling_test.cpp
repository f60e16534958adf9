// The window on a high-density screen: this program runs at 150 % on a
// 1280 × 960 screen (853 × 640 logical pixels, less than the window's smallest
// height), as a small laptop set to 150 % would.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/window_fit.h"
#include "page/menu_page/menu_page.h"
#include "shell/navigator.h"
#include "support/ui_harness.h"
#include "widget/drawer/backdrop_blur.h"
#include "widget/drawer/drawer_widget.h"

namespace {

constexpr qreal kScale = 1.5;
constexpr QMargins kFrame{8, 31, 8, 8};
constexpr int kScrollBar = 12;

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

    void windowFitsTheAvailableArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        // Room for everything: the first size, in the middle.
        QTest::newRow("roomy") << QRect(0, 0, 1920, 1040) << QRect(710, 131, 500, 800)
                               << QSize(500, 650);
        // Shorter than the first size, taller than the smallest: as tall as fits.
        QTest::newRow("short") << QRect(0, 0, 1366, 728) << QRect(433, 31, 500, 689)
                               << QSize(500, 650);
        // 1280 × 1024 at 150 % less a task bar: even the smallest is too tall, so
        // the window is as tall as fits and wider by the scroll bar.
        QTest::newRow("150 %") << QRect(0, 0, 853, 656) << QRect(170, 31, 512, 617)
                               << QSize(512, 617);
        // A second screen beside the first, its task bar at the top.
        QTest::newRow("second screen")
            << QRect(1920, 40, 1280, 984) << QRect(2310, 143, 500, 800) << QSize(500, 650);
        // Smaller than the smallest both ways.
        QTest::newRow("tiny") << QRect(0, 0, 400, 300) << QRect(8, 31, 384, 261) << QSize(384, 261);
    }
    void windowFitsTheAvailableArea() {
        QFETCH(QRect, available);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        const WindowFit fit =
            fitWindow(available, kFrame, MainWindow::kMinimumSize, MainWindow::kMaximumSize,
                      MainWindow::kFirstSize, kScrollBar);
        QCOMPARE(fit.geometry, geometry);
        QCOMPARE(fit.minimum, minimum);
        QVERIFY(available.contains(fit.geometry.marginsAdded(kFrame)));
    }

    // On the real screen the window fits, and what it cannot show scrolls,
    // down to the bottom of the page, and never sideways.
    void windowOpensWithinTheScreenAndScrolls() {
        MainWindow& window = app.window();
        app.storeSession(app.signIn(QStringLiteral("09120000001")));
        app.navigator().push(new MenuPage);
        QVERIFY(app.waitForTop<MenuPage>());
        QScreen* screen = QGuiApplication::primaryScreen();
        window.showOnScreen(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(screen->availableGeometry().contains(window.frameGeometry()));
        QCOMPARE(window.minimumHeight(), window.height());
        QScrollArea* scroll = window.scrollArea();
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QCOMPARE(window.navigator()->width(), MainWindow::kMinimumSize.width());
        QCOMPARE(window.navigator()->height(), MainWindow::kMinimumSize.height());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QPoint bottom =
            window.navigator()->mapTo(&window, QPoint(0, window.navigator()->height() - 1));
        QCOMPARE(bottom.y(), window.height() - 1);
        app.screenshot(QStringLiteral("window-150-scrolled"));
    }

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
