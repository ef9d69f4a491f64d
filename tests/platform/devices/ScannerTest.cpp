/*
 * Runs Scanner against the SANE test backend, which useDevice reconfigures before each case, and
 * checks the pictures, progress reports and errors that come back. The scan helper selects source
 * 0, opens it and acquires, turning a thrown AppError into its number and keeping its description
 * in m_failure for failure messages. Tests cover the source list, each depth and mode the device
 * sends, device status codes, cancelling from the progress window, and the settings dialog, which
 * a DialogRunner handler answers. They also cover the resolution the picture carries and the
 * settings a Scanner keeps between scans.
 */
#include "platform/AppError.h"
#include "platform/devices/ScanProgressWindow.h"
#include "platform/devices/Scanner.h"
#include "platform/devices/ScannerDialog.h"
#include "platform/dialogs/DialogRunner.h"
#include "support/LumenoTest.h"
#include "support/SaneTestBackend.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <cmath>
#include <functional>

namespace {

// The SANE test device scans 80 x 100 mm at 50 dpi unless told otherwise.
constexpr QSize kDefaultScan(157, 196);

class ScannerTest : public LumenoTest {
protected:
    void useDevice(const QMap<QString, QString>& settings = {})
    {
        useSaneTestBackend(tempRoot() + QStringLiteral("/sane"), 2, settings);
    }

    // Opens test:0 and scans; returns the error number thrown, 0 for none.
    int scan(Scanner& scanner)
    {
        scanner.setSourceIndex(0);
        // -1 keeps a failed open apart from 0 for success and from every error number.
        if (!scanner.OpenSource())
            return -1;
        try {
            scanner.Acquire();
        } catch (const AppError& error) {
            // m_failure is not cleared on success, so it describes only the latest failed scan.
            m_failure = error.description();
            return error.number();
        }
        return 0;
    }

    QString m_failure;
};

QRgb firstPixel(const QImage& picture) { return reinterpret_cast<const QRgb*>(picture.constScanLine(0))[0]; }

TEST_F(ScannerTest, SourcesAreTheSaneDevicesInOrder)
{
    useDevice();
    Scanner scanner;
    ASSERT_EQ(scanner.SourceCount(), 2);
    EXPECT_TRUE(scanner.SourceName(1).contains(QStringLiteral("test:1")));
    // Both -1 and the count itself, 2, are out of range, and SourceName throws
    // InvalidPropertyValue for each.
    for (int outside : {-1, 2})
        try {
            (void)scanner.SourceName(outside);
            ADD_FAILURE() << outside;
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::InvalidPropertyValue);
        }
    // The setter accepts an out-of-range index; the failure shows only when OpenSource returns
    // false, after which Acquire has nothing open and throws.
    for (int index : {-1, 2}) {
        scanner.setSourceIndex(index);
        EXPECT_FALSE(scanner.OpenSource()) << index;
        EXPECT_THROW(scanner.Acquire(), AppError) << "nothing open";
    }
}

TEST_F(ScannerTest, EachKindOfScanBecomesThePictureTheDeviceSent)
{
    struct Case {
        const char* name;
        QMap<QString, QString> settings;
        QRgb colour;
    };
    // The hand scanner's 110 mm at 50 dpi is 216.5 pixels, truncated to 216 just as 80 x 100 mm
    // gives 157 x 196; its height is only checked to be above zero.
    const Case cases[] = {
        {"grey 8 bit black", {}, 0xFF000000},
        {"grey 16 bit white", {{"depth", "16"}, {"test-picture", "\"Solid white\""}}, 0xFFFFFFFF},
        {"line art white", {{"depth", "1"}, {"test-picture", "\"Solid white\""}}, 0xFFFFFFFF},
        {"line art black", {{"depth", "1"}}, 0xFF000000},
        {"colour 8 bit white", {{"mode", "Color"}, {"test-picture", "\"Solid white\""}}, 0xFFFFFFFF},
        {"colour 16 bit", {{"mode", "Color"}, {"depth", "16"}, {"test-picture", "\"Solid white\""}}, 0xFFFFFFFF},
        {"three passes", {{"mode", "Color"}, {"three-pass", "true"}, {"test-picture", "\"Solid white\""}}, 0xFFFFFFFF},
        {"small reads, padded lines", {{"read-limit", "true"}, {"read-limit-size", "1000"}, {"ppl-loss", "3"}}, 0xFF000000},
        {"hand scanner: 11 cm wide, height not known beforehand", {{"hand-scanner", "true"}}, 0xFF000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useDevice(c.settings);
        Scanner scanner;
        QList<int> progress;
        QObject::connect(&scanner, &Scanner::progressed, [&](int percent) { progress.append(percent); });
        ASSERT_EQ(scan(scanner), 0) << m_failure.toStdString();
        const QImage picture = scanner.Picture();
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        if (c.settings.contains(QStringLiteral("hand-scanner"))) {
            EXPECT_EQ(picture.width(), 216);
            EXPECT_GT(picture.height(), 0);
        } else {
            EXPECT_EQ(picture.height(), kDefaultScan.height());
            // ppl-loss takes pixels off each line, so with 3 the picture is 157 - 3 = 154 wide
            // while the height stays 196.
            EXPECT_EQ(picture.width(), kDefaultScan.width() - c.settings.value(QStringLiteral("ppl-loss"), "0").toInt());
        }
        EXPECT_EQ(firstPixel(picture), c.colour);
        EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), c.colour);
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.last(), 100);
    }
}

TEST_F(ScannerTest, DeviceFailuresAreThrownAndCancelsAreTheQuietError)
{
    struct Case {
        const char* status;
        int number;
        const char* words;
    };
    // A status reporting a real fault becomes DeviceFailure. A cancel, or an end of file before
    // any line, becomes UnexpectedFailure, the same number a user's Cancel gives. The picture
    // stays null either way.
    const Case cases[] = {
        {"SANE_STATUS_JAMMED", ErrorNumber::DeviceFailure, "jammed"},
        {"SANE_STATUS_IO_ERROR", ErrorNumber::DeviceFailure, "I/O"},
        {"SANE_STATUS_NO_DOCS", ErrorNumber::DeviceFailure, "out of documents"},
        {"SANE_STATUS_CANCELLED", ErrorNumber::UnexpectedFailure, "cancelled"},
        {"SANE_STATUS_EOF", ErrorNumber::UnexpectedFailure, "cancelled"}, // ends without a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        useDevice({{"read-status-code", QStringLiteral("\"%1\"").arg(QLatin1String(c.status))}});
        Scanner scanner;
        EXPECT_EQ(scan(scanner), c.number);
        EXPECT_TRUE(m_failure.contains(QLatin1String(c.words), Qt::CaseInsensitive)) << m_failure.toStdString();
        EXPECT_TRUE(scanner.Picture().isNull());
    }
}

TEST_F(ScannerTest, CancelInTheProgressWindowStopsASlowDeviceAtOnce)
{
    // A byte per read, a fifth of a second between reads: the scan would take hours.
    useDevice({{"read-limit", "true"}, {"read-limit-size", "1"}, {"read-delay", "true"}, {"read-delay-duration", "200000"}});
    Scanner scanner;
    bool clicked = false;
    // progressed is emitted while the progress window is modal, so the first report finds it as
    // the active modal widget and clicks Cancel; clicked stops later reports from clicking again.
    QObject::connect(&scanner, &Scanner::progressed, [&] {
        auto* window = qobject_cast<ScanProgressWindow*>(QApplication::activeModalWidget());
        if (window && !clicked) {
            clicked = true;
            window->cmdCancel->click();
        }
    });
    EXPECT_EQ(scan(scanner), ErrorNumber::UnexpectedFailure);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(scanner.Picture().isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window is gone";
}

TEST_F(ScannerTest, SettingsWindowOffersModeResolutionAndAreaAndScansWithThem)
{
    useDevice({{"test-picture", "\"Solid white\""}});
    Scanner scanner;
    scanner.setShowUI(true);
    int shown = 0;
    DialogRunner::setHandler([&](QWidget& window) {
        auto* dialog = qobject_cast<ScannerDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        ++shown;
        ASSERT_NE(dialog->cboMode, nullptr);
        // The first dialog shows the device's own settings: grey, 50 dpi, and an area 80 mm
        // across, the same scan as kDefaultScan.
        EXPECT_EQ(dialog->cboMode->currentText(), QStringLiteral("Gray"));
        ASSERT_NE(dialog->spnResolution, nullptr);
        EXPECT_EQ(dialog->spnResolution->value(), 50);
        for (QDoubleSpinBox* edge : dialog->spnArea)
            ASSERT_NE(edge, nullptr);
        EXPECT_EQ(dialog->spnArea[2]->value(), 80.0);
        dialog->cboMode->setCurrentText(QStringLiteral("Color"));
        dialog->spnResolution->setValue(100);
        dialog->spnArea[2]->setValue(20);
        dialog->spnArea[3]->setValue(10);
        dialog->cmdScan->click();
    });
    ASSERT_EQ(scan(scanner), 0) << m_failure.toStdString();
    EXPECT_EQ(shown, 1);
    // 20 x 10 mm at 100 dpi is 20 / 25.4 * 100 = 78.7 by 10 / 25.4 * 100 = 39.4 pixels, truncated
    // to 78 x 39.
    EXPECT_EQ(scanner.Picture().size(), QSize(78, 39));
}

// A scan carries the resolution it was made at, so that it prints at the size scanned:
// 80 x 100 mm stays 80 x 100 mm at any resolution.
TEST_F(ScannerTest, TheScannedPictureCarriesItsResolution)
{
    useDevice({{"test-picture", "\"Solid white\""}});
    const struct {
        int dpi;
        QSize pixels;
    } cases[] = {{50, kDefaultScan}, {300, QSize(944, 1181)}, {1200, QSize(3779, 4724)}};
    for (const auto& c : cases) {
        Scanner scanner;
        scanner.setShowUI(true);
        DialogRunner::setHandler([&](QWidget& window) {
            auto* dialog = qobject_cast<ScannerDialog*>(&window);
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(dialog->spnResolution, nullptr);
            dialog->spnResolution->setValue(c.dpi);
            dialog->cmdScan->click();
        });
        ASSERT_EQ(scan(scanner), 0) << m_failure.toStdString();
        const QImage picture = scanner.Picture();
        ASSERT_EQ(picture.size(), c.pixels) << c.dpi;
        // 300 dpi is 300 / 0.0254 = 11811.02 dots a metre, rounded to 11811, so 944 pixels measure
        // 79.93 mm, inside the 1 mm allowed.
        const int dotsPerMetre = int(std::nearbyint(c.dpi / 0.0254));
        EXPECT_EQ(picture.dotsPerMeterX(), dotsPerMetre) << c.dpi;
        EXPECT_EQ(picture.dotsPerMeterY(), dotsPerMetre) << c.dpi;
        EXPECT_NEAR(picture.width() * 1000.0 / picture.dotsPerMeterX(), 80, 1) << c.dpi << " dpi: millimetres across";
        EXPECT_NEAR(picture.height() * 1000.0 / picture.dotsPerMeterY(), 100, 1) << c.dpi << " dpi: millimetres down";
    }
}

// The settings window shows what was chosen at its last Scan (colour or grey, the
// resolution, the area), and a scan without it scans with them too; Cancel keeps nothing.
TEST_F(ScannerTest, TheSettingsChosenAreKeptForTheNextScan)
{
    useDevice({{"test-picture", "\"Color pattern\""}});
    Scanner scanner;
    scanner.setShowUI(true);
    QStringList modesShown;
    QList<int> resolutionsShown;
    const auto choose = [&](const QString& mode, int dpi, bool scan) {
        // mode, dpi and scan are copied into the handler because it runs later, inside scan(),
        // after choose has returned and its parameters are gone.
        DialogRunner::setHandler([&, mode, dpi, scan](QWidget& window) {
            auto* dialog = qobject_cast<ScannerDialog*>(&window);
            ASSERT_NE(dialog, nullptr);
            modesShown << dialog->cboMode->currentText();
            resolutionsShown << dialog->spnResolution->value();
            dialog->cboMode->setCurrentText(mode);
            dialog->spnResolution->setValue(dpi);
            dialog->spnArea[2]->setValue(20);
            dialog->spnArea[3]->setValue(10);
            (scan ? dialog->cmdScan : dialog->cmdCancel)->click();
        });
    };
    choose(QStringLiteral("Color"), 100, true);
    ASSERT_EQ(scan(scanner), 0) << m_failure.toStdString();
    EXPECT_FALSE(scanner.Picture().picture().allGray());
    choose(QStringLiteral("Gray"), 200, false);
    EXPECT_EQ(scan(scanner), ErrorNumber::UnexpectedFailure);
    choose(QStringLiteral("Color"), 100, true);
    ASSERT_EQ(scan(scanner), 0) << m_failure.toStdString();
    // The first dialog shows the device's settings. The second and third both show the colour at
    // 100 dpi chosen at the first Scan, since the Cancel in between kept nothing of its grey at
    // 200 dpi.
    EXPECT_EQ(modesShown, (QStringList{QStringLiteral("Gray"), QStringLiteral("Color"), QStringLiteral("Color")}));
    EXPECT_EQ(resolutionsShown, (QList<int>{50, 100, 100}));

    scanner.setShowUI(false);
    scanner.setSyncAcquire(true);
    ASSERT_EQ(scan(scanner), 0) << m_failure.toStdString();
    EXPECT_EQ(scanner.Picture().size(), QSize(78, 39)) << "20 x 10 mm at 100 dpi";
    EXPECT_FALSE(scanner.Picture().picture().allGray()) << "in colour";

    // Another scanner component (the next window) starts from the device's own settings.
    Scanner fresh;
    fresh.setShowUI(false);
    ASSERT_EQ(scan(fresh), 0) << m_failure.toStdString();
    // Kept settings belong to one Scanner object: a new one scans the device's default grey 157 x
    // 196 area.
    EXPECT_EQ(fresh.Picture().size(), kDefaultScan);
}

TEST_F(ScannerTest, CancelInTheSettingsWindowScansNothingAndShowUIFalseNeverShowsIt)
{
    useDevice();
    Scanner scanner;
    int shown = 0;
    DialogRunner::setHandler([&](QWidget& window) {
        ++shown;
        qobject_cast<ScannerDialog*>(&window)->cmdCancel->click();
    });
    scanner.setShowUI(true);
    EXPECT_EQ(scan(scanner), ErrorNumber::UnexpectedFailure);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(scanner.Picture().isNull());

    scanner.setShowUI(false);
    scanner.setSyncAcquire(true);
    EXPECT_EQ(scan(scanner), 0);
    // shown stays at 1: with ShowUI off the handler is never called, and the scan uses the
    // device's own settings.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(scanner.Picture().size(), kDefaultScan);
}

} // namespace
